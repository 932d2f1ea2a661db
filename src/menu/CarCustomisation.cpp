/*
 * Opens the paint, skin and rim panels, redraws their buttons from the settings store, and puts
 * finishes and rims on the car's materials. A choice goes to setCarColor or setCarRims, which
 * either stores an unlocked id or opens an unlock pop-up and previews it; the unlock methods
 * record the purchase and run the same setter again. The redraws copy the store to buttons and
 * materials, so a change must be stored before a redraw. tmpColorID and tmpRimsID carry the last
 * chosen id between these steps.
 */
#include "menu/CarCustomisation.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "menu/CoinBalance.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"

namespace parkade {

namespace {
constexpr int kPaintMarker = 2;  // child index of the selection marker on a paint button
constexpr int kSkinMarker = 0;   // ... on a skin button
constexpr int kRimMarker = 1;    // ... on a rim button
constexpr const char* kLock = "Lock";
constexpr int kBodyPanelColours = 1;
constexpr int kBodyPanelSkins = 2;

// The entry at `index`, or nullptr past either end.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// A tile without a child named "Selected" counts as not worn.
bool Worn(const Button& tile) {
  const Transform* marker = tile.transform().Find("Selected");
  return marker && marker->gameObject().activeSelf();
}

// A keyboard or controller player lands in the panel just opened, on the look the car wears
// (else on its first tile); the focus goes back to the panel's button when it closes.
void FocusInto(const Ref<GameObject>& panel) {
  UiFocus* focus = UiFocus::Current();
  if (!focus || !panel) return;
  const std::vector<Button*> tiles = panel->GetComponentsInChildren<Button>(false);
  if (tiles.empty()) return;
  const auto worn = std::find_if(tiles.begin(), tiles.end(), [](const Button* b) { return Worn(*b); });
  focus->Request(&(worn != tiles.end() ? *worn : tiles.front())->gameObject());
}
}  // namespace

bool CarCustomisation::UsesSecondTextureSet(int car) {
  // Cars 4, 6, 7, 8 and 9 wear the second set; 0, 1, 2, 3 and 5 the first. The pattern
  // repeats for 10..19; above that no texture applies.
  static constexpr bool kSecond[10] = {false, false, false, false, true, false, true, true, true, true};
  // The range test comes first, so the remainder is never negative. Car 14 gives entry 4, true;
  // car 20 fails the range and gives false.
  return car >= 0 && car < 20 && kSecond[car % 10];
}

bool CarCustomisation::IsColourUnlocked(int colourId, int car) {
  // Only the exact marker value counts: a stored 1 is as locked as a 0. The key holds both ids, so
  // a finish unlocked on one car stays locked on the others.
  return SettingsStore::Current().GetInt(StoreKeys::Color(colourId, car)) == kColourUnlocked;
}

bool CarCustomisation::IsRimUnlocked(int rimId, int car) {
  return SettingsStore::Current().GetInt(StoreKeys::Rims(rimId, car)) == kRimUnlocked;
}

void CarCustomisation::PutFinish(int car, int colourId) const {
  if (car < 0 || car >= 20) return;
  const auto& textures = UsesSecondTextureSet(car) ? CarTextures2 : CarTextures1;
  const std::shared_ptr<Texture>* texture = At(textures, colourId);
  const MaterialRef* material = At(CarsMat, car);
  // All checks stand before the first write, so the material gets both the texture and the white
  // colour or neither.
  if (!texture || !*texture || !material || !*material) return;
  (*material)->mainTexture = *texture;
  (*material)->color = glm::vec4(1.0f);  // the finish carries its own colour
}

void CarCustomisation::PutRim(int car, int rimId) const {
  // The limit is 10 here against 20 for finishes: cars 10 to 19 can take a finish but no rim.
  if (car < 0 || car >= 10) return;
  const std::shared_ptr<Texture>* texture = At(RimsTexture, rimId);
  const MaterialRef* material = At(carsRimsMat, car);
  if (!texture || !*texture || !material || !*material) return;
  (*material)->mainTexture = *texture;
  (*material)->color = glm::vec4(1.0f);
}

// --- Panels -----------------------------------------------------------------------------

void CarCustomisation::OpenPanel(MenuManger& menu, const Ref<GameObject>& panel, int backState) {
  // The panel is recognised by its address, so callers must pass one of the three members itself.
  // A copy of the Ref would match none and leave all three closed.
  for (const Ref<GameObject>* p : {&ColorVehicles, &SkinsVehicles, &RimsVehicles}) MenuUi::SetActive(*p, p == &panel);
  MenuUi::Show(menu.pages.TopBack);
  MenuUi::Hide(UnlockColorPopUp);
  MenuUi::Hide(UnlockSkinPopUp);
  MenuUi::Hide(UnLockRimsPopUp);
  MenuUi::EnableButton(menu.pages.settingBtn2, false);
  menu.nav.CountBack = backState;
}

void CarCustomisation::Color_fun(MenuManger& menu) {
  OpenPanel(menu, ColorVehicles, MenuNavigation::kColourPanel);
  SettingsStore::Current().SetInt(StoreKeys::body_Color, kBodyPanelColours);
  GetCarColors(menu);
  // After the redraw, because the focus is chosen by the tiles' markers.
  FocusInto(ColorVehicles);
}

void CarCustomisation::Skin_fun(MenuManger& menu) {
  OpenPanel(menu, SkinsVehicles, MenuNavigation::kSkinPanel);
  SettingsStore::Current().SetInt(StoreKeys::body_Color, kBodyPanelSkins);
  GetCarColors(menu);
  FocusInto(SkinsVehicles);
}

void CarCustomisation::Rims_fun(MenuManger& menu) {
  OpenPanel(menu, RimsVehicles, MenuNavigation::kRimPanel);
  FocusInto(RimsVehicles);
}

// --- Redraw -----------------------------------------------------------------------------

void CarCustomisation::GetCarColors(MenuManger& menu) {
  const int car = menu.garage.currentCar();
  // Both ranges are compared with the same stored id, so at most one of the twenty buttons ends up
  // marked. Going from paint 3 to skin 12, the first call clears the marker on 3 and the second
  // sets it on 12.
  RedrawFinishes(car, 0, kFirstSkin - 1, kPaintMarker);
  RedrawFinishes(car, kFirstSkin, kFinishes - 1, kSkinMarker);
}

void CarCustomisation::RedrawFinishes(int car, int first, int last, int markerChild) {
  for (int c = first; c <= last; ++c)
    if (const Ref<GameObject>* button = At(Colorsbtn_, c)) MenuUi::SetChildActive(*button, markerChild, false);
  const int selected = SettingsStore::Current().GetInt(StoreKeys::ColorNO(car));
  for (int c = first; c <= last; ++c) {
    const Ref<GameObject>* button = At(Colorsbtn_, c);
    if (!button) continue;
    const bool unlocked = IsColourUnlocked(c, car);
    MenuUi::SetChildActive(*button, kLock, !unlocked);
    // The stored choice counts only while it is unlocked. Otherwise no button is marked and the
    // material keeps what it has.
    if (unlocked && selected == c) {
      MenuUi::SetChildActive(*button, markerChild, true);
      PutFinish(car, c);
    }
  }
}

void CarCustomisation::GetCarRims(MenuManger& menu) {
  const int car = menu.garage.currentCar();
  for (const Ref<GameObject>& button : Rimsbtn_) MenuUi::SetChildActive(button, kRimMarker, false);
  const int selected = SettingsStore::Current().GetInt(StoreKeys::RimsNo(car));
  for (int r = 0; r < kRims; ++r) {
    const Ref<GameObject>* button = At(Rimsbtn_, r);
    const bool unlocked = IsRimUnlocked(r, car);
    if (button) MenuUi::SetChildActive(*button, kLock, !unlocked);
    // The rim goes on even when its button is absent; only the marker and padlock depend on the
    // button.
    if (unlocked && selected == r) {
      if (button) MenuUi::SetChildActive(*button, kRimMarker, true);
      PutRim(car, r);
    }
  }
}

// --- Choosing ---------------------------------------------------------------------------

void CarCustomisation::setCarColor(MenuManger& menu, int myColorID) {
  const int car = menu.garage.currentCar();
  // Set before the branch, since the delayed preview and the unlock methods read it after this
  // call has returned.
  tmpColorID = myColorID;
  if (IsColourUnlocked(myColorID, car)) {
    PutFinish(car, myColorID);
    // Stored before the pop-up is hidden: hiding redraws from the store, which would put the
    // previous finish back on the material.
    SettingsStore::Current().SetInt(StoreKeys::ColorNO(car), myColorID);
    HideColorPopUP_fun(menu);
  } else {
    MenuUi::Show(myColorID < kFirstSkin ? UnlockColorPopUp : UnlockSkinPopUp);
    SetGarageButtonsLive(menu, false);
    // The delay makes the preview land after the redraw at the end of this method, which would
    // otherwise cover it. The coroutine runs on the menu because this class is not a Behaviour.
    menu.StartCoroutine(ChangeSColor(&menu));
  }
  GetCarColors(menu);
}

void CarCustomisation::setCarRims(MenuManger& menu, int myRimsID) {
  const int car = menu.garage.currentCar();
  tmpRimsID = myRimsID;
  if (IsRimUnlocked(myRimsID, car)) {
    PutRim(car, myRimsID);
    // Stored first for the same reason as a finish: HideRimsPopUp_fun redraws from the store.
    SettingsStore::Current().SetInt(StoreKeys::RimsNo(car), myRimsID);
    HideRimsPopUp_fun(menu);
  } else {
    MenuUi::Show(UnLockRimsPopUp);
    SetGarageButtonsLive(menu, false);
    menu.StartCoroutine(ChangeRims(&menu));
  }
  GetCarRims(menu);
}

Routine CarCustomisation::ChangeSColor(Ref<MenuManger> menu) {
  co_await Wait(kPreviewDelay);
  // Car and id are read after the wait, and through the Ref, as the menu may be gone by then.
  // Choosing locked finish 12 and then 14 within 0.1 s makes both coroutines put on 14.
  if (MenuManger* m = menu.get()) m->look.PutFinish(m->garage.currentCar(), m->look.tmpColorID);
}

Routine CarCustomisation::ChangeRims(Ref<MenuManger> menu) {
  co_await Wait(kPreviewDelay);
  if (MenuManger* m = menu.get()) m->look.PutRim(m->garage.currentCar(), m->look.tmpRimsID);
}

// --- Unlocking --------------------------------------------------------------------------

void CarCustomisation::unlockColor(MenuManger& menu) {
  // The unlock must be written before setCarColor runs, which tests it; without it the pop-up
  // would open again instead of the finish being selected.
  SettingsStore::Current().SetInt(StoreKeys::Color(tmpColorID, menu.garage.currentCar()), kColourUnlocked);
  MenuUi::Hide(UnlockColorPopUp);
  SetGarageButtonsLive(menu, true);
  setCarColor(menu, tmpColorID);
}

// A bought skin goes on the car at once, as a bought paint does.
void CarCustomisation::unlockSkin(MenuManger& menu) {
  SettingsStore::Current().SetInt(StoreKeys::Color(tmpColorID, menu.garage.currentCar()), kColourUnlocked);
  MenuUi::Hide(UnlockSkinPopUp);
  SetGarageButtonsLive(menu, true);
  setCarColor(menu, tmpColorID);
}

void CarCustomisation::unlockRims(MenuManger& menu) {
  // Written before setCarRims for the same reason: it takes the unlocked branch only when it finds
  // this value.
  SettingsStore::Current().SetInt(StoreKeys::Rims(tmpRimsID, menu.garage.currentCar()), kRimUnlocked);
  MenuUi::Hide(UnLockRimsPopUp);
  GetCarRims(menu);
  SetGarageButtonsLive(menu, true);
  setCarRims(menu, tmpRimsID);
}

void CarCustomisation::btnUnlockColorCoins(MenuManger& menu) {
  // A balance of exactly 500 is enough and ends at 0; 499 returns before anything is unlocked or
  // paid.
  if (!CoinBalance::CanAfford(kItemPrice)) return;
  unlockColor(menu);
  // Add returns the new balance, so the display is given the number just stored.
  menu.ShowCoins(CoinBalance::Add(-kItemPrice));
  menu.PlaySound(SoundType::CurrencyItemPurchase);
}

void CarCustomisation::btnUnlockSkinCoins(MenuManger& menu) {
  if (!CoinBalance::CanAfford(kItemPrice)) return;
  unlockSkin(menu);
  menu.ShowCoins(CoinBalance::Add(-kItemPrice));
  menu.PlaySound(SoundType::CurrencyItemPurchase);
  // As after a video: the skin's button loses its padlock and the garage comes back to life.
  HideSkinsPopUp_fun(menu);
}

void CarCustomisation::btnUnlockRimsCoins(MenuManger& menu) {
  if (!CoinBalance::CanAfford(kItemPrice)) return;
  unlockRims(menu);
  menu.ShowCoins(CoinBalance::Add(-kItemPrice));
  menu.PlaySound(SoundType::CurrencyItemPurchase);
}

// --- Closing ----------------------------------------------------------------------------

void CarCustomisation::HideColorPopUP_fun(MenuManger& menu) {
  // Both pop-ups are hidden because setCarColor ends here for paints and skins alike.
  MenuUi::Hide(UnlockColorPopUp);
  MenuUi::Hide(UnlockSkinPopUp);
  // Ends a preview that is showing, by putting the stored finish back on the material.
  GetCarColors(menu);
  SetGarageButtonsLive(menu, true);
}

void CarCustomisation::HideSkinsPopUp_fun(MenuManger& menu) {
  MenuUi::Hide(UnlockColorPopUp);
  // The skin pop-up's own close control comes here, so it closes the skin pop-up as well.
  MenuUi::Hide(UnlockSkinPopUp);
  SettingsStore::Current().SetInt(StoreKeys::body_Color, kBodyPanelSkins);
  GetCarColors(menu);
  SetGarageButtonsLive(menu, true);
}

void CarCustomisation::HideRimsPopUp_fun(MenuManger& menu) {
  MenuUi::Hide(UnLockRimsPopUp);
  SetGarageButtonsLive(menu, true);
  GetCarRims(menu);
}

// The garage's select and buy buttons are switched off while an unlock pop-up is open, so each
// path that closes a pop-up has to call this with true.
void CarCustomisation::SetGarageButtonsLive(MenuManger& menu, bool live) {
  MenuUi::SetButtonLive(menu.garage.CarSelectButton, live);
  MenuUi::SetButtonLive(menu.garage.CarButtonUnlock, live);
}

}  // namespace parkade
