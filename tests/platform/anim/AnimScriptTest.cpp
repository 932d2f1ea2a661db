/*
 * Checks the script driver's `anim` command on an animator that was triggered through a named
 * operation, the way controls and events do it. The prop is made after the session has booted, and
 * the script then steps frames and reads the animator's state.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AnimTestSupport.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/scene/Operations.h"

namespace parkade::test {
namespace {

TEST(AnimScript, AnimReadsAnAnimatorThatABindingTriggered) {
  GameSession session({});
  session.Boot(0);
  GameObject* prop = GameObject::Create("JumpProp");
  // Keeps the prop if the booted game changes scene while the script runs.
  DontDestroyOnLoad(prop);
  Animator* animator = AddAnimator(prop, [](Animator& a) {
    a.AddState("Idle", RiseClip("Idle", 1.0f, 0.0f)).AddState("Down", RiseClip("Down", 1.0f, -1.0f));
    a.AddTransition("Idle", "Down", "Down");
  });
  // Controls and events reach animators through the named operations.
  Binding{.operation = "Animator.SetTrigger", .args = {std::string("Down")}, .target = animator}.Fire();
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream script(
      "expect anim JumpProp state Down\n"
      "expect anim JumpProp playing true\n"
      "frames 60\n"
      "expect anim JumpProp playing false\n"
      "expect anim JumpProp time 1\n"
      "anim JumpProp colour\n");
  EXPECT_EQ(driver.Run(script, "t.script"), 1);
  EXPECT_NE(out.str().find("4 passed, 1 failed"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("t.script:6"), std::string::npos) << out.str();
  EXPECT_FLOAT_EQ(prop->transform().localPosition().y, -1.0f);
}

}  // namespace
}  // namespace parkade::test
