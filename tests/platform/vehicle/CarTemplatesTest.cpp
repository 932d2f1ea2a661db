// The ten car templates: the children the game addresses by position, shared materials,
// and ten visibly different cars.
#include <set>

#include "VehicleFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace parkade::test {
namespace {

// Checks each car template at its registered path, then instantiates it twice to compare what
// copies share and what they own. The test parameter counts from zero while paths and names count
// from one, so index 0 is Car-1. Each case builds its own fixture, whose constructor registers the
// templates before the body loads one. The closing range test needs no engine and reads only the
// car descriptions.
class CarTemplateTest : public ::testing::TestWithParam<int> {
 protected:
  VehicleFixture f;
};

TEST_P(CarTemplateTest, RegisteredAtItsPathWithTheChildrenTheGameExpects) {
  const int i = GetParam();
  EXPECT_EQ(CarTemplates::Path(i), "_PrefabCarModels\\Car-" + std::to_string(i + 1));
  GameObject* tpl = Resources::Load(CarTemplates::Path(i));
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->name(), "Car-" + std::to_string(i + 1));
  EXPECT_EQ(tpl->tag(), "Player");
  EXPECT_NE(tpl->GetComponent<Rigidbody>(), nullptr);
  ASSERT_NE(tpl->GetComponent<VehicleController>(), nullptr);
  const char* names[] = {"Body", "Wheels", "Lights", "Colliders", "CarCamera", "RoofSign"};
  // The position is what counts: inserting a child ahead of these fails here even if all six names
  // survive. The bare indices below follow this order, so 2 is Lights and 4 is CarCamera.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(tpl->transform().GetChild(c)->gameObject().name(), names[c]);
  EXPECT_FALSE(tpl->transform().GetChild(4)->gameObject().activeSelf());
  EXPECT_NE(tpl->transform().GetChild(4)->gameObject().GetComponent<Camera>(), nullptr);
  EXPECT_FALSE(tpl->transform().GetChild(5)->gameObject().activeSelf());
  for (const char* ind : {"LeftIndicator", "RightIndicator"}) {  // there, and not lit
    Transform* t = tpl->transform().GetChild(2)->Find(ind);
    ASSERT_NE(t, nullptr) << ind;
    // The default search skips inactive objects; empty here but filled with true means the
    // renderers exist and are switched off.
    EXPECT_TRUE(t->gameObject().GetComponentsInChildren<MeshRenderer>().empty()) << ind;
    EXPECT_FALSE(t->gameObject().GetComponentsInChildren<MeshRenderer>(true).empty()) << ind;
  }
  EXPECT_EQ(tpl->transform().GetChild(3)->childCount(), 2);
  EXPECT_EQ(tpl->GetComponent<VehicleController>()->desc.wheels.size(), 4u);
}

TEST_P(CarTemplateTest, CopiesShareTheNamedBodyAndRimMaterials) {
  const int i = GetParam();
  GameObject* a = Instantiate(Resources::Load(CarTemplates::Path(i)));
  GameObject* b = Instantiate(Resources::Load(CarTemplates::Path(i)));
  MaterialRef body = CarTemplates::BodyMaterial(i);
  EXPECT_EQ(body->name, "Car-" + std::to_string(i + 1) + " Body");
  EXPECT_EQ(CarTemplates::RimMaterial(i)->name, "Car-" + std::to_string(i + 1) + " Rims");
  EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->material, body);
  EXPECT_EQ(b->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->material, body);
  // Searches only under Wheels, inactive renderers included, so rim material used elsewhere on the
  // car does not count.
  int rims = 0;  // on the four wheels (an off-roader's spare wears them too)
  for (MeshRenderer* r : a->transform().GetChild(1)->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    if (r->material == CarTemplates::RimMaterial(i)) ++rims;
  EXPECT_EQ(rims, 4);
  // The copy's wheels are its own, not the template's.
  auto* drive = a->GetComponent<VehicleController>();
  EXPECT_TRUE(drive->desc.wheels[0].visual->IsChildOf(&a->transform()));
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarTemplateTest, ::testing::Range(0, CarTemplates::kCount),
                         [](const auto& info) { return "Car" + std::to_string(info.param + 1); });

TEST(CarRangeTest, TenDifferentCarsFromAHatchbackToAVan) {
  std::set<float> lengths, masses;
  for (int i = 0; i < CarTemplates::kCount; ++i) {
    lengths.insert(CarTemplates::Desc(i).size.z);
    masses.insert(CarTemplates::Desc(i).mass);
  }
  // Sets drop duplicates, so ten entries mean no two cars share a length. The 10 is a literal and
  // has to follow kCount.
  EXPECT_EQ(lengths.size(), 10u);
  EXPECT_EQ(masses.size(), 10u);
  // A set is sorted: begin is the shortest car, rbegin the longest.
  EXPECT_LT(*lengths.begin(), 3.5f);
  EXPECT_GT(*lengths.rbegin(), 5.0f);
  EXPECT_EQ(CarTemplates::Desc(6).kind, "van");
}

}  // namespace
}  // namespace parkade::test
