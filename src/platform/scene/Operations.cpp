/*
 * Turns text into typed values and runs component operations looked up by their "Class.Op" name.
 * Register fills one process-wide table; Binding::Fire picks a target, its own or the first one
 * found by class name, and passes it to Operations::Call, which checks the name and the class
 * before running the function. Values printed by ToString are meant to be readable by ParseValue,
 * so ints, floats and quoted strings stay distinct.
 */
#include "platform/scene/Operations.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {
std::unordered_map<std::string, Operations::Fn>& Table() {
  // Being local to the function, the table is built on first use, so registering from another
  // file's static initialiser works too.
  static std::unordered_map<std::string, Operations::Fn> table;
  return table;
}
}  // namespace

std::string ToString(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
    std::string s = buf;
    // 2.0f prints as "2", which would parse back as an int; it becomes "2.0". Text such as "1e+20"
    // is already recognisable as a float.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
  }
  if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  return "";
}

std::string ToString(const Args& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + ToString(args[i]);
  return out + ")";
}

int AsInt(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. Text that does not start with a number
  // gives 0.
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
  return 0;
}

float AsFloat(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* s = std::get_if<std::string>(&v)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

std::string AsString(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return "";
  return ToString(v);
}

Value ParseValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return {};
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  int i = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
  // An int must use up the whole text. "7" is an int; "7.5" stops at the dot and "3000000000"
  // overflows a 32-bit int, so both go on to the float attempt, and a bare word ends as a string.
  if (ec == std::errc() && p == text.data() + text.size()) return i;
  char* end = nullptr;
  const std::string s(text);
  const float f = std::strtof(s.c_str(), &end);
  if (end && *end == '\0') return f;
  return s;
}

Args ParseArgs(std::string_view text) {
  Args out;
  bool quoted = false;
  std::size_t start = 0;
  // Runs one step past the end so the last part is flushed without a comma. Commas inside quotes
  // do not split: 1, "a,b" gives two values. Blank parts are dropped, so "1,,2" also gives two.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ',' && !quoted)) {
      const std::string_view part = text.substr(start, i - start);
      if (part.find_first_not_of(' ') != std::string_view::npos) out.push_back(ParseValue(part));
      start = i + 1;
    }
  }
  return out;
}

void Operations::Register(std::string_view className, std::string_view opName, Fn fn) {
  Table()[std::string(className) + "." + std::string(opName)] = std::move(fn);
}

bool Operations::Has(std::string_view fullName) {
  return Table().count(std::string(fullName)) > 0;
}

bool Operations::Call(Component& target, std::string_view fullName, const Args& args) {
  auto it = Table().find(std::string(fullName));
  if (it == Table().end()) {
    std::fprintf(stderr, "no operation named %.*s is registered\n", static_cast<int>(fullName.size()),
                 fullName.data());
    return false;
  }
  const std::string_view cls = fullName.substr(0, fullName.find('.'));
  // The registered wrappers cast the component to their class with static_cast, which checks
  // nothing, so a mismatch must be stopped here.
  if (cls != target.TypeName()) {
    std::fprintf(stderr, "operation %.*s called on a %s\n", static_cast<int>(fullName.size()),
                 fullName.data(), target.TypeName());
    return false;
  }
  it->second(target, args);
  return true;
}

namespace {
Component* FindIn(GameObject& g, std::string_view cls, bool activeOnly) {
  if (activeOnly && !g.activeInHierarchy()) return nullptr;
  if (Component* c = g.GetComponentByTypeName(cls)) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!activeOnly || !b || b->enabled()) return c;
  }
  for (auto& ch : g.children())
    if (Component* c = FindIn(*ch, cls, activeOnly)) return c;
  return nullptr;
}
}  // namespace

Component* Operations::FindTarget(std::string_view className) {
  // The second pass accepts inactive objects and disabled behaviours, but only after every loaded
  // scene has failed to offer an active one.
  for (bool activeOnly : {true, false})
    for (Scene* s : Engine::Current().loadedScenes())
      for (auto& r : s->roots())
        if (Component* c = FindIn(*r, className, activeOnly)) return c;
  return nullptr;
}

std::vector<std::string> Operations::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

// Without a dot, find returns npos and the whole text is the class name; opName returns the whole
// text as well.
std::string Binding::className() const { return operation.substr(0, operation.find('.')); }

std::string Binding::opName() const {
  const auto dot = operation.find('.');
  return dot == std::string::npos ? operation : operation.substr(dot + 1);
}

bool Binding::Fire(const Args* extra) const {
  if (operation.empty()) return false;
  Component* t = target.get();
  // A fixed target that has since been destroyed reads as empty, so it too falls back to the
  // search by class.
  if (!t) t = Operations::FindTarget(className());
  if (!t) {
    std::fprintf(stderr, "%s: no %s in the loaded scenes\n", operation.c_str(), className().c_str());
    return false;
  }
  // The pointer decides, not the content: an empty `extra` list still replaces the stored
  // arguments.
  return Operations::Call(*t, operation, extra ? *extra : args);
}

std::string Binding::Describe() const { return operation + ToString(args); }

}  // namespace parkade
