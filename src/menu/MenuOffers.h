#pragma once
// MenuOffers: the smaller things around the garage and the mode page — the settings pages, the
// privacy prompt of the first run, the engine-start intro and the welcome panel, the
// daily-reward calendar and its car, coin rewards, and the car-for-two-videos special offer.
//
// Welcome sequence:
//   first start        privacy prompt shown, intro hidden
//   Accept_fun         "PRIVACY" = "Yes", intro shown, "reward_panel" = 1
//   SpeedMeter_fun     intro animation and engine sound; its end shows the welcome panel;
//                      4 s later HideWellCome_panel hides it and starts the menu music, and
//                      the first time after the prompt ("reward_panel" 1 -> 2) the calendar
//                      opens 1 s after that
//   CloseWellCome_panel the welcome card's button: the same at once, the pending call dropped
//   later starts       the intro shows when the menu was the last scene left ("SpeedMeter" 1)
//
// Special offer (car index 8 for two rewarded videos): "SpecialOffer" counts the videos; at 2
// the car unlocks, the panel closes and the special button only plays its sound from then on.
// Buying car 8 or reaching its unlock level sets the count back to 0.
//
// Calendar car reward: "REWARD" counts the claims; the first unlocks car index 1 and leaves
// the reward panel open, every later one only closes the panel.
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class DailyRewardPopup;
class MenuManger;

class MenuOffers {
 public:
  static constexpr int kCalendarCar = 1;
  static constexpr int kSpecialOfferCar = 8;
  static constexpr int kSpecialOfferVideos = 2;
  static constexpr int kVideoCoins = 1000;
  static constexpr float kWelcomeSeconds = 4.0f;
  static constexpr float kCalendarDelay = 1.0f;

  Ref<GameObject> RewardPanel;   // holds the calendar pop-up
  Ref<DailyRewardPopup> CP;      // the calendar pop-up
  Ref<GameObject> SpecialOffer;  // the special-offer panel
  Ref<GameObject> SpecialBtn;    // opens it; its animator draws the eye

  void Setting_fun(MenuManger& menu);
  void Setting_fun2(MenuManger& menu);
  void Accept_fun(MenuManger& menu);
  void SpeedMeter_fun(MenuManger& menu);
  void HideWellCome_panel(MenuManger& menu);
  void CloseWellCome_panel(MenuManger& menu);
  void btnDailyRewards(MenuManger& menu);
  void HideRewardPanel_fun();
  void RewaedCar_fun(MenuManger& menu);
  void Coin_fun(MenuManger& menu, int coin);
  void Coin_fun2(MenuManger& menu);
  void SpecialOffer_fun(MenuManger& menu);
  void HideSpecialOffer_fun();
  void SpecialOfferCarUnlock_fun(MenuManger& menu);

 private:
  void OpenSettings(MenuManger& menu, int backState);
};

}  // namespace parkade
