/*
 * Turns a JSON city map into a CityMap, or throws CityMapError naming the file and usually the
 * path of the offending field. Load reads the text and hands it to Parse, which wraps JSON objects
 * in Fields that check types and know where they are. Nodes are read before roads, since roads
 * look up their end nodes, and CheckNetwork comes last because it needs both. Nothing is repaired:
 * the first fault found ends the parse. DefaultPath works apart from this and only picks a path
 * that Load can take.
 */
#include "platform/traffic/CityMapLoader.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace parkade {

namespace fs = std::filesystem;
using nlohmann::json;

// A linear scan that returns the first match. ReadNodes refuses repeated ids, so in a parsed map
// the first match is the only one.
int CityMap::NodeIndex(const std::string& id) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == id) return static_cast<int>(i);
  return -1;
}

int CityMap::RoadIndex(const std::string& id) const {
  for (std::size_t i = 0; i < roads.size(); ++i)
    if (roads[i].id == id) return static_cast<int>(i);
  return -1;
}

namespace {

// One object of the document with the path that leads to it, so every complaint says where.
class Field {
 public:
  // Keeps references to the JSON node and the file name, so both must outlive the Field; only the
  // path is its own copy.
  Field(const json& node, const std::string& file, std::string path)
      : node_(node), file_(file), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& key, const std::string& why) const {
    throw CityMapError(file_ + ": " + At(key) + ": " + why);
  }
  // With path "roads[2]" and key "speed" this gives "roads[2].speed". The root has an empty path,
  // so its keys stand alone, as in "nodes"; an empty key names the object itself.
  std::string At(const std::string& key) const {
    return key.empty() ? path_ : path_.empty() ? key : path_ + "." + key;
  }
  bool Has(const char* key) const { return node_.contains(key); }

  // Refusing unknown keys turns a misspelt optional field, such as "lane", into an error instead
  // of quietly leaving "lanes" at its default.
  void OnlyKeys(std::initializer_list<const char*> allowed) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(it.key(), "unknown field");
    }
  }

  std::vector<Field> Items(const char* key, bool required) const {
    std::vector<Field> out;
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return out;
    }
    const json& a = node_[key];
    if (!a.is_array()) Fail(key, "expected an array");
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string at = At(key) + "[" + std::to_string(i) + "]";
      if (!a[i].is_object()) throw CityMapError(file_ + ": " + at + ": expected an object");
      out.emplace_back(a[i], file_, at);
    }
    return out;
  }

  // The caller must check Has first: operator[] on a const json object requires the key to be
  // present.
  Field Child(const char* key) const {
    if (!node_[key].is_object()) Fail(key, "expected an object");
    return Field(node_[key], file_, At(key));
  }

  float Number(const char* key, float fallback, bool required = false) const {
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    if (!node_[key].is_number()) Fail(key, "expected a number");
    const float f = node_[key].get<float>();
    // A JSON number can exceed the float range: 1e39 parses as a double but becomes infinity here.
    if (!std::isfinite(f)) Fail(key, "expected a finite number");
    return f;
  }

  int Integer(const char* key, int fallback, bool required = false) const {
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    // This tests how the number was written: the parser stores 2.0 as floating point, so it is
    // refused although its value is whole.
    if (!node_[key].is_number_integer()) Fail(key, "expected a whole number");
    return node_[key].get<int>();
  }

  std::string String(const char* key, const std::string& fallback, bool required = false) const {
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    if (!node_[key].is_string()) Fail(key, "expected a string");
    return node_[key].get<std::string>();
  }

  std::vector<std::string> Strings(const char* key) const {
    std::vector<std::string> out;
    if (!Has(key)) return out;
    const json& a = node_[key];
    if (!a.is_array()) Fail(key, "expected an array of strings");
    for (const json& e : a) {
      if (!e.is_string()) Fail(key, "expected an array of strings");
      out.push_back(e.get<std::string>());
    }
    return out;
  }

  // [[x, z], ...]
  std::vector<glm::vec2> Points(const char* key, bool required, std::size_t minCount) const {
    std::vector<glm::vec2> out;
    // An absent optional list returns empty before minCount is looked at, so the minimum binds
    // only a list that is present. ReadBlocks asks for 3, so an outline of two points fails.
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return out;
    }
    const json& a = node_[key];
    if (!a.is_array()) Fail(key, "expected an array of [x, z] points");
    for (const json& p : a) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        Fail(key, "expected an array of [x, z] points");
      const glm::vec2 v(p[0].get<float>(), p[1].get<float>());
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) Fail(key, "expected finite numbers");
      out.push_back(v);
    }
    if (out.size() < minCount) Fail(key, "needs at least " + std::to_string(minCount) + " points");
    return out;
  }

 private:
  const json& node_;
  const std::string& file_;
  std::string path_;
};

NodeControl ControlOf(const Field& f) {
  const std::string c = f.String("control", "none");
  if (c == "none") return NodeControl::None;
  if (c == "signal") return NodeControl::Signal;
  if (c == "giveway") return NodeControl::GiveWay;
  if (c == "end") return NodeControl::End;
  f.Fail("control", "expected \"none\", \"signal\", \"giveway\" or \"end\", not \"" + c + "\"");
}

// Priority roads stay plain names here, as no road has been read yet; CheckNetwork resolves them
// later.
void ReadNodes(const Field& root, CityMap& map) {
  std::set<std::string> ids;
  for (const Field& f : root.Items("nodes", true)) {
    f.OnlyKeys({"id", "x", "z", "control", "priority", "offset"});
    MapNode n;
    n.id = f.String("id", "", true);
    if (n.id.empty()) f.Fail("id", "must not be empty");
    if (!ids.insert(n.id).second) f.Fail("id", "\"" + n.id + "\" is used twice");
    n.pos = {f.Number("x", 0, true), f.Number("z", 0, true)};
    n.control = ControlOf(f);
    n.priority = f.Strings("priority");
    if (!n.priority.empty() && n.control != NodeControl::GiveWay)
      f.Fail("priority", "only a give-way node has priority roads");
    n.offset = f.Number("offset", 0.0f);
    // Asks Has and not the value, so even an explicit offset of 0 is refused on a node without
    // signals.
    if (f.Has("offset") && n.control != NodeControl::Signal)
      f.Fail("offset", "only a signalled node has an offset");
    map.nodes.push_back(std::move(n));
  }
  if (map.nodes.empty()) root.Fail("nodes", "the map has no nodes");
}

void ReadRoads(const Field& root, CityMap& map) {
  std::set<std::string> ids;
  for (const Field& f : root.Items("roads", true)) {
    f.OnlyKeys({"id", "name", "from", "to", "lanes", "speed", "points"});
    MapRoad r;
    r.id = f.String("id", "", true);
    if (r.id.empty()) f.Fail("id", "must not be empty");
    if (!ids.insert(r.id).second) f.Fail("id", "\"" + r.id + "\" is used twice");
    r.name = f.String("name", r.id);
    r.from = f.String("from", "", true);
    r.to = f.String("to", "", true);
    const int a = map.NodeIndex(r.from), b = map.NodeIndex(r.to);
    if (a < 0) f.Fail("from", "no node \"" + r.from + "\"");
    if (b < 0) f.Fail("to", "no node \"" + r.to + "\"");
    if (a == b) f.Fail("to", "a road must join two different nodes");
    r.lanes = f.Integer("lanes", 1);
    if (r.lanes < 1 || r.lanes > 3) f.Fail("lanes", "expected 1 to 3 lanes each way");
    r.speed = f.Integer("speed", 50);
    if (r.speed != 30 && r.speed != 50) f.Fail("speed", "expected 30 or 50 km/h");
    // The file lists only the points between the ends. With nodes at (0, 0) and (100, 0) and
    // points [[50, 10]], the centre line becomes (0, 0), (50, 10), (100, 0).
    r.points.push_back(map.nodes[a].pos);
    for (glm::vec2 p : f.Points("points", false, 0)) r.points.push_back(p);
    r.points.push_back(map.nodes[b].pos);
    // The node positions are covered too, so a list that starts by repeating its "from" node's
    // position fails. Code using the centre line can rely on no segment having zero length.
    for (std::size_t i = 1; i < r.points.size(); ++i)
      if (glm::distance(r.points[i - 1], r.points[i]) < 0.5f)
        f.Fail("points", "two points of the centre line are closer than 0.5 m");
    map.roads.push_back(std::move(r));
  }
}

void ReadBlocks(const Field& root, CityMap& map) {
  std::set<std::string> ids;
  for (const Field& f : root.Items("blocks", false)) {
    f.OnlyKeys({"id", "use", "district", "outline"});
    MapBlock b;
    b.id = f.String("id", "", true);
    if (!ids.insert(b.id).second) f.Fail("id", "\"" + b.id + "\" is used twice");
    // The member's own default is passed as the fallback, so MapBlock stays the one place where it
    // is set.
    b.use = f.String("use", b.use);
    if (b.use != "buildings" && b.use != "park" && b.use != "carpark" && b.use != "school" &&
        b.use != "plaza")
      f.Fail("use", "expected buildings, park, carpark, school or plaza, not \"" + b.use + "\"");
    b.district = f.String("district", b.district);
    if (b.district != "residential" && b.district != "downtown" && b.district != "oldtown")
      f.Fail("district", "expected residential, downtown or oldtown, not \"" + b.district + "\"");
    b.outline = f.Points("outline", true, 3);
    map.blocks.push_back(std::move(b));
  }
}

// What only the whole network can tell: priorities that name roads of their node, and nodes
// whose lanes would stop with nowhere to go.
void CheckNetwork(const Field& root, const CityMap& map) {
  // Counts road ends per node. NodeIndex cannot give -1 below, since ReadRoads refused unknown
  // ends, and a road never counts twice at one node because its ends must differ.
  std::vector<int> degree(map.nodes.size(), 0);
  for (const MapRoad& r : map.roads) {
    ++degree[map.NodeIndex(r.from)];
    ++degree[map.NodeIndex(r.to)];
  }
  for (std::size_t i = 0; i < map.nodes.size(); ++i) {
    const MapNode& n = map.nodes[i];
    const std::string at = "nodes[" + std::to_string(i) + "]";
    // The path uses the node's index in the map, which matches its place in the file because
    // ReadNodes appends in order.
    auto fail = [&](const std::string& key, const std::string& why) {
      throw CityMapError(map.file + ": " + at + "." + key + ": " + why);
    };
    if (degree[i] == 0) fail("id", "node \"" + n.id + "\" has no road");
    // Exactly one road makes a dead end: "end" is required there and, just below, forbidden where
    // two or more roads meet.
    if (degree[i] == 1 && n.control != NodeControl::End)
      fail("control", "lanes into \"" + n.id + "\" cannot connect: a dead end needs \"end\"");
    if (degree[i] > 1 && n.control == NodeControl::End)
      fail("control", "\"" + n.id + "\" joins several roads; \"end\" is for a dead end");
    // ReadNodes refuses priorities on other controls, so after this test a node has them exactly
    // when it is GiveWay.
    if (n.control == NodeControl::GiveWay && n.priority.empty())
      fail("priority", "a give-way node names the roads that have right of way");
    for (const std::string& p : n.priority) {
      const int r = map.RoadIndex(p);
      if (r < 0) fail("priority", "no road \"" + p + "\"");
      if (map.roads[r].from != n.id && map.roads[r].to != n.id)
        fail("priority", "road \"" + p + "\" does not meet node \"" + n.id + "\"");
    }
  }
  (void)root;
}

}  // namespace

CityMap CityMapLoader::Parse(std::string_view text, const std::string& file) {
  // Has to live until the readers finish, since the Fields point into it; the returned map holds
  // copies only.
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw CityMapError(file + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw CityMapError(file + ": expected an object at the top");
  const Field root(doc, file, "");
  root.OnlyKeys({"format", "name", "laneWidth", "signalTiming", "nodes", "roads", "blocks"});
  if (root.Integer("format", 0, true) != 1) root.Fail("format", "expected 1");
  CityMap map;
  map.file = file;
  map.name = root.String("name", "");
  map.laneWidth = root.Number("laneWidth", map.laneWidth);
  if (map.laneWidth < 2.5f || map.laneWidth > 5.0f) root.Fail("laneWidth", "expected 2.5 to 5 m");
  if (root.Has("signalTiming")) {
    const Field t = root.Child("signalTiming");
    t.OnlyKeys({"green", "yellow", "allRed"});
    // The defaults come from SignalTiming, so a partial object works: {"green": 20} gives 20, 4
    // and 2 seconds.
    map.timing.green = t.Number("green", map.timing.green);
    map.timing.yellow = t.Number("yellow", map.timing.yellow);
    map.timing.allRed = t.Number("allRed", map.timing.allRed);
    if (map.timing.green < 1.0f) t.Fail("green", "expected at least 1 s");
    if (map.timing.yellow < 1.0f) t.Fail("yellow", "expected at least 1 s");
    if (map.timing.allRed < 0.0f) t.Fail("allRed", "expected 0 s or more");
  }
  ReadNodes(root, map);
  ReadRoads(root, map);
  ReadBlocks(root, map);
  CheckNetwork(root, map);
  return map;
}

CityMap CityMapLoader::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CityMapError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::string CityMapLoader::DefaultPath() {
  const fs::path rel = fs::path("city") / "map.json";
  // Taken without checking that the file exists. The variable names the assets folder itself, so
  // /data/assets gives /data/assets/city/map.json.
  if (const char* env = std::getenv("PARKADE_ASSETS_DIR"); env && *env)
    return (fs::path(env) / rel).string();
  std::error_code ec;
  // The program's own folder is searched before the working directory. If the link cannot be read
  // the start path is empty, and the inner loop skips it.
  for (fs::path start : {fs::read_symlink("/proc/self/exe", ec).parent_path(), fs::current_path(ec)}) {
    // Climbs towards the root: from /opt/parkade/bin it tries
    // /opt/parkade/bin/assets/city/map.json, then /opt/parkade/assets/city/map.json, and so on.
    for (fs::path at = start; !at.empty(); at = at.parent_path()) {
      if (fs::is_regular_file(at / "assets" / rel, ec)) return (at / "assets" / rel).string();
      // The root is its own parent, so without this the climb would never end.
      if (at == at.root_path()) break;
    }
  }
  // Nothing was found; this relative path still gives Load a name to put in its error.
  return (fs::path("assets") / rel).string();
}

}  // namespace parkade
