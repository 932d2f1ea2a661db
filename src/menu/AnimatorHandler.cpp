/*
 * Turns animation events into calls on the parking manager or the menu. The two ride-end handlers
 * share one cached lookup and call the manager by operation name, so this code needs no parking
 * header; the menu handlers use the live menu instance directly. When the manager or menu is
 * absent, that part of the handler does nothing.
 */
#include "menu/AnimatorHandler.h"

#include "core/StoreKeys.h"
#include "core/autoRotate.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Operations.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

namespace {
constexpr const char* kParkingManager = "GameManger";
}  // namespace

Component* AnimatorHandler::ParkingManager() {
  if (!gameManagerIns) gameManagerIns = Operations::FindTarget(kParkingManager);
  return gameManagerIns.get();
}

void AnimatorHandler::Uperleft_fun() {
  if (Component* parking = ParkingManager()) Operations::Call(*parking, "GameManger.LiftRideEnded", {});
}

void AnimatorHandler::SlideAnm_fun() {
  if (Component* parking = ParkingManager()) Operations::Call(*parking, "GameManger.SlideRideEnded", {});
}

void AnimatorHandler::StopOwnAnimator() {
  if (auto* animator = GetComponent<Animator>()) animator->set_enabled(false);
}

void AnimatorHandler::Slider_fun() {
  StopOwnAnimator();
  // The mode id is read when the event fires, so a mode stored while the animation played is the
  // one used.
  if (MenuManger* menu = MenuManger::Instance.get()) menu->Mode_fun(SettingsStore::Current().GetInt(StoreKeys::ModeID));
}

void AnimatorHandler::RateUs_AnmHadler() {
  StopOwnAnimator();
  for (const Ref<GameObject>* tyre : {&tyer1, &tyer2})
    if (GameObject* t = tyre->get())
      if (auto* spin = t->GetComponent<autoRotate>()) spin->set_enabled(false);
}

void AnimatorHandler::SpeedMeter_fun() {
  if (MenuManger* menu = MenuManger::Instance.get()) MenuUi::Show(menu->pages.wellcome_panel);
  // Comes last because this object carries the running component; the welcome panel is already up
  // by then.
  gameObject().SetActive(false);
}

// These strings are the names the handlers are bound under, so renaming a method must leave them
// as they are.
void AnimatorHandler::RegisterOperations() {
  Operations::Register<AnimatorHandler>("Uperleft_fun", &AnimatorHandler::Uperleft_fun);
  Operations::Register<AnimatorHandler>("SlideAnm_fun", &AnimatorHandler::SlideAnm_fun);
  Operations::Register<AnimatorHandler>("Slider_fun", &AnimatorHandler::Slider_fun);
  Operations::Register<AnimatorHandler>("RateUs_AnmHadler", &AnimatorHandler::RateUs_AnmHadler);
  Operations::Register<AnimatorHandler>("SpeedMeter_fun", &AnimatorHandler::SpeedMeter_fun);
}

}  // namespace parkade
