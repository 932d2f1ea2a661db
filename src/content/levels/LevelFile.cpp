/*
 * Turns level text into a LevelDesc, or throws a LevelFileError naming the field that is wrong.
 * Read loads the file, passes its text to Parse and then compares mode and number with the folder
 * and file name; text given straight to Parse skips that comparison. ParseDocument owns the JSON
 * document and pulls values out through Reader objects, which refer into it and so must not
 * outlive the call. The small Read functions check what one object can tell about itself, and
 * LevelLimits::Check runs last, when the whole description is filled in.
 */
#include "content/levels/LevelFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/levels/LevelLimits.h"
#include "core/Tags.h"

namespace parkade {

namespace {

using nlohmann::json;

// The element type is deduced as const char* for all three lists, which lets OneOf and Listed take
// any of them and deduce just the length.
constexpr std::array kModes{"starter", "pro", "modern", "arcade"};
constexpr std::array kObstacleKinds{"cone", "barrier", "car", "wall", "pillar", "box", "deck"};
constexpr std::array kPropKinds{"lift",   "slide",      "jump",  "gate", "spikes",
                                "boomBarrier", "carTrigger", "reset", "stop"};

// Compares characters, not pointers, since s is a std::string. The match is exact, so "Pro" is not
// "pro".
template <std::size_t N>
bool OneOf(const std::string& s, const std::array<const char*, N>& list) {
  for (const char* k : list)
    if (s == k) return true;
  return false;
}

// Joins the names for an error message. The separator goes in front of an entry once out has text,
// so kModes gives "starter, pro, modern, arcade" with no comma at either end.
template <std::size_t N>
std::string Listed(const std::array<const char*, N>& list) {
  std::string out;
  for (const char* k : list) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// Walks the document keeping the path of the field being read, so every complaint can say
// exactly where it is.
class Reader {
 public:
  // Keeps a reference to node, not a copy: the document must stay alive and unchanged while the
  // Reader is in use. The source and path are the Reader's own.
  Reader(const json& node, std::string source, std::string path)
      : node_(node), source_(std::move(source)), path_(std::move(path)) {}

  // Being noreturn, it lets callers go on to use a value right after their check without an else
  // branch. The field is relative to this Reader: "size" failing in the "finish" child is reported
  // as "finish.size".
  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw LevelFileError(source_ + ": " + Join(field) + ": " + why);
  }

  // A key holding null counts as present, so "yaw": null is refused as a wrong type and does not
  // fall back to the default.
  bool Has(const char* key) const { return node_.contains(key); }

  Reader Child(const char* key) const {
    // This test has to come first: operator[] on a const json object has undefined behaviour for
    // an absent key. The other getters keep the same order.
    if (!node_.contains(key)) Fail(key, "missing");
    if (!node_[key].is_object()) Fail(key, "expected an object");
    return Reader(node_[key], source_, Join(key));
  }

  // Elements of an optional array of objects.
  std::vector<Reader> Items(const char* key) const {
    std::vector<Reader> out;
    if (!node_.contains(key)) return out;
    const json& a = node_[key];
    if (!a.is_array()) Fail(key, "expected an array");
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string at = Join(key) + "[" + std::to_string(i) + "]";
      // Thrown directly because at is already a full path; Fail would join path_ in front of it a
      // second time.
      if (!a[i].is_object()) throw LevelFileError(source_ + ": " + at + ": expected an object");
      out.emplace_back(a[i], source_, at);
    }
    return out;
  }

  float Number(const char* key, float fallback, bool required = false) const {
    if (!node_.contains(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    const json& v = node_[key];
    if (!v.is_number()) Fail(key, "expected a number");
    // JSON numbers are held as doubles, so 1e39 parses well but lies beyond the largest float,
    // about 3.4e38. The finite check below refuses such a value before it can spread through later
    // arithmetic.
    const float f = v.get<float>();
    if (!std::isfinite(f)) Fail(key, "expected a finite number");
    return f;
  }

  float Positive(const char* key, float fallback, bool required = false) const {
    const float f = Number(key, fallback, required);
    // Tests a value the file gives, not the fallback. Callers can therefore pass 0 as the fallback
    // and read it later as "not given", while a written 0 is refused.
    if (Has(key) && f <= 0.0f) Fail(key, "must be greater than 0");
    return f;
  }

  bool Bool(const char* key) const {
    if (!node_.contains(key)) return false;
    if (!node_[key].is_boolean()) Fail(key, "expected true or false");
    return node_[key].get<bool>();
  }

  // Read wide and checked, so 4294967297 is refused rather than wrapped round to 1.
  int Integer(const char* key) const {
    if (!node_.contains(key)) Fail(key, "missing");
    const json& v = node_[key];
    // A number written with a fraction part, even 3.0, is stored as floating point and refused
    // here.
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    // Each storage type is compared as itself. Read as int64_t, 18446744073709551615 would turn
    // into -1 and slip through the range test, so the unsigned case is tested before any
    // conversion to signed.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > INT32_MAX
                               : v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)
      Fail(key, "out of range");
    return static_cast<int>(v.get<std::int64_t>());
  }

  std::string String(const char* key, const std::string& fallback, bool required = false) const {
    if (!node_.contains(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    if (!node_[key].is_string()) Fail(key, "expected a string");
    return node_[key].get<std::string>();
  }

  // [x, z] (on the ground) or [x, y, z].
  glm::vec3 Point(const char* key, glm::vec3 fallback, bool required = false) const {
    if (!node_.contains(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    const std::vector<float> v = Numbers(key, 2, 3);
    // With two numbers the second is z, not y: [3, 5] becomes (3, 0, 5).
    return v.size() == 2 ? glm::vec3(v[0], 0.0f, v[1]) : glm::vec3(v[0], v[1], v[2]);
  }

  glm::vec2 Pair(const char* key, glm::vec2 fallback, bool required = false) const {
    if (!node_.contains(key)) {
      if (required) Fail(key, "missing");
      return fallback;
    }
    const std::vector<float> v = Numbers(key, 2, 2);
    return {v[0], v[1]};
  }

  glm::vec3 Triple(const char* key, glm::vec3 fallback) const {
    if (!node_.contains(key)) return fallback;
    const std::vector<float> v = Numbers(key, 3, 3);
    return {v[0], v[1], v[2]};
  }

  // "#RRGGBB".
  glm::vec4 Color(const char* key) const {
    // Alpha 0 marks "no colour given", which the piece builders test for; a colour that is given
    // gets alpha 1 below.
    if (!node_.contains(key)) return glm::vec4(0.0f);
    const std::string s = String(key, "");
    if (s.size() != 7 || s[0] != '#') Fail(key, "expected a colour \"#RRGGBB\"");
    unsigned rgb = 0;
    std::istringstream in(s.substr(1));
    in >> std::hex >> rgb;
    // Reaching the end proves the hex parse used up the text. "#12G456" stops at the G, leaves eof
    // unset and is refused.
    if (in.fail() || !in.eof()) Fail(key, "expected a colour \"#RRGGBB\"");
    // "#FF8000" gives 255, 128 and 0, so (1.0, 0.502, 0.0, 1.0).
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
  }

  // Refuses a misspelt field, which would otherwise go unnoticed and leave its fallback in place:
  // "yaww" would give a yaw of 0. A new field has to be added to the list of its object as well as
  // read.
  void OnlyKeys(std::initializer_list<const char*> allowed) const {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(it.key().c_str(), "unknown field");
    }
  }

  const std::string& path() const { return path_; }

 private:
  std::string Join(const std::string& field) const {
    return path_.empty() ? field : path_ + "." + field;
  }

  // The key must exist; Point, Pair and Triple return their fallback before they get here. Both
  // bounds are inclusive, and equal bounds shorten the message from "2 or 3 numbers" to "3
  // numbers".
  std::vector<float> Numbers(const char* key, std::size_t min, std::size_t max) const {
    const json& v = node_[key];
    const std::string want = min == max ? std::to_string(min) + " numbers"
                                        : std::to_string(min) + " or " + std::to_string(max) + " numbers";
    if (!v.is_array() || v.size() < min || v.size() > max) Fail(key, "expected " + want);
    std::vector<float> out;
    for (const json& e : v) {
      if (!e.is_number()) Fail(key, "expected " + want);
      const float f = e.get<float>();
      if (!std::isfinite(f)) Fail(key, "expected finite numbers");
      out.push_back(f);
    }
    return out;
  }

  const json& node_;
  std::string source_;
  std::string path_;
};

ViewDesc ReadView(const Reader& r) {
  r.OnlyKeys({"pos", "lookAt"});
  ViewDesc v;
  v.pos = r.Point("pos", {}, true);
  v.lookAt = r.Point("lookAt", {}, true);
  // Two points less than 1 cm apart give no usable direction to look in.
  if (glm::length(v.lookAt - v.pos) < 0.01f) r.Fail("lookAt", "must differ from pos");
  v.given = true;
  return v;
}

// Leaves OnlyKeys to the caller, because the objects it reads differ: "car" holds just a pose,
// while "finish" has a size and a camera beside it.
PoseDesc ReadPose(const Reader& r) {
  PoseDesc p;
  p.pos = r.Point("pos", {}, true);
  p.yaw = r.Number("yaw", 0.0f);
  return p;
}

ObstacleDesc ReadObstacle(const Reader& r) {
  r.OnlyKeys({"kind", "pos", "yaw", "size", "color", "tag"});
  ObstacleDesc o;
  o.kind = r.String("kind", "", true);
  if (!LevelFile::IsObstacleKind(o.kind))
    r.Fail("kind", "unknown obstacle \"" + o.kind + "\" (one of " + Listed(kObstacleKinds) + ")");
  o.pos = r.Point("pos", {}, true);
  o.yaw = r.Number("yaw", 0.0f);
  o.size = r.Triple("size", glm::vec3(0.0f));
  // Zero passes on purpose: a component of 0 takes the default of the obstacle's kind on that
  // axis.
  if (o.size.x < 0 || o.size.y < 0 || o.size.z < 0) r.Fail("size", "must not be negative");
  o.color = r.Color("color");
  // A deck gets a tag of its own by default, unlike the other kinds, which share Tags::hitTags. A
  // tag in the file overrides either.
  o.tag = r.String("tag", o.kind == "deck" ? "Untagged" : Tags::hitTags);
  if (o.tag.empty()) r.Fail("tag", "must not be empty");
  return o;
}

VolumeDesc ReadVolume(const Reader& r) {
  r.OnlyKeys({"pos", "size"});
  VolumeDesc v;
  v.pos = r.Point("pos", {}, true);
  v.size = r.Triple("size", glm::vec3(0.0f));
  // An absent size is read as zero and fails here too, so a volume has to state its size.
  if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0) r.Fail("size", "expected 3 positive numbers");
  return v;
}

PropDesc ReadProp(const Reader& r) {
  r.OnlyKeys({"kind", "pos", "yaw", "width", "height", "time", "size", "move", "color", "zone"});
  PropDesc p;
  p.kind = r.String("kind", "", true);
  if (!LevelFile::IsPropKind(p.kind))
    r.Fail("kind", "unknown prop \"" + p.kind + "\" (one of " + Listed(kPropKinds) + ")");
  p.pos = r.Point("pos", {}, true);
  p.yaw = r.Number("yaw", 0.0f);
  // Width, height and time stay 0 when the file leaves them out, whatever the kind. Needs that
  // belong to one kind are checked at the end of this function.
  p.width = r.Positive("width", 0.0f);
  p.height = r.Positive("height", 0.0f);
  p.time = r.Positive("time", 0.0f);
  p.size = r.Triple("size", glm::vec3(0.0f));
  if (p.size.x < 0 || p.size.y < 0 || p.size.z < 0) r.Fail("size", "must not be negative");
  p.move = r.Point("move", glm::vec3(0.0f));
  p.color = r.Color("color");
  if (r.Has("zone")) p.zone = ReadVolume(r.Child("zone"));
  if (p.kind == "lift" && p.height <= 0.0f) r.Fail("height", "a lift needs a height");
  // An absent move is (0, 0, 0), so this one length test covers both a missing move and one too
  // short to matter.
  if ((p.kind == "slide" || p.kind == "carTrigger") && glm::length(p.move) < 0.01f)
    r.Fail("move", "a " + p.kind + " needs a move");
  return p;
}

WaypointDesc ReadWaypoint(const Reader& r) {
  r.OnlyKeys({"pos", "dir", "ride"});
  WaypointDesc w;
  // The pair is (x, z) on the ground, so pos.y holds a z coordinate.
  w.pos = r.Pair("pos", {}, true);
  const std::string dir = r.String("dir", "forward");
  if (dir != "forward" && dir != "reverse") r.Fail("dir", "expected \"forward\" or \"reverse\"");
  w.reverse = dir == "reverse";
  w.ride = r.Bool("ride");
  return w;
}

// All five fields are required once the object is there: Integer has no fallback, and the three
// calls to Number pass true.
MeasuresDesc ReadMeasures(const Reader& r) {
  r.OnlyKeys({"clearance", "pathLength", "directionChanges", "props", "score"});
  MeasuresDesc m;
  m.clearance = r.Number("clearance", 0.0f, true);
  m.pathLength = r.Number("pathLength", 0.0f, true);
  m.directionChanges = r.Integer("directionChanges");
  m.props = r.Integer("props");
  m.score = r.Number("score", 0.0f, true);
  m.given = true;
  return m;
}

}  // namespace

bool LevelFile::IsObstacleKind(const std::string& kind) { return OneOf(kind, kObstacleKinds); }
bool LevelFile::IsPropKind(const std::string& kind) { return OneOf(kind, kPropKinds); }

// A level's file is <mode>/NN.json: its mode and number must be the folder's and the name's,
// or the menu would offer one level and play another.
static void CheckPlace(const LevelDesc& desc, const std::filesystem::path& path) {
  // For "levels/pro/03.json" this is "pro".
  const std::string folder = path.parent_path().filename().string();
  if (desc.mode != folder)
    throw LevelFileError(desc.file + ": mode: \"" + desc.mode + "\" does not match its folder \"" + folder + "\"");
  char name[16];
  // Pads to two digits: number 3 must be in "03.json", and "3.json" is refused. ParseDocument has
  // already held the number to 1 to 50, so the text fits the buffer.
  std::snprintf(name, sizeof name, "%02d.json", desc.number);
  if (path.filename() != name)
    throw LevelFileError(desc.file + ": number: " + std::to_string(desc.number) + " does not match its file name \"" +
                         path.filename().string() + "\"");
}

LevelDesc LevelFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path.string() + ": cannot open the file");
  // One byte more than the limit is enough to tell a file that is too large from one that just
  // fits, without loading the rest of it. A shorter file ends the read early, and gcount gives the
  // true length to cut the text to.
  std::string text(LevelLimits::kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > LevelLimits::kMaxFileBytes)
    throw LevelFileError(path.string() + ": larger than " + std::to_string(LevelLimits::kMaxFileBytes >> 20) + " MB");
  LevelDesc desc = Parse(text, path.string());
  CheckPlace(desc, path);
  return desc;
}

LevelDesc LevelFile::Parse(const std::string& text, const std::string& source) {
  // Every failure of the JSON library (a number too large for a double, a type mismatch deep
  // in a field) is this file's error, not the game's.
  try {
    // A LevelFileError is not a json::exception, so one thrown inside passes through with its
    // field message intact.
    return ParseDocument(text, source);
  } catch (const json::exception& e) {
    throw LevelFileError(source + ": not a level file the game can read (" + e.what() + ")");
  }
}

LevelDesc LevelFile::ParseDocument(const std::string& text, const std::string& source) {
  json doc;
  try {
    // Caught apart from Parse's own handler so that broken syntax reads differently from a value
    // of the wrong kind.
    doc = json::parse(text);
  } catch (const json::exception& e) {
    throw LevelFileError(source + ": not valid JSON (" + e.what() + ")");
  }
  if (!doc.is_object()) throw LevelFileError(source + ": expected a JSON object at the top");
  Reader r(doc, source, "");
  r.OnlyKeys({"format", "mode", "number", "title", "size", "offset", "car", "camera", "finish",
              "obstacles", "props", "solution", "par", "measures"});
  if (r.Integer("format") != 1) r.Fail("format", "this game reads format 1");

  LevelDesc desc;
  // Set before anything else, as LevelLimits builds its messages from desc.file.
  desc.file = source;
  desc.mode = r.String("mode", "", true);
  if (!OneOf(desc.mode, kModes)) r.Fail("mode", "expected one of " + Listed(kModes));
  desc.number = r.Integer("number");
  if (desc.number < 1 || desc.number > 50) r.Fail("number", "expected 1 to 50");
  desc.title = r.String("title", "");
  // The fallback is the size LevelDesc starts with, so the check below covers the default as well.
  desc.size = r.Pair("size", desc.size);
  if (desc.size.x <= 0 || desc.size.y <= 0) r.Fail("size", "expected 2 positive numbers");
  desc.offset = r.Triple("offset", glm::vec3(0.0f));

  const Reader car = r.Child("car");
  car.OnlyKeys({"pos", "yaw"});
  desc.car = ReadPose(car);
  if (r.Has("camera")) desc.camera = ReadView(r.Child("camera"));

  const Reader finish = r.Child("finish");
  finish.OnlyKeys({"pos", "yaw", "size", "camera"});
  desc.finish.pose = ReadPose(finish);
  desc.finish.size = finish.Pair("size", desc.finish.size);
  if (desc.finish.size.x < 2.5f || desc.finish.size.y < 4.0f)
    finish.Fail("size", "a parking place is at least 2.5 by 4 metres");
  if (finish.Has("camera")) desc.finish.camera = ReadView(finish.Child("camera"));

  // The order of the file is kept, so an index in a later LevelLimits message points at the same
  // entry the author wrote.
  for (const Reader& o : r.Items("obstacles")) desc.obstacles.push_back(ReadObstacle(o));
  for (const Reader& p : r.Items("props")) desc.props.push_back(ReadProp(p));
  for (const Reader& w : r.Items("solution")) desc.solution.push_back(ReadWaypoint(w));
  // An absent list and an empty one both end up here.
  if (desc.solution.empty()) r.Fail("solution", "missing: every level records a solution path");
  desc.par = r.Positive("par", 0.0f);
  if (r.Has("measures")) desc.measures = ReadMeasures(r.Child("measures"));
  LevelLimits::Check(desc);
  return desc;
}

}  // namespace parkade
