#pragma once
// DailyRewardPopup: the calendar pop-up of the menu's reward panel — one tile per day of the
// week, opened with the calendar's day list, the day to claim next and whether its waiting
// time is over.
//
//   tile of day d      look                                    press
//   d < today          "claimed" tick (child kClaimedChild)    none (not interactable)
//   d == today, ready  ring (child kTodayChild), pulsing       claims the day, then pays it
//   d == today, wait   ring                                    none
//   d > today          plain                                   none
//
// A tile's button calls, in order, "DailyRewardPopup.Claim_fun(d)" and the day's payout set
// with the scene ("MenuManger.Coin_fun(amount)", or "MenuManger.RewaedCar_fun" on the car
// day). Only the claimable tile takes presses, so a day is paid once and only when the
// calendar moves on. While the wait runs the status line counts down to the next claim.
#include <string>
#include <vector>

#include "platform/calendar/CalendarDay.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Button;
class Text;

class DailyRewardPopup : public Behaviour {
  PARKADE_COMPONENT(DailyRewardPopup)
 public:
  static constexpr int kTodayChild = 2;
  static constexpr int kClaimedChild = 3;
  static constexpr const char* kAmountPath = "Reward/Amount";  // the label of what a day pays

  std::vector<Ref<Button>> dayButtons;  // by day, 1 first
  Ref<Text> statusText;

  void Init(const std::vector<CalendarDay>& days, int currentDay, bool waitingTimeOver);
  // Claims day `day` from the calendar when it is the claimable one.
  void Claim_fun(int day);
  void Update() override;

  int shownDay() const { return currentDay_; }
  bool shownReady() const { return ready_; }

  // "Come back in 5 h 03 min" style text for a wait in seconds.
  static std::string WaitText(long long seconds);

 private:
  void Redraw();
  void RefreshStatus();

  int currentDay_ = 1;
  bool ready_ = false;
  float refreshIn_ = 0.0f;
};

}  // namespace parkade
