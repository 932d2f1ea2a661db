/*
 * Keeps the process-wide table of script commands and queries, finds the object that a script's
 * target text names, and checks arguments. A command and a query may share a name, and so one
 * table entry, yet are looked up separately. Resolve and the argument helpers report bad input by
 * throwing ScriptError, while the Find calls return null for an unknown name.
 */
#include "platform/scene/ScriptCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {
// Either function may be empty. A command and a query under one name share a single usage text,
// that of the latest registration.
struct Entry {
  std::string usage;
  ScriptCommands::CommandFn command;
  ScriptCommands::QueryFn query;
};
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> t;
  return t;
}
std::vector<ScriptCommands::ResolverFn>& Resolvers() {
  static std::vector<ScriptCommands::ResolverFn> r;
  return r;
}
}  // namespace

void ScriptCommands::AddCommand(std::string name, std::string usage, CommandFn fn) {
  auto& e = Table()[std::move(name)];
  e.usage = std::move(usage);
  e.command = std::move(fn);
}

void ScriptCommands::AddQuery(std::string name, std::string usage, QueryFn fn) {
  auto& e = Table()[std::move(name)];
  e.usage = std::move(usage);
  e.query = std::move(fn);
}

void ScriptCommands::AddResolver(ResolverFn fn) { Resolvers().push_back(std::move(fn)); }

// The pointer leads into the table. It stays valid as other names are added, since map nodes do
// not move, but registering the same name again changes the function behind it.
const ScriptCommands::CommandFn* ScriptCommands::FindCommand(std::string_view name) {
  auto it = Table().find(name);
  return it != Table().end() && it->second.command ? &it->second.command : nullptr;
}

const ScriptCommands::QueryFn* ScriptCommands::FindQuery(std::string_view name) {
  auto it = Table().find(name);
  return it != Table().end() && it->second.query ? &it->second.query : nullptr;
}

std::string ScriptCommands::Usage(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? std::string() : it->second.usage;
}

// Resolvers go first, in the order they were added, so they can claim a target of any form; then
// the tag form, and last a path through the loaded scenes. Never returns null: a target that
// matches nothing throws.
GameObject* ScriptCommands::Resolve(std::string_view target) {
  if (target.empty()) throw ScriptError("missing target");
  for (auto& r : Resolvers())
    if (GameObject* g = r(target)) return g;
  if (target.rfind("tag:", 0) == 0) {
    const std::string_view tag = target.substr(4);
    if (GameObject* g = GameObject::FindWithTag(tag)) return g;
    throw ScriptError("no active object has the tag \"" + std::string(tag) + "\"");
  }
  // Reached only when no resolver claimed the target; without this it would be looked up as an
  // object path.
  if (target.front() == '@') throw ScriptError("no control is bound to " + std::string(target));
  std::string_view path = target;
  if (path.front() == '/') path.remove_prefix(1);
  for (Scene* s : Engine::Current().loadedScenes())
    if (GameObject* g = s->FindPath(path)) return g;
  throw ScriptError("no object at \"" + std::string(target) + "\"");
}

int ScriptCommands::ParseInt(const std::string& s, const char* what) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Parsing stops at the first character that does not fit, so the end check refuses "12px"; ec
  // catches empty text and values too large for an int.
  if (ec != std::errc() || p != s.data() + s.size())
    throw ScriptError(std::string(what) + " must be an integer, not \"" + s + "\"");
  return v;
}

float ScriptCommands::ParseFloat(const std::string& s, const char* what) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // Empty text needs its own test: strtof would leave end on the terminator and the result would
  // pass as 0.
  if (s.empty() || !end || *end != '\0')
    throw ScriptError(std::string(what) + " must be a number, not \"" + s + "\"");
  // inf, nan and numbers beyond a float would pass no time, or make a pose NaN.
  if (!std::isfinite(v)) throw ScriptError(std::string(what) + " must be a finite number, not \"" + s + "\"");
  return v;
}

float ScriptCommands::ParseFloat(const std::string& s, const char* what, float min, float max) {
  // Non-finite values are refused in this call, which matters because a NaN would pass both
  // comparisons below.
  const float v = ParseFloat(s, what);
  if (v < min || v > max) {
    std::ostringstream msg;
    msg << what << " must be from " << min << " to " << max << ", not \"" << s << "\"";
    throw ScriptError(msg.str());
  }
  return v;
}

// Both limits are inclusive, so equal ones demand an exact count. The message falls back to the
// bare name when there is no usage text.
void ScriptCommands::NeedArgs(const ScriptArgs& a, std::size_t min, std::size_t max,
                              std::string_view name) {
  if (a.size() < min || a.size() > max) {
    std::string usage = Usage(name);
    throw ScriptError("wrong number of arguments; usage: " + (usage.empty() ? std::string(name) : usage));
  }
}

}  // namespace parkade
