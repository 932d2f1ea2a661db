// The render scale: fixed, it is the setting; automatic, it drops a step at a time while
// frames run late and climbs back (never past the setting) once they are quick again.
#include <gtest/gtest.h>

#include "platform/render/RenderScale.h"

namespace parkade::test {
namespace {

constexpr float kBudget = 1.0f / 60.0f;

float Feed(RenderScale& s, int frames, float seconds, float setting = 1.0f) {
  float scale = 0.0f;
  for (int i = 0; i < frames; ++i) scale = s.Update(setting, true, seconds, kBudget);
  return scale;
}

TEST(RenderScaleTest, FixedIsTheSettingClampedToItsRange) {
  RenderScale s;
  struct Case {
    float setting, expected;
  } cases[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.2f, RenderScale::kLowest}, {3.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(s.Update(c.setting, false, 0.5f, kBudget), c.expected) << c.setting;
}

TEST(RenderScaleTest, AutomaticStepsDownWhileLateAndBackUpWhenQuick) {
  RenderScale s;
  EXPECT_FLOAT_EQ(Feed(s, RenderScale::kSettle - 1, 0.03f), 1.0f);  // one slow moment is not enough
  EXPECT_NEAR(Feed(s, 1, 0.03f), 0.9f, 1e-5f);
  EXPECT_NEAR(Feed(s, RenderScale::kSettle * 10, 0.03f), RenderScale::kLowest, 1e-5f);  // never below
  EXPECT_NEAR(Feed(s, RenderScale::kSettle * 10, 0.005f), 1.0f, 1e-5f);
  // A frame time inside the budget but not well inside it holds the scale where it is.
  RenderScale held;
  Feed(held, RenderScale::kSettle * 2, 0.03f);
  const float at = held.current();
  EXPECT_FLOAT_EQ(Feed(held, RenderScale::kSettle * 5, kBudget * 0.9f), at);
  // Back up only as far as the player's setting.
  EXPECT_NEAR(Feed(held, RenderScale::kSettle * 10, 0.005f, 0.8f), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace parkade::test
