/*
 * Runs the settings pages, the welcome sequence, the reward calendar, coin gifts and the car
 * offer. Counts and stages are kept in the SettingsStore instead of in members, so they carry on
 * after a restart. The welcome chain goes from Accept_fun through SpeedMeter_fun to
 * HideWellCome_panel, which is reached by a delayed call or straight from the card's button. The
 * two car rewards store the unlock first and then have the garage redraw its lock and announce the
 * car.
 */
#include "menu/MenuOffers.h"

#include <string>

#include "core/AdsManager.h"
#include "core/StoreKeys.h"
#include "menu/CoinBalance.h"
#include "menu/DailyRewardPopup.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {
constexpr int kRewardPanelArmed = 1;   // "reward_panel" after the prompt was accepted
constexpr int kRewardPanelShown = 2;   // ... once the calendar opened by itself
}  // namespace

// --- Settings ---------------------------------------------------------------------------

void MenuOffers::OpenSettings(MenuManger& menu, int backState) {
  // Both settings entries share this page and differ only in the back state, which decides where
  // TopBack_fun leads. The coin button switched off here is enabled again by the back cases that
  // return to the main menu page.
  MenuPages& p = menu.pages;
  MenuUi::Show(p.SettingPanel);
  MenuUi::Hide(p.MainMenuPanel);
  MenuUi::Show(p.SettingTop);
  MenuUi::Show(p.TopBack);
  MenuUi::EnableButton(p.Coinbtn, false);
  menu.nav.CountBack = backState;
}

void MenuOffers::Setting_fun(MenuManger& menu) { OpenSettings(menu, MenuNavigation::kSettingsFromMenu); }

void MenuOffers::Setting_fun2(MenuManger& menu) {
  // The current state has to be saved first, because OpenSettings overwrites CountBack. From the
  // mode page this records 3 before CountBack becomes 10.
  menu.nav.OpenedSettingsFrom(menu.nav.CountBack);
  OpenSettings(menu, MenuNavigation::kSettingsFromInnerPage);
}

// --- Privacy and the engine-start intro -------------------------------------------------

void MenuOffers::Accept_fun(MenuManger& menu) {
  SettingsStore& store = SettingsStore::Current();
  // Once this key exists, Start skips the prompt and FirstRun, and it loads the banner on its own.
  store.SetString(StoreKeys::PRIVACY, "Yes");
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShawBanner();
  MenuUi::Hide(menu.pages.PrivacyPanel);
  MenuUi::Show(menu.pages.speedMeter);
  // Arms the calendar to open by itself after the next welcome card.
  store.SetInt(StoreKeys::reward_panel, kRewardPanelArmed);
}

void MenuOffers::SpeedMeter_fun(MenuManger& menu) {
  MenuUi::EnableAnimator(menu.pages.speedMeter, true);
  menu.PlaySound(SoundType::EngineClip);
  // The intro starts once: the button that was pressed takes no second press.
  if (GameObject* pressed = EventSystem::currentSelectedGameObject())
    if (auto* button = pressed->GetComponent<Button>()) button->interactable = false;
  MenuUi::Hide(menu.pages.hand);
  // The four seconds count from this press, not from the end of the intro animation, so a longer
  // animation needs a larger kWelcomeSeconds.
  menu.Invoke("HideWellCome_panel", kWelcomeSeconds);
}

void MenuOffers::HideWellCome_panel(MenuManger& menu) {
  MenuUi::Hide(menu.pages.wellcome_panel);
  menu.PlayMusic(SoundType::MenuMusic);
  SettingsStore& store = SettingsStore::Current();
  // Only the armed value 1 passes. Storing 2 straight away means later welcome cards start the
  // music without opening the calendar.
  if (store.GetInt(StoreKeys::reward_panel) == kRewardPanelArmed) {
    menu.Invoke("btnDailyRewards", kCalendarDelay);
    store.SetInt(StoreKeys::reward_panel, kRewardPanelShown);
  }
}

// The player need not wait for the card to go by itself; the delayed call must not run a
// second time after the button did its work.
void MenuOffers::CloseWellCome_panel(MenuManger& menu) {
  menu.CancelInvoke("HideWellCome_panel");
  HideWellCome_panel(menu);
}

// --- Daily rewards ----------------------------------------------------------------------

void MenuOffers::btnDailyRewards(MenuManger& /*menu*/) {
  RewardCalendar& calendar = RewardCalendar::Manager();
  // The pop-up gets its days before the panel is shown, so it does not appear with old contents.
  // Without a pop-up the panel and the calendar still open.
  if (DailyRewardPopup* popup = CP.get()) popup->Init(calendar.days(), calendar.currentDay(), calendar.WaitingTimeOver());
  MenuUi::Show(RewardPanel);
  calendar.Open();
}

void MenuOffers::HideRewardPanel_fun() {
  MenuUi::Hide(RewardPanel);
  RewardCalendar::Manager().Close();
}

void MenuOffers::RewaedCar_fun(MenuManger& menu) {
  SettingsStore& store = SettingsStore::Current();
  // The count is raised before the test, so the first claim takes it from 0 to 1 and unlocks the
  // car. The second makes it 2 and just closes the panel.
  store.AddInt(StoreKeys::REWARD, 1);
  if (store.GetInt(StoreKeys::REWARD) == 1) {
    store.SetInt(StoreKeys::CarUnlock(kCalendarCar), Garage::kUnlocked);
    // Redrawn after the unlock is stored, so the lock display can reflect it.
    menu.garage.CarLock_fun();
    menu.garage.AnnounceUnlock(menu);
    return;
  }
  HideRewardPanel_fun();
}

// --- Coins ------------------------------------------------------------------------------

void MenuOffers::Coin_fun(MenuManger& menu, int coin) { menu.ShowCoins(CoinBalance::Add(coin)); }

// Going through Coin_fun adds the 1000 coins to the balance and updates the display in one step.
void MenuOffers::Coin_fun2(MenuManger& menu) { Coin_fun(menu, kVideoCoins); }

// --- Special offer ----------------------------------------------------------------------

void MenuOffers::SpecialOffer_fun(MenuManger& menu) {
  menu.PlaySound(SoundType::StoreSound);
  // The sound comes before this test, so the button is still heard once the offer has been used
  // up.
  if (SettingsStore::Current().GetInt(StoreKeys::SpecialOffer) == kSpecialOfferVideos) return;
  MenuUi::Show(SpecialOffer);
  // The button's animator rests while the panel is open; HideSpecialOffer_fun starts it again.
  MenuUi::EnableAnimator(SpecialBtn, false);
}

void MenuOffers::HideSpecialOffer_fun() {
  MenuUi::Hide(SpecialOffer);
  MenuUi::EnableAnimator(SpecialBtn, true);
}

void MenuOffers::SpecialOfferCarUnlock_fun(MenuManger& menu) {
  SettingsStore& store = SettingsStore::Current();
  // Saturating addition keeps the counter at the top of the int range instead of overflowing,
  // which is undefined for signed values in C++.
  const int watched = SaturatingAdd(store.GetInt(StoreKeys::SpecialOffer), 1);
  store.SetInt(StoreKeys::SpecialOffer, watched);
  MenuUi::SetText(menu.pages.SpecialTxt.get(), std::to_string(watched));
  // The unlock happens exactly when the count reaches 2: from 0 the first video gives 1 and
  // returns, the second gives 2 and goes on. A count already past 2 returns here too, after its
  // new value has been stored and shown.
  if (watched != kSpecialOfferVideos) return;
  store.SetInt(StoreKeys::CarUnlock(kSpecialOfferCar), Garage::kUnlocked);
  store.SetInt(StoreKeys::SpecialOffer, kSpecialOfferVideos);
  MenuUi::SetText(menu.pages.SpecialTxt.get(), std::to_string(kSpecialOfferVideos));
  menu.garage.CarLock_fun();
  HideSpecialOffer_fun();
  menu.garage.AnnounceUnlock(menu);
}

}  // namespace parkade
