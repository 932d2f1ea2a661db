// The animation service of a session: the animators' named operations (so controls and
// events can drive them) and the `anim` script query. Animators run in their own Update, so
// there is no engine system to add.
#include <cstdio>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/UiAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

constexpr const char* kUsage = "anim TARGET state|playing|time|enabled";

void RegisterOperations() {
  Operations::Register<Animator>("SetTrigger", &Animator::SetTrigger);
  Operations::Register(Animator::kTypeName, "Play", [](Component& c, const Args& a) {
    static_cast<Animator&>(c).Play(a.empty() ? std::string() : AsString(a[0]));
  });
  Operations::Register<Animator>("Rebind", &Animator::Rebind);
  Operations::Register<UiAnimation>("Play", &UiAnimation::Play);
  Operations::Register<UiAnimation>("Stop", &UiAnimation::Stop);
}

std::string Query(const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 2, 2, "anim");
  GameObject* g = ScriptCommands::Resolve(a[0]);
  auto* animator = g->GetComponent<Animator>();
  if (!animator) throw ScriptError("\"" + a[0] + "\" has no animator");
  const auto text = [](bool b) { return std::string(b ? "true" : "false"); };
  if (a[1] == "state") return animator->currentState();
  if (a[1] == "playing") return text(animator->IsPlaying());
  if (a[1] == "enabled") return text(animator->isActiveAndEnabled());
  if (a[1] == "time") {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", animator->stateTime());
    return buf;
  }
  throw ScriptError("anim has the values state, playing, time and enabled, not \"" + a[1] + "\"");
}

}  // namespace

void InstallAnimation(Engine& /*engine*/, const PlatformOptions& /*options*/) {
  static const bool once = [] {
    RegisterOperations();
    ScriptCommands::AddQuery("anim", kUsage, [](ScriptContext&, const ScriptArgs& a) { return Query(a); });
    return true;
  }();
  (void)once;
}

}  // namespace parkade
