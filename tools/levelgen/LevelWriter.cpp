/*
 * Builds the JSON text of a level from small helpers that each return one value or one object,
 * with Text fixing the order of the keys. Floats pass through Num, which keeps rounding and zeros
 * uniform. Optional fields still at their default are left out, so a new field needs both a test
 * for its default and a place in the order.
 */
#include "levelgen/LevelWriter.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace parkade {

namespace {

std::string Num(float v) {
  // Without this, -0.0004 would print as -0.000 and be trimmed to -0.
  if (std::fabs(v) < 0.0005f) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  // The three decimals guarantee a point, so trimming cannot eat whole digits: 10.000 becomes 10.
  // and then 10, and 2.500 becomes 2.5.
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Point(glm::vec3 p) {
  // A point on the ground drops its height: (3, 0, -2.5) is written as [3, -2.5].
  if (std::fabs(p.y) < 0.0005f) return "[" + Num(p.x) + ", " + Num(p.z) + "]";
  return "[" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + "]";
}

// Sizes and moves keep all three numbers, zeros included, so a zero height is not dropped as in
// Point.
std::string Triple(glm::vec3 p) { return "[" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + "]"; }

std::string Color(glm::vec4 c) {
  char buf[16];
  // Clamped before scaling so that each channel fits two hex digits: 0.5 gives 127.5, rounded to
  // 128, written 80.
  auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f)); };
  std::snprintf(buf, sizeof buf, "\"#%02X%02X%02X\"", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A bare quote would end the string early, and a bare backslash would change the character
    // after it.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Obstacle(const ObstacleDesc& o) {
  std::string s = "{\"kind\": " + Quoted(o.kind) + ", \"pos\": " + Point(o.pos);
  if (std::fabs(o.yaw) > 0.0005f) s += ", \"yaw\": " + Num(o.yaw);
  // One axis set is enough to write all three; a zero among them still means the default for that
  // axis in LevelGeometry::SizeOf.
  if (o.size != glm::vec3(0.0f)) s += ", \"size\": " + Triple(o.size);
  // Alpha serves as the mark that a colour was given; its value is not written.
  if (o.color.a > 0.0f) s += ", \"color\": " + Color(o.color);
  // The default tag depends on the kind, so a deck tagged hitTags is written out while a wall with
  // that tag is not.
  const std::string tag = o.kind == "deck" ? "Untagged" : "hitTags";
  if (o.tag != tag) s += ", \"tag\": " + Quoted(o.tag);
  return s + "}";
}

std::string Prop(const PropDesc& p) {
  std::string s = "{\"kind\": " + Quoted(p.kind) + ", \"pos\": " + Point(p.pos);
  if (std::fabs(p.yaw) > 0.0005f) s += ", \"yaw\": " + Num(p.yaw);
  if (p.width > 0) s += ", \"width\": " + Num(p.width);
  if (p.height > 0) s += ", \"height\": " + Num(p.height);
  if (p.time > 0) s += ", \"time\": " + Num(p.time);
  if (p.size != glm::vec3(0.0f)) s += ", \"size\": " + Triple(p.size);
  if (p.move != glm::vec3(0.0f)) s += ", \"move\": " + Triple(p.move);
  if (p.color.a > 0.0f) s += ", \"color\": " + Color(p.color);
  // The size decides whether there is a zone; a position alone writes nothing.
  if (p.zone.size != glm::vec3(0.0f))
    s += ", \"zone\": {\"pos\": " + Point(p.zone.pos) + ", \"size\": " + Triple(p.zone.size) + "}";
  return s + "}";
}

template <class T, class F>
void List(std::ostringstream& out, const char* key, const std::vector<T>& items, F one, bool last = false) {
  out << "  \"" << key << "\": [";
  // The comma goes before each item but the first, and an empty list closes on the same line as
  // [].
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ",\n    " : "\n    ") << one(items[i]);
  out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

}  // namespace

std::string LevelWriter::Text(const LevelDesc& l) {
  std::ostringstream out;
  out << "{\n  \"format\": 1,\n  \"mode\": " << Quoted(l.mode) << ",\n  \"number\": " << l.number << ",\n";
  if (!l.title.empty()) out << "  \"title\": " << Quoted(l.title) << ",\n";
  out << "  \"size\": [" << Num(l.size.x) << ", " << Num(l.size.y) << "],\n";
  if (l.par > 0) out << "  \"par\": " << Num(l.par) << ",\n";
  if (l.measures.given) {
    const MeasuresDesc& m = l.measures;
    out << "  \"measures\": {\"clearance\": " << Num(m.clearance) << ", \"pathLength\": " << Num(m.pathLength)
        << ", \"directionChanges\": " << m.directionChanges << ", \"props\": " << m.props << ", \"score\": "
        << Num(m.score) << "},\n";
  }
  out << "  \"car\": {\"pos\": " << Point(l.car.pos) << ", \"yaw\": " << Num(l.car.yaw) << "},\n";
  out << "  \"finish\": {\"pos\": " << Point(l.finish.pose.pos) << ", \"yaw\": " << Num(l.finish.pose.yaw)
      << ", \"size\": [" << Num(l.finish.size.x) << ", " << Num(l.finish.size.y) << "]},\n";
  List(out, "obstacles", l.obstacles, Obstacle);
  List(out, "props", l.props, Prop);
  // A waypoint is already flat, its y holding the level's z. This list is the last key, so it must
  // end without a comma: JSON allows none before the closing brace.
  List(out, "solution", l.solution, [](const WaypointDesc& w) {
    std::string s = "{\"pos\": [" + Num(w.pos.x) + ", " + Num(w.pos.y) + "]";
    if (w.reverse) s += ", \"dir\": \"reverse\"";
    if (w.ride) s += ", \"ride\": true";
    return s + "}";
  }, true);
  out << "}\n";
  return out.str();
}

}  // namespace parkade
