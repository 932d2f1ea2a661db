// One touch is one hit: after letting go of an object, a new contact with it is the same
// touch until the car has been off it for a second and has moved half a metre away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parking/CarContacts.h"
#include "parking/TouchMemory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

enum class Ev { Enter, Exit, Step };

struct Row {
  Ev ev;
  double at;      // seconds
  float carZ;     // where the car stands
  bool newTouch;  // what a contact of the cone would be right after
};

struct Case {
  const char* name;
  std::vector<Row> rows;
};

class TouchMemoryTest : public ::testing::TestWithParam<Case> {
 protected:
  Engine engine;
};

TEST_P(TouchMemoryTest, ANewTouchOnlyAfterTimeAndDistanceAway) {
  GameObject* cone = GameObject::Create("cone");
  TouchMemory memory;
  EXPECT_TRUE(memory.IsNewTouch(*cone));
  for (const Row& r : GetParam().rows) {
    const glm::vec3 car{0.0f, 0.0f, r.carZ};
    if (r.ev == Ev::Step) {
      memory.Step(car, r.at);
    } else {
      const CarContact c{ContactKind::Collision, r.ev == Ev::Enter ? ContactPhase::Enter : ContactPhase::Exit, "hitTags", cone};
      memory.Note(c, car, r.at);
    }
    EXPECT_EQ(memory.IsNewTouch(*cone), r.newTouch) << "at " << r.at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchMemoryTest,
    ::testing::Values(
        Case{"HeldForTenSeconds", {{Ev::Enter, 0, 0, false}, {Ev::Step, 5, 0, false}, {Ev::Step, 10, 0, false}}},
        Case{"AWallPushedFlickers",  // the contact breaks and comes back with the car in place
             {{Ev::Enter, 0, 0, false}, {Ev::Exit, 1.4, 0, false}, {Ev::Step, 2.5, 0.001f, false},
              {Ev::Enter, 2.8, 0, false}, {Ev::Exit, 4.2, 0, false}, {Ev::Step, 6, 0.001f, false}}},
        Case{"BackedAwayAndCameBack",
             {{Ev::Enter, 0, 0, false}, {Ev::Exit, 1, 0, false}, {Ev::Step, 1.5, -2, false},
              {Ev::Step, 2.1, -1, true}}},
        Case{"AwayFarButOnlyAMoment",
             {{Ev::Enter, 0, 0, false}, {Ev::Exit, 1, 0, false}, {Ev::Step, 1.5, -3, false}, {Ev::Enter, 1.6, 0, false},
              {Ev::Step, 5, 0, false}}},
        Case{"AwayLongButNotFar",
             {{Ev::Enter, 0, 0, false}, {Ev::Exit, 1, 0, false}, {Ev::Step, 4, -0.3f, false}, {Ev::Step, 8, 0.2f, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchMemory, EachObjectIsItsOwnTouchAndAGoneObjectIsForgotten) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  TouchMemory memory;
  memory.Note({ContactKind::Collision, ContactPhase::Enter, "hitTags", a}, {}, 0);
  EXPECT_FALSE(memory.IsNewTouch(*a));
  EXPECT_TRUE(memory.IsNewTouch(*b));
  memory.Note({ContactKind::Trigger, ContactPhase::Enter, "Reset", b}, {}, 0);
  EXPECT_TRUE(memory.IsNewTouch(*b)) << "a trigger is no touch";
  Destroy(a);
  engine.RunFrame(0.0f);  // destroys land at the end of the frame
  memory.Step({}, 0.1);
  EXPECT_TRUE(memory.IsNewTouch(*b));
}

}  // namespace
}  // namespace parkade::test
