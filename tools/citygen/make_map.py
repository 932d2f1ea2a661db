#!/usr/bin/env python3
"""Writes assets/city/map.json: the city's road network, blocks and districts.

The city is a grid of 150 m blocks, eight streets each way, with a two-lane avenue each way
through the middle and a diagonal two-lane avenue that cuts off the south-east corner along
the river park. The old town (south-west) and the streets round the school are 30 km/h.
Run it again after changing the plan; the game reads only the JSON.
"""
import json
import math
import os

SPACING = 150.0
N = 8                       # grid lines each way
ORIGIN = -SPACING * (N - 1) / 2
DIAG = -2 * ORIGIN - 3 * SPACING  # the diagonal avenue: x + z = DIAG
AVENUE_ROW, AVENUE_COL = 3, 3

STREETS_EW = ["North Road", "Mill Street", "Chapel Street", "Market Avenue", "Bridge Street",
              "Tanner Lane", "Well Street", "South Road"]
STREETS_NS = ["West Road", "Orchard Street", "Foundry Street", "Central Avenue",
              "Station Street", "Glass Street", "Kiln Street", "East Road"]


def gx(c):
    return ORIGIN + c * SPACING


def inside_arc(x, z):  # beyond the diagonal avenue, in the park
    return x + z > DIAG + 1e-6


def old_town(c, r):  # grid node in the old town
    return c <= 3 and r >= 4


SCHOOL = (5, 1)  # the school block's north-west grid corner


def school_node(c, r):
    return c in (SCHOOL[0], SCHOOL[0] + 1) and r in (SCHOOL[1], SCHOOL[1] + 1)


nodes = {}   # id -> dict
grid = {}    # (c, r) -> id
for r in range(N):
    for c in range(N):
        x, z = gx(c), gx(r)
        if inside_arc(x, z):
            continue
        nid = f"n{c}{r}"
        grid[(c, r)] = nid
        nodes[nid] = {"id": nid, "x": x, "z": z, "grid": (c, r)}

roads = []


def road(rid, name, a, b, lanes, speed, points=None):
    roads.append({"id": rid, "name": name, "from": a, "to": b, "lanes": lanes, "speed": speed,
                  **({"points": points} if points else {})})


def slow(a, b):
    ga, gb = nodes[a]["grid"], nodes[b]["grid"]
    if ga and gb:
        if old_town(*ga) and old_town(*gb):
            return True
        if school_node(*ga) and school_node(*gb):
            return True
    return False


# Streets along the rows (east-west) and columns (north-south).
for r in range(N):
    line = [(nodes[grid[(c, r)]]["x"], grid[(c, r)]) for c in range(N) if (c, r) in grid]
    line.sort()
    for (xa, a), (xb, b) in zip(line, line[1:]):
        lanes = 2 if r == AVENUE_ROW else 1
        speed = 30 if slow(a, b) and r != AVENUE_ROW else 50
        road(f"{a}-{b}", STREETS_EW[r], a, b, lanes, speed)
for c in range(N):
    line = [(nodes[grid[(c, r)]]["z"], grid[(c, r)]) for r in range(N) if (c, r) in grid]
    line.sort()
    for (za, a), (zb, b) in zip(line, line[1:]):
        lanes = 2 if c == AVENUE_COL else 1
        speed = 30 if slow(a, b) and c != AVENUE_COL else 50
        road(f"{a}-{b}", STREETS_NS[c], a, b, lanes, speed)

# The diagonal avenue, from the south edge to the east edge through the grid corners it meets.
diag = sorted([nid for nid, n in nodes.items() if abs(n["x"] + n["z"] - DIAG) < 0.5],
              key=lambda nid: nodes[nid]["x"])
for a, b in zip(diag, diag[1:]):
    road(f"{a}-{b}", "Riverside Avenue", a, b, 2, 50)

# Controls: lights where an avenue crosses a street; give way elsewhere.
degree = {nid: 0 for nid in nodes}
for rd in roads:
    degree[rd["from"]] += 1
    degree[rd["to"]] += 1
for nid, n in nodes.items():
    g = n["grid"]
    on_avenue = g and (g[0] == AVENUE_COL or g[1] == AVENUE_ROW)
    if degree[nid] <= 2:
        n["control"] = "none"
    elif on_avenue or (nid in diag and degree[nid] >= 4):
        n["control"] = "signal"
        n["offset"] = round(((g[0] + g[1]) if g else 3) * 6.0 % 40, 1)
    else:
        n["control"] = "giveway"
        mine = [rd for rd in roads if nid in (rd["from"], rd["to"])]
        best = max(rd["lanes"] for rd in mine)
        main = [rd for rd in mine if rd["lanes"] == best]
        if len(main) < 2 or len(main) == len(mine):
            # all alike: the east-west street has priority (the boulevard where it runs)
            blvd = [rd for rd in mine if rd["name"] == "Riverside Avenue"]
            main = blvd if blvd else [rd for rd in mine if rd["name"] in STREETS_EW]
        n["priority"] = [rd["id"] for rd in main]

# Blocks: each grid cell, clipped by the boulevard; the park inside the boulevard.


def clip_cell(c, r):
    x0, z0, x1, z1 = gx(c), gx(r), gx(c + 1), gx(r + 1)
    ring = []
    corners = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
        steps = int(math.hypot(bx - ax, bz - az) / 2)
        for i in range(steps):
            x, z = ax + (bx - ax) * i / steps, az + (bz - az) * i / steps
            if inside_arc(x, z):
                over = (x + z - DIAG) / 2
                x, z = x - over, z - over
            ring.append((x, z))
    # drop points on straight runs
    out = []
    for i, p in enumerate(ring):
        a, b = ring[i - 1], ring[(i + 1) % len(ring)]
        cross = (p[0] - a[0]) * (b[1] - p[1]) - (p[1] - a[1]) * (b[0] - p[0])
        if abs(cross) > 0.05:
            out.append([round(p[0], 2), round(p[1], 2)])
    return out


def area(poly):
    s = 0.0
    for (ax, az), (bx, bz) in zip(poly, poly[1:] + poly[:1]):
        s += ax * bz - bx * az
    return abs(s) / 2


USES = {(1, 1): "park", (0, 2): "carpark", (6, 3): "carpark", SCHOOL: "school", (2, 5): "plaza"}
blocks = []
for r in range(N - 1):
    for c in range(N - 1):
        poly = clip_cell(c, r)
        if len(poly) < 3 or area(poly) < 2500:
            continue
        if c <= 2 and r >= 4:
            district = "oldtown"
        elif 2 <= c <= 4 and 2 <= r <= 4:
            district = "downtown"
        else:
            district = "residential"
        blocks.append({"id": f"b{c}{r}", "use": USES.get((c, r), "buildings"),
                       "district": district, "outline": poly})
park = [[DIAG + ORIGIN, -ORIGIN], [-ORIGIN, DIAG + ORIGIN], [-ORIGIN, -ORIGIN]]
blocks.append({"id": "riverside", "use": "park", "district": "residential", "outline": park})

out = {
    "format": 1,
    "name": "Parkade City",
    "laneWidth": 3.25,
    "signalTiming": {"green": 12, "yellow": 4, "allRed": 2},
    "nodes": [{k: v for k, v in n.items() if k != "grid"} for n in nodes.values()],
    "roads": roads,
    "blocks": blocks,
}
path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "city", "map.json")
with open(path, "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
sig = sum(1 for n in nodes.values() if n["control"] == "signal")
gw = sum(1 for n in nodes.values() if n["control"] == "giveway")
print(f"{len(nodes)} nodes ({sig} signalled, {gw} give-way), {len(roads)} roads, {len(blocks)} blocks")
