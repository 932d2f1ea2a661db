/*
 * Checks how an animation track turns keys into a value at a given time, and how
 * AnimationClip::Make prepares a clip. The sampling test runs one fixed set of keys through a
 * table of times and eases. The clip test passes in unsorted data with no length and checks what
 * Make fills in.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"

namespace parkade::test {
namespace {

struct SampleCase {
  const char* name;
  AnimatedProperty property;
  KeyEase ease;  // of the first key
  float t;
  float want;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class TrackSample : public ::testing::TestWithParam<SampleCase> {};

// Keys: 0 at t = 1, 10 at t = 3, 4 at t = 4.
TEST_P(TrackSample, InterpolatesBetweenKeysAndHoldsOutside) {
  const SampleCase& c = GetParam();
  const AnimationTrack track{.path = "",
                             .property = c.property,
                             .name = "fillAmount",
                             .keys = {{1.0f, 0.0f, c.ease}, {3.0f, 10.0f}, {4.0f, 4.0f}}};
  // At t = 1.5 a quarter of the first segment has passed, so linear gives 2.5. The ease gives
  // 0.25² × (3 − 2 × 0.25) = 0.15625 of the way, so 1.5625. A scalar track carries its value in x.
  EXPECT_FLOAT_EQ(track.Sample(c.t).x, c.want);
}

// The last row asks for Linear on an Active track and still gets the first key's value at 2.9,
// since on and off have nothing between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackSample,
    ::testing::Values(SampleCase{"HeldBeforeFirstKey", AnimatedProperty::Float, KeyEase::Linear, 0.0f, 0.0f},
                      SampleCase{"LinearMidway", AnimatedProperty::Float, KeyEase::Linear, 1.5f, 2.5f},
                      SampleCase{"ExactlyOnAKey", AnimatedProperty::Float, KeyEase::Linear, 3.0f, 10.0f},
                      SampleCase{"SecondSegment", AnimatedProperty::Float, KeyEase::Linear, 3.5f, 7.0f},
                      SampleCase{"HeldAfterLastKey", AnimatedProperty::Float, KeyEase::Linear, 9.0f, 4.0f},
                      SampleCase{"EaseIsSlowAtTheStart", AnimatedProperty::Float, KeyEase::EaseInOut, 1.5f, 1.5625f},
                      SampleCase{"EaseMeetsLinearMidway", AnimatedProperty::Float, KeyEase::EaseInOut, 2.0f, 5.0f},
                      SampleCase{"StepHoldsUntilTheNextKey", AnimatedProperty::Float, KeyEase::Step, 2.9f, 0.0f},
                      SampleCase{"ActiveAlwaysSteps", AnimatedProperty::Active, KeyEase::Linear, 2.9f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClipMake, SortsKeysAndEventsAndTakesTheLengthFromTheLastOne) {
  auto clip = AnimationClip::Make({.name = "c",
                                   .tracks = {{.path = "", .property = AnimatedProperty::Float,
                                               .keys = {{2.0f, 1.0f}, {0.0f, 0.0f}}}},
                                   .events = {{2.5f, "A.b"}, {0.5f, "A.a"}}});
  // The last key is at 2.0 and the last event at 2.5; the later of the two sets the length.
  EXPECT_FLOAT_EQ(clip->length, 2.5f);
  // The keys were given as 2.0 then 0.0. Sorted, they rise from 0 to 1 over two seconds, which is
  // 0.5 halfway.
  EXPECT_FLOAT_EQ(clip->tracks[0].Sample(1.0f).x, 0.5f);
  EXPECT_EQ(clip->events.front().operation, "A.a");
  EXPECT_FLOAT_EQ(clip->LocalTime(3.0), 2.5f) << "a one-shot clip clamps at its end";
}

}  // namespace
}  // namespace parkade::test
