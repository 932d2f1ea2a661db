/*
 * Browses the garage's cars, shows each as locked or unlocked, and sells them for coins.
 * currentCarID is the car on view, which the look code also reads through the menu; the stored
 * CarON is the last unlocked car viewed. Browsing and buying both end in CarLock_fun, which reads
 * the unlock state from the store and picks the buttons, so the store must be up to date before it
 * runs. Passed levels can unlock cars as well, without payment.
 */
#include "menu/Garage.h"

#include <array>
#include <string>

#include "core/StoreKeys.h"
#include "menu/CoinBalance.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/anim/UiAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {
using Field = int Garage::*;
// Car indices start at 0 and field names at 1, so index 3 reads car4UnlockLevel. Entry 0 is null
// because the first car has no level or price; Lockable() must be tested before an entry is used.
constexpr std::array<Field, Garage::kCarCount> kLevelField = {
    nullptr, &Garage::car2UnlockLevel, &Garage::car3UnlockLevel, &Garage::car4UnlockLevel,
    &Garage::car5UnlockLevel, &Garage::car6UnlockLevel, &Garage::car7UnlockLevel,
    &Garage::car8UnlockLevel, &Garage::car9UnlockLevel, &Garage::car10UnlockLevel};
constexpr std::array<Field, Garage::kCarCount> kPriceField = {
    nullptr, &Garage::car2UnlockPrice, &Garage::car3UnlockPrice, &Garage::car4UnlockPrice,
    &Garage::car5UnlockPrice, &Garage::car6UnlockPrice, &Garage::car7UnlockPrice,
    &Garage::car8UnlockPrice, &Garage::car9UnlockPrice, &Garage::car10UnlockPrice};

// Unlocking this car, by coins or by level, also sets the stored special offer to 0.
constexpr int kSpecialOfferCar = 8;

bool Lockable(int car) { return car >= 1 && car < Garage::kCarCount; }

// One beat of the pulse loop, then the arrow rests again.
Routine StopPulseAfterABeat(Ref<UiAnimation> pulse) {
  if (!pulse) co_return;
  // Real time, so the pulse also ends while game time is stopped. The Ref is tested again
  // afterwards because the arrow may be gone.
  co_await WaitRealtime(pulse->period);
  if (UiAnimation* p = pulse.get()) p->Stop();
}

// The arrow just pressed pulses, whichever of the two it was.
void PulsePressedArrow(MenuManger& menu) {
  GameObject* pressed = EventSystem::currentSelectedGameObject();
  auto* pulse = pressed ? pressed->GetComponent<UiAnimation>() : nullptr;
  if (!pulse) return;
  pulse->Play();
  menu.StartCoroutine(StopPulseAfterABeat(pulse));
}
}  // namespace

int Garage::UnlockLevel(int car) const { return Lockable(car) ? this->*kLevelField[car] : 0; }

int Garage::UnlockPrice(int car) const { return Lockable(car) ? this->*kPriceField[car] : 0; }

bool Garage::IsUnlocked(int car) {
  // The first car is free without a store entry, so there is always one car to select.
  if (car == 0) return true;
  return Lockable(car) && SettingsStore::Current().GetInt(StoreKeys::CarUnlock(car)) == kUnlocked;
}

void Garage::ShowStoredCar() {
  const int stored = SettingsStore::Current().GetInt(StoreKeys::CarON);
  // A stored index outside the range falls back to the first car.
  currentCarID = stored >= 0 && stored < kCarCount ? stored : 0;
  for (int car = 0; car < static_cast<int>(TotalCars.size()); ++car) MenuUi::SetActive(TotalCars[car], car == currentCarID);
}

void Garage::CarLock_fun() {
  if (IsUnlocked(currentCarID)) {
    ShowUnlockedView();
    // Stored only for an unlocked car: stepping from car 2, unlocked, to car 3, locked, leaves 2
    // as the stored choice.
    SettingsStore::Current().SetInt(StoreKeys::CarON, currentCarID);
  } else if (Lockable(currentCarID)) {
    ShowLockedView(currentCarID);
  }
}

void Garage::ShowUnlockedView() {
  MenuUi::Hide(CarLockImage);
  MenuUi::Show(CarSelectButton);
  MenuUi::Hide(CarButtonUnlock);
  MenuUi::Hide(CarUnlockInfo);
}

void Garage::ShowLockedView(int car) {
  MenuUi::SetText(CarUnlockLevelInfoText.get(), "Unlock car after " + std::to_string(UnlockLevel(car)) + " level");
  MenuUi::Hide(CarSelectButton);
  // The padlock comes back for every locked car: a locked car never looks like a free one.
  MenuUi::Show(CarLockImage);
  MenuUi::Show(CarButtonUnlock);
  MenuUi::Show(CarUnlockInfo);
  MenuUi::SetText(MenuUi::LabelOf(CarUnlockCoinText), std::to_string(UnlockPrice(car)) + " Coins");
}

void Garage::Grage_fun(MenuManger& menu) {
  MenuPages& p = menu.pages;
  MenuUi::Hide(p.grageButtonItems);
  MenuUi::Show(p.grageSelectionItems);
  MenuUi::Hide(p.DailyRewardBtn);
  MenuUi::Hide(p.WatchVideoBtn);
  MenuUi::Show(p.carModel);
  menu.SetCameraOrbit(true);
  MenuUi::Show(p.SettingTop);
  MenuUi::Show(p.TopBack);
  CarLock_fun();
  MenuUi::Hide(p.settingBtn1);
  MenuUi::Show(p.settingBtn2);
  menu.nav.CountBack = MenuNavigation::kGarage;
}

void Garage::Next_fun(MenuManger& menu) {
  const int next = currentCarID + 1;
  Browse(menu, next >= static_cast<int>(TotalCars.size()) ? 0 : next);
}

void Garage::Pre_fun(MenuManger& menu) {
  const int previous = currentCarID - 1;
  Browse(menu, previous < 0 ? kCarCount - 1 : previous);
}

void Garage::Browse(MenuManger& menu, int car) {
  // The car being left gets its stored look back: a finish or rim tried on it must not stay
  // on its material, which the driving scenes use as it is.
  menu.look.GetCarColors(menu);
  menu.look.GetCarRims(menu);
  // Changed only after the two redraws above, which work on the current car; earlier, they would
  // restore the new car and leave the tried-on look on the old one.
  currentCarID = car;
  ShowOnly(car);
  PulsePressedArrow(menu);
  // From here the redraws inside the hide calls act on the new car and put its stored finish and
  // rim on its materials.
  menu.look.HideColorPopUP_fun(menu);
  menu.look.HideSkinsPopUp_fun(menu);
  menu.look.HideRimsPopUp_fun(menu);
  CarLock_fun();
}

void Garage::ShowOnly(int car) {
  // Everything is hidden first, so an index out of range or an empty entry leaves no car showing.
  for (const Ref<GameObject>& model : TotalCars) MenuUi::Hide(model);
  if (car < 0 || car >= static_cast<int>(TotalCars.size())) return;
  GameObject* model = TotalCars[car].get();
  if (!model) return;
  // A car without an entry in the position list is shown where it stands.
  if (car < static_cast<int>(VehiclePostion.size())) {
    model->transform().set_position(VehiclePostion[car].position);
    model->transform().set_rotation(VehiclePostion[car].rotation);
  }
  model->SetActive(true);
}

void Garage::btnUnlockCar(MenuManger& menu) {
  const int car = currentCarID;
  if (!Lockable(car)) {
    CarLock_fun();
    return;
  }
  const int price = UnlockPrice(car);
  // A balance equal to the price is enough. When it falls short the panel opens and neither coins
  // nor unlock state change.
  if (!CoinBalance::CanAfford(price)) {
    MenuUi::Show(lockCarPanel);
    CarLock_fun();
    return;
  }
  SettingsStore& store = SettingsStore::Current();
  // Stored before the closing CarLock_fun, which then finds the car unlocked, swaps the buttons
  // and stores it as the chosen car.
  store.SetInt(StoreKeys::CarUnlock(car), kUnlocked);
  if (car == kSpecialOfferCar) store.SetInt(StoreKeys::SpecialOffer, 0);
  menu.ShowCoins(CoinBalance::Add(-price));
  menu.PlaySound(SoundType::CurrencyItemPurchase);
  AnnounceUnlock(menu);
  CarLock_fun();
}

void Garage::AnnounceUnlock(MenuManger& menu) {
  MenuUi::Show(UnloclkDialogBox);
  // The dialog is hidden by a delayed call made by name, so a rename has to reach this string too.
  menu.Invoke("unlockCarDilog_fun", kDialogSeconds);
}

void Garage::unlockCarDilog_fun() { MenuUi::Hide(UnloclkDialogBox); }

void Garage::ApplyPassLevelUnlocks() const {
  SettingsStore& store = SettingsStore::Current();
  const int passed = store.GetInt(StoreKeys::PassLevel);
  for (int car = 1; car < kCarCount; ++car) {
    // Reaching the level is enough: a car with unlock level 10 opens at 10 passed. Cars below
    // their level are skipped, not locked again, so one bought with coins stays unlocked.
    if (passed < UnlockLevel(car)) continue;
    store.SetInt(StoreKeys::CarUnlock(car), kUnlocked);
    if (car == kSpecialOfferCar) store.SetInt(StoreKeys::SpecialOffer, 0);
  }
}

}  // namespace parkade
