#pragma once
// The headless script driver's command table. Each platform service and game layer adds the
// commands it makes possible (the vehicle adds `drive` and `car`, the UI `click` and `text`...).
// A command reports a failure by throwing ScriptError with a message that says why; the driver
// adds the file and line.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class GameObject;

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using ScriptArgs = std::vector<std::string>;

class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  virtual void AdvanceFrames(int frames) = 0;
  // Advances frames until `done` holds; throws ScriptError after `timeoutSeconds`.
  virtual void AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds,
                            const std::string& what) = 0;
  virtual float frameSeconds() const = 0;
  virtual std::ostream& out() = 0;
};

class ScriptCommands {
 public:
  using CommandFn = std::function<void(ScriptContext&, const ScriptArgs&)>;
  using QueryFn = std::function<std::string(ScriptContext&, const ScriptArgs&)>;
  // A resolver turns a target written in a script into an object; it returns nullptr when the
  // target is not its kind, and throws ScriptError when it is its kind but matches nothing.
  using ResolverFn = std::function<GameObject*(std::string_view target)>;

  static void AddCommand(std::string name, std::string usage, CommandFn fn);
  // A query prints a value; `expect` compares it.
  static void AddQuery(std::string name, std::string usage, QueryFn fn);
  static void AddResolver(ResolverFn fn);

  static const CommandFn* FindCommand(std::string_view name);
  static const QueryFn* FindQuery(std::string_view name);
  static std::string Usage(std::string_view name);

  // Object path from a root of the loaded scenes ("Canvas/Panel/Button", active or not),
  // "tag:NAME" (first active object with the tag), or a registered kind ("@Class.Op(args)").
  static GameObject* Resolve(std::string_view target);

  // Helpers for command implementations.
  static int ParseInt(const std::string& s, const char* what);
  // Finite numbers only; the second form also within [min, max].
  static float ParseFloat(const std::string& s, const char* what);
  static float ParseFloat(const std::string& s, const char* what, float min, float max);
  // The longest a script may wait, hold or time out in one line: an hour of game time.
  static constexpr float kMaxSeconds = 3600.0f;
  static void NeedArgs(const ScriptArgs& a, std::size_t min, std::size_t max, std::string_view name);
};

}  // namespace parkade
