#include "content/city/CityLevelFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace parkade {

namespace {

using nlohmann::json;

// Walks the document keeping the path of the field being read, so every complaint can say
// exactly where it is.
class Reader {
 public:
  Reader(const json& node, const std::string& source, std::string path)
      : node_(node), source_(source), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw CityLevelFileError(source_ + ": " + Join(field) + ": " + why);
  }
  [[noreturn]] void FailHere(const std::string& why) const { throw CityLevelFileError(source_ + ": " + path_ + ": " + why); }

  Reader Child(const char* key) const {
    if (!node_.contains(key)) Fail(key, "missing");
    if (!node_[key].is_object()) Fail(key, "expected an object");
    return Reader(node_[key], source_, Join(key));
  }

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

  float Number(const char* key, float fallback) const {
    if (!node_.contains(key)) return fallback;
    const json& v = node_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "expected a number");
    return v.get<float>();
  }

  int Integer(const char* key, int fallback) const {
    if (!node_.contains(key)) return fallback;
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

  void OnlyKeys(std::initializer_list<const char*> allowed) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(it.key(), "unknown field");
    }
  }

  std::string Join(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }

 private:
  const json& node_;
  const std::string& source_;
  std::string path_;
};

CityPoseDesc ReadPose(const Reader& r, const CityLevelFile::RoadCheck& onRoad) {
  r.Object();
  r.OnlyKeys({"pos", "yaw", "limit"});
  CityPoseDesc p;
  p.pos = r.Pair("pos");
  p.yaw = r.Number("yaw", 0.0f);
  if (onRoad && !onRoad(p.pos)) r.Fail("pos", "not on the road network");
  return p;
}

json PoseJson(const CityPoseDesc& p) { return json{{"pos", {p.pos.x, p.pos.y}}, {"yaw", p.yaw}}; }

}  // namespace

CityLevelDesc CityLevelFile::Read(const std::filesystem::path& path, const RoadCheck& onRoad) {
  std::ifstream in(path);
  if (!in) throw CityLevelFileError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), onRoad);
}

CityLevelDesc CityLevelFile::Parse(const std::string& text, const std::string& source, const RoadCheck& onRoad) {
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
  d.start = ReadPose(root.Child("start"), onRoad);
  for (const Reader& r : root.Items("checkpoints", true)) d.checkpoints.push_back(ReadPose(r, onRoad));
  d.finish = ReadPose(root.Child("finish"), onRoad);
  for (const Reader& r : root.Items("points")) d.points.push_back(ReadPose(r, onRoad));
  for (const Reader& r : root.Items("speedSigns")) {
    CitySignDesc s;
    s.pose = ReadPose(r, onRoad);
    s.limit = r.Integer("limit", 30);
    if (s.limit != 30 && s.limit != 50) r.Fail("limit", "expected 30 or 50");
    d.speedSigns.push_back(s);
  }
  if (root.node().contains("traffic")) {
    const Reader t = root.Child("traffic");
    t.OnlyKeys({"cars"});
    d.trafficCars = t.Integer("cars", 0);
    if (d.trafficCars < 0 || d.trafficCars > 200) t.Fail("cars", "expected 0 to 200");
  }
  const std::vector<Reader> route = root.Items("route", true);
  if (route.size() < 2) root.Fail("route", "expected at least 2 points");
  for (const Reader& r : route) {
    d.route.push_back(r.AsPair());
    if (onRoad && !onRoad(d.route.back())) r.FailHere("not on the road network");
  }
  return d;
}

std::string CityLevelFile::Write(const CityLevelDesc& d) {
  json doc;
  doc["text"] = d.text;
  doc["start"] = PoseJson(d.start);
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
  doc["route"] = json::array();
  for (const glm::vec2& p : d.route) doc["route"].push_back({p.x, p.y});
  return doc.dump(1) + "\n";
}

}  // namespace parkade
