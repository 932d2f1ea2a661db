#pragma once
// A whole headless game booted straight into "CustomScene" with the car the menu would have
// stored, and the player's hands: taps on the builder's buttons through the UI's event
// handling (so a tapped piece button is the selected control, as the lock-outs need).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "custom/CustomManger.h"
#include "parking/PlayerController.h"
#include "platform/device/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "support/DrivingFixture.h"

namespace parkade::test {

class CustomFixture : public DrivingFixture<CustomManger> {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CustomFixture() : DrivingFixture(kFrame) {}

  void Boot(int car = 0, const std::function<void(SettingsStore&)>& before = {}) {
    NewSession().store().SetInt(StoreKeys::CarON, car);
    session_->store().SetInt(StoreKeys::LoadScene, 3);
    if (before) before(session_->store());
    session_->Boot(3);
    Frames(2);
  }

  GameObject* Piece(int n) {
    Transform* t = M().customDesignGrid->transform().Find(n == 10 ? "Finish" : "Piece" + std::to_string(n));
    return t ? &t->gameObject() : nullptr;
  }
  static bool Clickable(GameObject* g) {
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->interactable && g->activeInHierarchy();
  }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

  // A tap at the control's centre; it must reach the control itself.
  void Tap(GameObject* g) {
    ASSERT_TRUE(g && g->activeInHierarchy()) << "cannot tap " << (g ? g->name() : "nothing");
    const glm::vec2 at = g->GetComponent<RectTransform>()->windowCenter();
    GameObject* hit = UiSystem::Find()->LayoutNow().Raycast(at);
    ASSERT_TRUE(hit) << "nothing takes presses at " << g->name();
    ASSERT_EQ(PointerDispatch::PressTarget(hit), g) << g->name() << " is covered by " << hit->name();
    Input::SetPointer(at, true);
    Frames(1);
    Input::SetPointer(at, false);
    Frames(1);
  }
  void TapPiece(int n) { Tap(Piece(n)); }

  // Lays `pieces` and, with fewer than three, asks for the finish.
  void Lay(const std::vector<int>& pieces) {
    for (int n : pieces) TapPiece(n);
    if (pieces.size() < 3) TapPiece(10);
  }
  // Until the car stands on the course and takes input.
  bool UntilDriving() {
    return RunUntil([&] {
      VehicleController* c = M().playerCarController.get();
      return M().isComplete && c && c->acceptsInput() && Shown(M().ControlPanel);
    });
  }

  // The car starts touching `other`, then the manager's read of the step's contacts.
  void Touch(GameObject& other) {
    Collide(other);
    M().LateFixedUpdate();
  }
  GameObject* Probe(const std::string& tag) { return Tagged(tag, "Probe", {150.0f, 0.0f, 150.0f}); }
};

}  // namespace parkade::test
