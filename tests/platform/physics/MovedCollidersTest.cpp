// Physics hears of moves instead of looking at every collider each step: whichever way a
// collider's transform comes to move (itself, a parent further up, a new parent, after being
// switched off and on), the world must follow it.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace parkade::test {
namespace {

class MovedColliderTest;

struct MoveCase {
  const char* name;
  int depth;  // the box sits this many objects down from the top one
  // Moves the box, built at x = 0 and stepped once, so that it stands at x = 10; may step.
  std::function<void(MovedColliderTest&, GameObject* box)> move;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

GameObject* BoxUnder(GameObject* parent) {
  GameObject* box = GameObject::Create("Box", parent);
  box->AddComponent<BoxCollider>()->set_size({2, 2, 2});
  return box;
}

GameObject* Chain(int depth) {
  GameObject* at = depth > 1 ? GameObject::Create("Top") : nullptr;
  for (int i = 2; i < depth; ++i) at = GameObject::Create("Link", at);
  return BoxUnder(at);
}

GameObject* TopOf(GameObject* g) {
  while (g->parent()) g = g->parent();
  return g;
}

class MovedColliderTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {
 public:
  void StepOnce() { Step(); }
};

void Step(MovedColliderTest& f) { f.StepOnce(); }

const MoveCase kMoves[] = {
    {"itself", 1, [](MovedColliderTest&, GameObject* b) { b->transform().set_position({10, 0, 0}); }},
    {"its parent", 2, [](MovedColliderTest&, GameObject* b) { b->parent()->transform().set_position({10, 0, 0}); }},
    {"an object three levels up", 4,
     [](MovedColliderTest&, GameObject* b) { TopOf(b)->transform().set_position({10, 0, 0}); }},
    {"a parent it was given once in the world", 1,
     [](MovedColliderTest& f, GameObject* b) {
       GameObject* carrier = GameObject::Create("Carrier");
       b->transform().SetParent(&carrier->transform());
       Step(f);
       carrier->transform().set_position({10, 0, 0});
     }},
    {"its new parent, and not its old one", 2,
     [](MovedColliderTest& f, GameObject* b) {
       GameObject* old = b->parent();
       GameObject* carrier = GameObject::Create("Carrier");
       carrier->transform().set_position({5, 0, 0});
       b->transform().SetParent(&carrier->transform(), false);
       Step(f);
       old->transform().set_position({-50, 0, 0});
       carrier->transform().set_position({10, 0, 0});
     }},
    {"its parent, after being switched off and on", 2,
     [](MovedColliderTest& f, GameObject* b) {
       b->parent()->transform().set_position({3, 0, 0});
       b->SetActive(false);
       Step(f);
       b->SetActive(true);
       Step(f);
       b->parent()->transform().set_position({10, 0, 0});
     }},
};

bool HitsBoxAt(float x) {
  RaycastHit hit;
  return Physics::Raycast({x, 5, 0}, {0, -1, 0}, 10.0f, hit) && hit.gameObject->name() == "Box";
}

TEST_P(MovedColliderTest, TheWorldFollowsTheMove) {
  GameObject* box = Chain(GetParam().depth);
  Step();
  ASSERT_TRUE(HitsBoxAt(0.0f));
  GetParam().move(*this, box);
  Step();
  ASSERT_NEAR(box->transform().position().x, 10.0f, 1e-4f);
  EXPECT_TRUE(HitsBoxAt(10.0f));
  EXPECT_FALSE(HitsBoxAt(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedColliderTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

// A trigger riding a body becomes a static trigger once the body is removed, and still follows
// the object it sits under.
TEST_F(PhysicsFixture, TriggerLeftByARemovedBodyFollowsItsObject) {
  GameObject* cart = GameObject::Create("Cart");
  cart->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* zone = BoxUnder(cart);
  zone->GetComponent<BoxCollider>()->set_isTrigger(true);
  Step();
  Destroy(cart->GetComponent<Rigidbody>());
  Step();
  cart->transform().set_position({10, 0, 0});
  Step();
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, hit, true));
  GameObject* ball = DynamicBox("Ball", {10, 0, 0}, glm::vec3(0.5f));
  auto* log = zone->AddComponent<ContactLog>();
  Step(2);
  EXPECT_EQ(log->triggerEnters, 1);
  EXPECT_EQ(log->lastOther, ball->name());
}

}  // namespace
}  // namespace parkade::test
