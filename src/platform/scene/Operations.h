#pragma once
// Named operations: "Class.Operation" -> a callable on a component of that class.
// Controls bind to operations by name and arguments (so the binding is data the script
// driver can list and press), delayed calls (Invoke) and animation events use the same table.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/scene/Ref.h"

namespace parkade {

class Component;

using Value = std::variant<std::monostate, int, float, std::string>;
using Args = std::vector<Value>;

std::string ToString(const Value& v);
std::string ToString(const Args& args);  // "(0, 1.5, \"x\")"
int AsInt(const Value& v);
float AsFloat(const Value& v);
std::string AsString(const Value& v);
// Parses "0", "1.5", "\"text\"" or a bare word into a Value.
Value ParseValue(std::string_view text);
Args ParseArgs(std::string_view commaSeparated);

class Operations {
 public:
  using Fn = std::function<void(Component&, const Args&)>;

  static void Register(std::string_view className, std::string_view opName, Fn fn);

  template <class T>
  static void Register(std::string_view op, void (T::*m)()) {
    Register(T::kTypeName, op, [m](Component& c, const Args&) { (static_cast<T&>(c).*m)(); });
  }
  template <class T, class A>
  static void Register(std::string_view op, void (T::*m)(A)) {
    using D = std::decay_t<A>;
    Register(T::kTypeName, op, [m](Component& c, const Args& a) {
      const Value v = a.empty() ? Value{} : a[0];
      if constexpr (std::is_same_v<D, int> || std::is_same_v<D, bool>)
        (static_cast<T&>(c).*m)(static_cast<D>(AsInt(v)));
      else if constexpr (std::is_same_v<D, float>)
        (static_cast<T&>(c).*m)(AsFloat(v));
      else
        (static_cast<T&>(c).*m)(AsString(v));
    });
  }

  static bool Has(std::string_view fullName);
  // Calls "Class.Op" on `target`; false (with a message on stderr) when not registered or the
  // target is not of that class.
  static bool Call(Component& target, std::string_view fullName, const Args& args);
  // The component that an unbound "Class.Op" acts on: the first one of that class in the
  // loaded scenes, active ones first.
  static Component* FindTarget(std::string_view className);
  static std::vector<std::string> Names();
};

// A control's binding: an operation by name, its arguments and (optionally) a fixed target.
struct Binding {
  std::string operation;  // "MenuManger.Mode_fun"
  Args args;
  Ref<Component> target;  // empty: resolved by class name when fired

  bool empty() const { return operation.empty(); }
  std::string className() const;
  std::string opName() const;
  // Fires the operation; `extra` replaces the arguments when given (a slider's value).
  bool Fire(const Args* extra = nullptr) const;
  std::string Describe() const;  // "MenuManger.Mode_fun(0)"
};

}  // namespace parkade
