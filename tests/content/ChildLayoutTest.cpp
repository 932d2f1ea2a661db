// The handlers address children by position (ChildIndex); the scene builders and the car
// template must lay them out in that order. A child moved in a builder shows here by name.
#include <gtest/gtest.h>

#include <string>

#include "CityFixture.h"
#include "GamePlayFixture.h"
#include "core/ChildIndex.h"
#include "platform/render/Camera.h"

namespace parkade::test {
namespace {

// One expected place in a scene's hierarchy. ExpectSlots looks up the child of `parent` at `index`
// and compares its name; `what` only labels the failure. The two scene tests boot a real parking
// run and a real city run, fill a table of these rows from the manager's own references, and so
// check the builders against the positions in ChildIndex.
struct Slot {
  const char* what;
  GameObject* parent;
  int index;
  const char* name;
};

// A missing parent or child becomes a text that matches no expected name, so the row fails with a
// readable message instead of a null access.
std::string NameAt(GameObject* parent, int index) {
  if (!parent) return "<no parent>";
  Transform* t = parent->transform().GetChild(index);
  return t ? t->gameObject().name() : "<no child>";
}

// Uses EXPECT, so one wrong row does not hide the rest and a single run lists every misplaced
// child.
void ExpectSlots(std::initializer_list<Slot> slots) {
  for (const Slot& s : slots) EXPECT_EQ(NameAt(s.parent, s.index), s.name) << s.what;
}

using C = ChildIndex;

class ParkingChildLayout : public GamePlayFixture {};

TEST_F(ParkingChildLayout, TheCarTheRigTheHudAndTheLevelKeepTheirChildOrder) {
  Boot();
  Frames(2);
  ExpectSlots({
      {"car-mounted camera", Car(), C::CarMountedCamera, "CarCamera"},
      {"gear lit", M().GearUPBtn.get(), C::GearLit, "Lit"},
      {"gear dim", M().GearDownBtn.get(), C::GearDim, "Dim"},
      {"gear dot", M().GearUPBtn.get(), C::GearDot, "Dot"},
      {"vibration off", M().Vibratebtn.get(), C::ToggleOff, "Off"},
      {"vibration on", M().Vibratebtn.get(), C::ToggleOn, "On"},
      {"level place", M().lvl.get(), C::LevelPlace, "Environment"},
  });
  // The marker sits two levels down, so the place is looked up first and must exist before it is
  // used as a parent.
  Transform* place = M().lvl->transform().GetChild(C::LevelPlace);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(NameAt(&place->gameObject(), C::PlaceMarker), "FinishMarker");
  Transform* pivot = M().PlayerCamera->transform().GetChild(C::RigPivot);
  ASSERT_NE(pivot, nullptr);
  // The chase camera is recognised by its Camera component, so it may be renamed but not moved.
  Transform* chase = pivot->GetChild(C::PivotChaseCamera);
  ASSERT_NE(chase, nullptr);
  EXPECT_NE(chase->gameObject().GetComponent<Camera>(), nullptr) << "the chase camera";
}

class CityChildLayout : public CityFixture {};

// The belt button uses the same ToggleOff and ToggleOn positions as the vibration button in the
// parking scene, so changing either index affects both builders.
TEST_F(CityChildLayout, TheCityMessagesAndLampsKeepTheirChildOrder) {
  Boot();
  Frames(2);
  ExpectSlots({
      {"lamp red", M().trafficPanel.get(), C::LampRed, "Red"},
      {"lamp yellow", M().trafficPanel.get(), C::LampYellow, "Yellow"},
      {"lamp green", M().trafficPanel.get(), C::LampGreen, "Green"},
      {"fine face", M().trafficlights.get(), C::LightFineFace, "Stop"},
      {"bonus face", M().trafficlights.get(), C::LightBonusFace, "Go"},
      {"fine text", M().trafficlights.get(), C::LightFineText, "RedText"},
      {"bonus text", M().trafficlights.get(), C::LightBonusText, "GreenText"},
      {"message text", M().shapPanel.get(), C::MessageText, "LevelText"},
      {"message picture", M().shapPanel.get(), C::MessagePicture, "LevelPicture"},
      {"belt open", M().seatBelt_Btn.get(), C::ToggleOff, "Open"},
      {"belt fastened", M().seatBelt_Btn.get(), C::ToggleOn, "Fastened"},
      {"car-mounted camera", Car(), C::CarMountedCamera, "CarCamera"},
  });
}

}  // namespace
}  // namespace parkade::test
