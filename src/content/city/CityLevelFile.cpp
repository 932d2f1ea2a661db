/*
 * Converts city levels between JSON text and CityLevelDesc, checking them against the lane network
 * on the way in. Parse wraps the document in Readers, which know their path and throw a
 * CityLevelFileError naming the field at the first problem. The route is read before anything
 * else, because OnRoute tests every placed pose against its polyline, and the checkpoints hand
 * their position along it from one to the next to enforce driving order. RouteOf turns lane names
 * into network indices and can be used on a finished description too. Write produces the fields
 * Parse reads and omits the polyline, which is rebuilt on loading.
 */
#include "content/city/CityLevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/traffic/CityNetwork.h"

namespace parkade {

namespace {

using nlohmann::json;

// Walks the document keeping the path of the field being read, so every complaint can say
// exactly where it is.
class Reader {
 public:
  Reader(const json& node, const std::string& source, std::string path)
      : node_(node), source_(source), path_(std::move(path)) {}

  // Complains about a field of this node, while FailHere is about the node itself. A message reads
  // like "level.json: checkpoints[2].pos: missing".
  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw CityLevelFileError(source_ + ": " + Join(field) + ": " + why);
  }
  [[noreturn]] void FailHere(const std::string& why) const { throw CityLevelFileError(source_ + ": " + path_ + ": " + why); }

  Reader Child(const char* key) const {
    // The presence test has to come first: operator[] on a const json must not be given a key that
    // is absent.
    if (!node_.contains(key)) Fail(key, "missing");
    if (!node_[key].is_object()) Fail(key, "expected an object");
    return Reader(node_[key], source_, Join(key));
  }

  // An absent optional list counts as empty, but a present value of another type, null included,
  // is an error. `required` asks only for the key; an empty array still passes.
  std::vector<Reader> Items(const char* key, bool required = false) const {
    std::vector<Reader> out;
    if (!node_.contains(key)) {
      if (required) Fail(key, "missing");
      return out;
    }
    const json& a = node_[key];
    if (!a.is_array()) Fail(key, "expected an array");
    for (std::size_t i = 0; i < a.size(); ++i) out.emplace_back(a[i], source_, Join(key) + "[" + std::to_string(i) + "]");
    return out;
  }

  const json& node() const { return node_; }
  const std::string& path() const { return path_; }

  // The fallback is for a missing key only; a value of the wrong type fails instead of being
  // replaced.
  float Number(const char* key, float fallback) const {
    if (!node_.contains(key)) return fallback;
    const json& v = node_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "expected a number");
    return v.get<float>();
  }

  int Integer(const char* key, int fallback) const {
    if (!node_.contains(key)) return fallback;
    // A number written as 30.0 is stored as floating point and is refused here.
    if (!node_[key].is_number_integer()) Fail(key, "expected a whole number");
    return node_[key].get<int>();
  }

  std::string String(const char* key) const {
    if (!node_.contains(key)) return {};
    if (!node_[key].is_string()) Fail(key, "expected a string");
    return node_[key].get<std::string>();
  }

  // This node as [x, z].
  glm::vec2 AsPair() const {
    if (!node_.is_array() || node_.size() != 2 || !node_[0].is_number() || !node_[1].is_number())
      FailHere("expected [x, z]");
    const glm::vec2 p(node_[0].get<float>(), node_[1].get<float>());
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) FailHere("expected finite numbers");
    return p;
  }

  glm::vec2 Pair(const char* key) const {
    if (!node_.contains(key)) Fail(key, "missing");
    return Reader(node_[key], source_, Join(key)).AsPair();
  }

  void Object() const {
    if (!node_.is_object()) FailHere("expected an object");
  }

  // Rejecting unknown keys catches misspelt optional fields, which would otherwise just take their
  // defaults. Iterator keys exist only for objects, so the node must already have passed Object or
  // Child.
  void OnlyKeys(std::initializer_list<const char*> allowed) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(it.key(), "unknown field");
    }
  }

  std::string Join(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }

 private:
  // Both are references into data owned by the caller, so a Reader must not outlive the document
  // or the source name. The path is its own copy.
  const json& node_;
  const std::string& source_;
  std::string path_;
};

CityPoseDesc ReadPose(const Reader& r) {
  r.Object();
  // "limit" is allowed because speed signs are read through here too; their value is read and
  // checked in Parse.
  r.OnlyKeys({"pos", "yaw", "limit"});
  CityPoseDesc p;
  p.pos = r.Pair("pos");
  p.yaw = r.Number("yaw", 0.0f);
  return p;
}

// Where along the line, searching from segment `from` on, `p` lies within `reach` of it:
// the segment index, or -1.
int SegmentNear(const std::vector<glm::vec2>& line, glm::vec2 p, std::size_t from, float reach) {
  // Segment i joins points i - 1 and i, so the first index is 1, and a line of fewer than two
  // points gives -1.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < line.size(); ++i) {
    const glm::vec2 a = line[i - 1], ab = line[i] - a;
    const float len2 = glm::dot(ab, ab);
    // The nearest point of the segment as a fraction of its length; a zero-length segment is
    // treated as a point. From (0, 0) to (10, 0) with p at (4, 3), t is 40 / 100 = 0.4 and the
    // distance is 3.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    // Returns the first segment in reach, not the closest. Where a route passes the same place
    // twice, this picks the earliest pass at or after `from`.
    if (glm::length(p - (a + ab * t)) <= reach) return static_cast<int>(i);
  }
  return -1;
}

// A placed thing stands on a lane of the map, and on the route from segment `from` on; returns
// the segment it is on.
int OnRoute(const Reader& r, const CityPoseDesc& pose, const CityLevelDesc& d, const CityNetwork& net, std::size_t from,
            const std::string& after) {
  if (net.graph().Nearest(pose.pos).distance > CityLevelFile::kOnLane) r.Fail("pos", "not on the road network");
  const int at = SegmentNear(d.route, pose.pos, from, CityLevelFile::kOnLane);
  if (at < 0) {
    // This second search over the whole line only selects the message: the pose is on the route,
    // but behind the thing named by `after`.
    if (!after.empty() && SegmentNear(d.route, pose.pos, 0, CityLevelFile::kOnLane) >= 0)
      r.Fail("pos", "comes before " + after + " along the route");
    r.Fail("pos", "not on the route");
  }
  return at;
}

json PoseJson(const CityPoseDesc& p) { return json{{"pos", {p.pos.x, p.pos.y}}, {"yaw", p.yaw}}; }

}  // namespace

CityLevelDesc CityLevelFile::Read(const std::filesystem::path& path, const CityNetwork& net) {
  std::ifstream in(path);
  if (!in) throw CityLevelFileError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), net);
}

// An unknown lane, two lanes without a connection or an empty list gives a default LaneRoute;
// `found` is set only after all names are resolved.
LaneRoute CityLevelFile::RouteOf(const CityLevelDesc& d, const CityNetwork& net) {
  const LaneGraph& g = net.graph();
  LaneRoute route;
  for (const std::string& name : d.routeLanes) {
    const int lane = g.FindLane(name);
    if (lane < 0) return {};
    if (!route.lanes.empty()) {
      int joined = -1;
      // Connections lie between lanes, so n lanes yield n - 1 of them, and connection i leads out
      // of lane i. If several join the same pair, the last one is used.
      for (int c : g.lanes()[static_cast<std::size_t>(route.lanes.back())].out)
        if (g.connections()[static_cast<std::size_t>(c)].to == lane) joined = c;
      if (joined < 0) return {};
      route.connections.push_back(joined);
    }
    route.lanes.push_back(lane);
  }
  if (route.lanes.empty()) return {};
  route.startS = d.routeFrom;
  route.endS = d.routeTo;
  float length = 0.0f;
  for (std::size_t i = 0; i < route.lanes.size(); ++i) {
    const float lane = g.lanes()[static_cast<std::size_t>(route.lanes[i])].path.length();
    // Only the first lane is cut at its start and only the last at its end. For lanes of 100, 80
    // and 60 m, from 30 to 20, with two 10 m connections, the length is 70 + 80 + 20 + 20 = 190 m.
    // A single lane is cut at both ends, and the max stops a reversed range from counting as
    // negative.
    const float s0 = i == 0 ? d.routeFrom : 0.0f, s1 = i + 1 == route.lanes.size() ? d.routeTo : lane;
    length += std::max(0.0f, s1 - s0);
    if (i < route.connections.size()) length += g.connections()[static_cast<std::size_t>(route.connections[i])].path.length();
  }
  route.length = length;
  route.found = true;
  return route;
}

CityLevelDesc CityLevelFile::Parse(const std::string& text, const std::string& source, const CityNetwork& net) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw CityLevelFileError(source + ": not valid JSON (" + e.what() + ")");
  }
  const Reader root(doc, source, "");
  root.Object();
  root.OnlyKeys({"text", "start", "checkpoints", "finish", "points", "speedSigns", "traffic", "route"});
  CityLevelDesc d;
  d.text = root.String("text");

  // The route first: everything else is checked against it.
  const Reader route = root.Child("route");
  route.OnlyKeys({"lanes", "from", "to"});
  const std::vector<Reader> lanes = route.Items("lanes", true);
  if (lanes.empty()) route.Fail("lanes", "expected at least one lane");
  const LaneGraph& g = net.graph();
  int previous = -1;
  // Makes the same checks as RouteOf, but here a failure can name the exact list entry. After this
  // loop every name and join is known to resolve.
  for (const Reader& r : lanes) {
    if (!r.node().is_string()) r.FailHere("expected a lane name such as \"r12+0\"");
    const std::string name = r.node().get<std::string>();
    const int lane = g.FindLane(name);
    if (lane < 0) r.FailHere("no lane \"" + name + "\" on the map");
    if (previous >= 0) {
      bool joined = false;
      for (int c : g.lanes()[static_cast<std::size_t>(previous)].out) joined = joined || g.connections()[static_cast<std::size_t>(c)].to == lane;
      if (!joined) r.FailHere("not reached from the lane before it");
    }
    previous = lane;
    d.routeLanes.push_back(name);
  }
  d.routeFrom = route.Number("from", 0.0f);
  // Without "to" the route runs to the end of the last lane; `previous` is valid here because an
  // empty list was refused above.
  d.routeTo = route.Number("to", g.lanes()[static_cast<std::size_t>(previous)].path.length());
  // RouteOf reads the lane names and both ends from the description, so these must be filled in
  // first.
  const LaneRoute lr = RouteOf(d, net);
  d.route = lr.Polyline(g, 2.0f);
  if (d.route.size() < 2 || lr.length < 1.0f) route.Fail("to", "the route is empty");

  d.start = ReadPose(root.Child("start"));
  OnRoute(root.Child("start"), d.start, d, net, 0, "");
  std::size_t at = 0;
  std::string after;
  int index = 0;
  for (const Reader& r : root.Items("checkpoints", true)) {
    d.checkpoints.push_back(ReadPose(r));
    // The search resumes at the previous gate's segment. If two gates lie on segments 5 and 12, a
    // third found only on segment 8 is reported as coming before checkpoints[1]. Gates sharing a
    // segment are accepted in either order.
    at = static_cast<std::size_t>(OnRoute(r, d.checkpoints.back(), d, net, at, after));
    after = "checkpoints[" + std::to_string(index++) + "]";
  }
  d.finish = ReadPose(root.Child("finish"));
  // Continues from the last gate, so the finish cannot lie before it.
  OnRoute(root.Child("finish"), d.finish, d, net, at, after);
  for (const Reader& r : root.Items("points")) {
    d.points.push_back(ReadPose(r));
    // Points and signs have no order among themselves, so each is searched for along the whole
    // route.
    OnRoute(r, d.points.back(), d, net, 0, "");
  }
  for (const Reader& r : root.Items("speedSigns")) {
    CitySignDesc sign;
    sign.pose = ReadPose(r);
    sign.limit = r.Integer("limit", 30);
    // Other limits must stop here, since the level builder treats anything but 30 as 50.
    if (sign.limit != 30 && sign.limit != 50) r.Fail("limit", "expected 30 or 50");
    OnRoute(r, sign.pose, d, net, 0, "");
    d.speedSigns.push_back(sign);
  }
  // Child fails on a missing key, so this test is what makes the section optional; without it the
  // count stays 0.
  if (root.node().contains("traffic")) {
    const Reader t = root.Child("traffic");
    t.OnlyKeys({"cars"});
    d.trafficCars = t.Integer("cars", 0);
    if (d.trafficCars < 0 || d.trafficCars > 200) t.Fail("cars", "expected 0 to 200");
  }
  return d;
}

std::string CityLevelFile::Write(const CityLevelDesc& d) {
  json doc;
  doc["text"] = d.text;
  doc["start"] = PoseJson(d.start);
  // An explicit array makes an empty list come out as [] and not null, which Items would refuse
  // when the file is read back.
  doc["checkpoints"] = json::array();
  for (const CityPoseDesc& c : d.checkpoints) doc["checkpoints"].push_back(PoseJson(c));
  doc["finish"] = PoseJson(d.finish);
  doc["points"] = json::array();
  for (const CityPoseDesc& p : d.points) doc["points"].push_back(PoseJson(p));
  doc["speedSigns"] = json::array();
  for (const CitySignDesc& s : d.speedSigns) {
    json j = PoseJson(s.pose);
    j["limit"] = s.limit;
    doc["speedSigns"].push_back(j);
  }
  doc["traffic"] = {{"cars", d.trafficCars}};
  // Both ends are written out even if the file left them to their defaults, so a rewritten level
  // keeps the last lane's length as a fixed number.
  doc["route"] = {{"lanes", d.routeLanes}, {"from", d.routeFrom}, {"to", d.routeTo}};
  return doc.dump(1) + "\n";
}

}  // namespace parkade
