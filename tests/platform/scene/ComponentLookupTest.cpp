// Finding components by class: a base class finds the first of its kinds, an interface beside
// the component classes is found too, and the answer for one class never leaks into another's.
#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

class Shape : public Behaviour {
  PARKADE_COMPONENT(Shape)
};
class Box final : public Shape {
  PARKADE_COMPONENT(Box)
};
class Ball final : public Shape {
  PARKADE_COMPONENT(Ball)
};
class Talker {
 public:
  virtual ~Talker() = default;
  virtual const char* Say() const = 0;
};
class Parrot final : public Behaviour, public Talker {
  PARKADE_COMPONENT(Parrot)
 public:
  const char* Say() const override { return "hello"; }
};

TEST(ComponentLookup, FindsByClassBaseAndInterfaceAndKeepsTheClassesApart) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  auto* parrot = a->AddComponent<Parrot>();
  auto* box = a->AddComponent<Box>();
  GameObject* b = GameObject::Create("b");
  auto* ball = b->AddComponent<Ball>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from what was learnt
    EXPECT_EQ(a->GetComponent<Shape>(), box) << round;
    EXPECT_EQ(b->GetComponent<Shape>(), ball) << round;
    EXPECT_EQ(b->GetComponent<Box>(), nullptr) << "a ball is a shape, not a box";
    EXPECT_EQ(a->GetComponent<Ball>(), nullptr);
    Talker* talker = a->GetComponent<Talker>();
    ASSERT_NE(talker, nullptr);
    EXPECT_STREQ(talker->Say(), "hello");
    EXPECT_EQ(talker, static_cast<Talker*>(parrot));
    EXPECT_EQ(b->GetComponent<Talker>(), nullptr);
    EXPECT_EQ(a->GetComponent<Behaviour>(), parrot) << "the first behaviour in order";
    EXPECT_EQ(a->GetComponents<Shape>(), std::vector<Shape*>{box});
  }
}

}  // namespace
}  // namespace parkade::test
