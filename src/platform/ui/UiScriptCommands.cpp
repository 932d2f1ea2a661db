/*
 * Turns script commands into input on the running UI and reads the UI's state back as text. A
 * target string is resolved to an object, and a press on it is checked against a fresh layout
 * before the pointer state goes to Input. Presses and taps advance frames themselves, so the UI
 * sees the input go down and come up again, while queries only read. A failed check raises a
 * ScriptError. RegisterUiScriptCommands ties these parts to the script driver and has to run
 * before a script uses them.
 */
#include "platform/ui/UiScriptCommands.h"

#include <cmath>
#include <sstream>

#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

namespace {

// ---- @Class.Operation(args) targets ----

bool SameValue(const Value& a, const Value& b) {
  const bool numA = std::holds_alternative<int>(a) || std::holds_alternative<float>(a);
  const bool numB = std::holds_alternative<int>(b) || std::holds_alternative<float>(b);
  // Ints and floats are compared as numbers, so a target written with 2 matches a binding that
  // holds 2.0. Other pairs must agree in both type and value.
  if (numA && numB) return std::abs(AsFloat(a) - AsFloat(b)) < 1e-6f;
  return a == b;
}

bool SameArgs(const Args& a, const Args& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameValue(a[i], b[i])) return false;
  return true;
}

// A null `args` accepts the operation whatever its arguments are. One matching binding in one of
// the control's lists is enough.
bool BoundTo(const UiControl& c, const std::string& op, const Args* args) {
  for (const UiBindingList& list : c.BindingLists())
    for (const Binding& b : *list.bindings)
      if (b.operation == op && (!args || SameArgs(b.args, *args))) return true;
  return false;
}

// Adds an object's own controls before those of its children, depth first. This order decides
// which control ResolveBoundControl meets first.
void CollectControls(GameObject& g, std::vector<UiControl*>& out) {
  for (UiControl* c : g.GetComponents<UiControl>()) out.push_back(c);
  for (auto& child : g.children()) CollectControls(*child, out);
}

// ---- the controls listing ----

std::string BoundOperations(const UiControl& c) {
  std::string out;
  for (const UiBindingList& list : c.BindingLists())
    for (const Binding& b : *list.bindings) {
      if (!out.empty()) out += " ";
      out += (list.label.empty() ? "" : list.label + ":") + b.Describe();
    }
  // A control without listed bindings still gets a word here, so its column in the listing is not
  // left blank.
  if (out.empty()) {
    auto* pe = dynamic_cast<const PointerEvents*>(&c);
    out = pe && pe->hasCodeHandlers() ? "(code)" : "-";
  }
  return out;
}

std::string State(const UiControl& c) {
  if (!c.isActiveAndEnabled()) return "inactive";
  return c.IsInteractable() ? "active" : "non-interactable";
}

// ---- pressing ----

std::string Describe(const std::string& target, const GameObject& g) {
  // The path is added only when the target is not already that path, with or without a leading
  // slash: "@Menu.Play" on Canvas/Play becomes "@Menu.Play (Canvas/Play)".
  const std::string path = Ui::PathOf(g);
  return target == path || target == "/" + path ? path : target + " (" + path + ")";
}

// The object whose controls a press on `g` reaches: g or the nearest ancestor with controls.
GameObject* ControlObject(GameObject* g) {
  for (; g; g = g->parent())
    if (!g->GetComponents<UiControl>().empty()) return g;
  return nullptr;
}

// Checks that a press at the centre of the target reaches it and returns that centre.
glm::vec2 PressPoint(const std::string& target) {
  GameObject* g = ScriptCommands::Resolve(target);
  const std::string what = "cannot press " + Describe(target, *g) + ": ";
  UiSystem* ui = UiSystem::Find();
  if (!ui) throw ScriptError(what + "the UI is not running");
  if (!g->activeInHierarchy()) throw ScriptError(what + "it is inactive");
  GameObject* control = ControlObject(g);
  // A target with no control on it or above it skips these checks and can still be pressed,
  // provided the raycast below lands on it.
  if (control) {
    // An object may carry several controls, so the press is refused only when none is enabled or
    // none is interactable.
    bool enabled = false, interactable = false;
    for (UiControl* c : control->GetComponents<UiControl>()) {
      enabled = enabled || c->enabled();
      interactable = interactable || c->IsInteractable();
    }
    if (!enabled) throw ScriptError(what + "its controls are disabled");
    if (!interactable) throw ScriptError(what + "it is not interactable");
  }
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) throw ScriptError(what + "it is not a UI object");
  // The layout has to run before windowCenter is read, because it places the transforms; otherwise
  // the centre could be that of an earlier frame.
  const UiLayout& layout = ui->LayoutNow();
  const glm::vec2 at = rt->windowCenter();
  const glm::vec2 window = Input::screenSize();
  // The far edges are exclusive: in a window 800 wide, x = 799.5 passes and 800 does not. Negating
  // the whole test also refuses a centre that is not a number.
  if (!(at.x >= 0 && at.y >= 0 && at.x < window.x && at.y < window.y))
    throw ScriptError(what + "its centre is outside the window");
  GameObject* hit = layout.Raycast(at);
  if (!hit) throw ScriptError(what + "nothing at its centre takes presses");
  // The drag target is the second choice, for a hit object that has no press target.
  GameObject* reached = PointerDispatch::PressTarget(hit);
  if (!reached) reached = PointerDispatch::DragTarget(hit);
  // With a control, the press must arrive at that same object, so a label inside a button passes
  // when the button takes the press. Without one, the hit must be the target or something below
  // it.
  const bool ok = control ? reached == control : (hit == g || hit->transform().IsChildOf(&g->transform()));
  if (!ok) throw ScriptError(what + "it is covered by " + Ui::PathOf(*hit));
  return at;
}

// PressPoint throws before the pointer is touched, so a refused press leaves no button held. The
// release uses the point found at the start, even if the control has moved meanwhile.
void Press(ScriptContext& ctx, const std::string& target, float seconds) {
  const glm::vec2 at = PressPoint(target);
  Input::SetPointer(at, true);
  // The time is rounded to whole frames, with at least one: 0.5 s at 0.02 s a frame gives 25, and
  // a click's 0 s gives 1.
  ctx.AdvanceFrames(std::max(1, static_cast<int>(std::lround(seconds / ctx.frameSeconds()))));
  Input::SetPointer(at, false);
  // This frame lets the UI handle the release before the next command runs.
  ctx.AdvanceFrames(1);
}

// ---- queries ----

template <class T>
T* OnOrBelow(GameObject& g) {
  if (T* t = g.GetComponent<T>()) return t;
  return g.GetComponentInChildren<T>(true);
}

// Default stream formatting drops trailing zeros and keeps six significant digits: 1.0 gives "1"
// and a third gives "0.333333".
std::string FormatNumber(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// "down" and "up" only set the key and run no frame, so a key stays down across later commands
// until it is released.
void KeyCommand(ScriptContext& ctx, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 2, 2, "key");
  const Key k = KeyFromName(a[0]);
  if (k == Key::Unknown) throw ScriptError("unknown key \"" + a[0] + "\"");
  if (a[1] == "down") {
    Input::SetKey(k, true);
  } else if (a[1] == "up") {
    Input::SetKey(k, false);
  } else if (a[1] == "tap") {
    Input::SetKey(k, true);
    // Without a frame between the two calls, the key would be up again before any frame ran with
    // it down.
    ctx.AdvanceFrames(1);
    Input::SetKey(k, false);
    ctx.AdvanceFrames(1);
  } else {
    throw ScriptError("key takes down, up or tap, not \"" + a[1] + "\"");
  }
}

// The controller's left stick held at X, Y (-1..1, y down) until changed: it moves the menus'
// focus, and its x steers as the stick does.
void StickCommand(ScriptContext&, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 2, 2, "stick");
  const glm::vec2 stick{ScriptCommands::ParseFloat(a[0], "x", -1.0f, 1.0f), ScriptCommands::ParseFloat(a[1], "y", -1.0f, 1.0f)};
  Input::SetControllerStick(stick);
  // The current throttle and brake are passed back in, so only the steering changes.
  Input::SetController(stick.x, Input::controllerThrottle(), Input::controllerBrake());
}

}  // namespace

std::vector<UiControl*> AllUiControls() {
  std::vector<UiControl*> out;
  for (Scene* s : Engine::Current().loadedScenes())
    for (auto& root : s->roots()) CollectControls(*root, out);
  return out;
}

// Returning nullptr means the target is of another form; an @ target that matches nothing throws
// instead.
GameObject* ResolveBoundControl(std::string_view target) {
  if (target.empty() || target.front() != '@') return nullptr;
  const std::string desc(target.substr(1));
  const auto open = desc.find('(');
  const std::string op = desc.substr(0, open);
  Args args;
  if (open != std::string::npos) {
    // With a '(' found and a ')' at the end, the length below cannot go negative. For
    // "Menu.Open(2)", `open` is 9 and the size 12, so one character, "2", is taken.
    if (desc.back() != ')') throw ScriptError("malformed target " + std::string(target) + ": expected ')' at the end");
    args = ParseArgs(std::string_view(desc).substr(open + 1, desc.size() - open - 2));
  }
  const Args* wanted = open == std::string::npos ? nullptr : &args;
  // Kept only as a fallback, since an active control later in the list still wins.
  GameObject* inactive = nullptr;
  for (UiControl* c : AllUiControls()) {
    if (!BoundTo(*c, op, wanted)) continue;
    if (c->isActiveAndEnabled()) return &c->gameObject();
    if (!inactive) inactive = &c->gameObject();
  }
  // Handing back an inactive control lets a press report why it is refused, and lets the `active`
  // query answer for it.
  if (inactive) return inactive;
  throw ScriptError("no control is bound to " + std::string(target));
}

std::string DescribeUiControls() {
  std::string out;
  for (UiControl* c : AllUiControls()) {
    if (!out.empty()) out += "\n";
    out += Ui::PathOf(c->gameObject()) + " " + c->TypeName() + " " + BoundOperations(*c) + " " + State(*c);
  }
  return out.empty() ? "(no controls)" : out;
}

// The resolver makes @ targets usable wherever a command or query below calls Resolve.
void RegisterUiScriptCommands() {
  ScriptCommands::AddResolver(ResolveBoundControl);
  ScriptCommands::AddCommand("click", "click TARGET", [](ScriptContext& ctx, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "click");
    // Zero seconds still holds the pointer down for one frame, as Press never runs fewer.
    Press(ctx, a[0], 0.0f);
  });
  ScriptCommands::AddCommand("hold", "hold TARGET SECONDS", [](ScriptContext& ctx, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 2, 2, "hold");
    const float s = ScriptCommands::ParseFloat(a[1], "seconds", 0.0f, ScriptCommands::kMaxSeconds);
    Press(ctx, a[0], s);
  });
  ScriptCommands::AddCommand("key", "key NAME down|up|tap", KeyCommand);
  ScriptCommands::AddCommand("stick", "stick X Y", StickCommand);
  ScriptCommands::AddQuery("text", "text TARGET", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "text");
    GameObject* g = ScriptCommands::Resolve(a[0]);
    Text* t = OnOrBelow<Text>(*g);
    if (!t) throw ScriptError(Describe(a[0], *g) + " has no text");
    return t->text;
  });
  ScriptCommands::AddQuery("active", "active TARGET", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "active");
    return std::string(ScriptCommands::Resolve(a[0])->activeInHierarchy() ? "true" : "false");
  });
  ScriptCommands::AddQuery("fill", "fill TARGET", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "fill");
    GameObject* g = ScriptCommands::Resolve(a[0]);
    Image* image = OnOrBelow<Image>(*g);
    if (!image) throw ScriptError(Describe(a[0], *g) + " has no image");
    return FormatNumber(image->fillAmount);
  });
  ScriptCommands::AddQuery("focus", "focus", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "focus");
    UiFocus* focus = UiFocus::Current();
    // A missing focus system and an empty focus both read as "none".
    GameObject* g = focus ? focus->focused() : nullptr;
    return g ? Ui::PathOf(*g) : std::string("none");
  });
  ScriptCommands::AddQuery("controls", "controls", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "controls");
    return DescribeUiControls();
  });
}

}  // namespace parkade
