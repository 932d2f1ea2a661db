/*
 * Draws the calendar's state on the day tiles and the status line, and passes a claim on to the
 * calendar. Init copies the day and readiness into currentDay_ and ready_, from which Redraw and
 * RefreshStatus work. Update compares that copy with the calendar once a second and runs Init
 * again when they differ, so a wait that ends while the pop-up is open is noticed.
 */
#include "menu/DailyRewardPopup.h"

#include <cstdio>

#include "core/SoundManager.h"
#include "platform/anim/UiAnimation.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {
void SetChild(Button& tile, int index, bool active) {
  if (Transform* child = tile.transform().GetChild(index)) child->gameObject().SetActive(active);
}
}  // namespace

void DailyRewardPopup::Init(const std::vector<CalendarDay>& days, int currentDay, bool waitingTimeOver) {
  currentDay_ = currentDay;
  ready_ = waitingTimeOver;
  // Each tile shows what the calendar pays on its day.
  for (std::size_t i = 0; i < days.size() && i < dayButtons.size(); ++i)
    if (Button* tile = dayButtons[i].get())
      if (Transform* amount = tile->transform().Find(kAmountPath))
        if (auto* label = amount->gameObject().GetComponent<Text>())
          label->text = days[i].car ? "NEW CAR" : std::to_string(days[i].coins);
  Redraw();
  RefreshStatus();
}

void DailyRewardPopup::Redraw() {
  for (int i = 0; i < static_cast<int>(dayButtons.size()); ++i) {
    Button* tile = dayButtons[i].get();
    if (!tile) continue;
    // Tiles are indexed from 0 and days from 1: tile 0 is day 1.
    const int day = i + 1;
    const bool today = day == currentDay_;
    tile->interactable = today && ready_;
    SetChild(*tile, kTodayChild, today);
    SetChild(*tile, kClaimedChild, day < currentDay_);
    if (auto* pulse = tile->GetComponent<UiAnimation>()) {
      if (tile->interactable) pulse->Play();
      else pulse->Stop();
    }
  }
}

void DailyRewardPopup::Claim_fun(int day) {
  RewardCalendar& calendar = RewardCalendar::Manager();
  // Asks the calendar itself, as the copy shown on the tiles can be up to a second old. A second
  // call for the same day does nothing once the calendar has moved on or is waiting.
  if (day != calendar.currentDay() || !calendar.WaitingTimeOver()) return;
  calendar.Claim();
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PlaySingleSFX(SoundType::Coin_Count);  // the day's coins
  Init(calendar.days(), calendar.currentDay(), calendar.WaitingTimeOver());
}

void DailyRewardPopup::Update() {
  // Starts at 0, so the first update refreshes at once; unscaled time keeps it running while game
  // time is stopped.
  refreshIn_ -= Time::unscaledDeltaTime();
  if (refreshIn_ > 0.0f) return;
  refreshIn_ = 1.0f;
  const RewardCalendar& calendar = RewardCalendar::Manager();
  if (calendar.WaitingTimeOver() != ready_ || calendar.currentDay() != currentDay_)
    Init(calendar.days(), calendar.currentDay(), calendar.WaitingTimeOver());
  else
    RefreshStatus();
}

void DailyRewardPopup::RefreshStatus() {
  if (!statusText) return;
  statusText->text = ready_ ? "Collect the reward of day " + std::to_string(currentDay_)
                            : WaitText(RewardCalendar::Manager().SecondsUntilNextClaim());
}

std::string DailyRewardPopup::WaitText(long long seconds) {
  if (seconds < 0) seconds = 0;
  // Rounded up to whole minutes, so a wait of 1 s reads as 1 minute rather than 0. For 18001 s
  // this gives 301, shown as 5 h 01 min.
  const long long minutes = (seconds + 59) / 60;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Next reward in %lld h %02lld min", minutes / 60, minutes % 60);
  return buffer;
}

}  // namespace parkade
