/*
 * Moves the player between the menu's pages and hands the chosen mode and level to the loading
 * panel. CountBack is the state that links the methods: opening a page sets it, and TopBack_fun
 * switches on it to undo that page and choose the next state. Code that opens a page must
 * therefore change CountBack together with the widgets, or the back button undoes the wrong page.
 * Choices for the driving scene go through the SettingsStore and are written before the loading
 * panel appears.
 */
#include "menu/MenuNavigation.h"

#include "core/SceneOrder.h"
#include "core/StoreKeys.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/device/Device.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

namespace parkade {

// The cases that end on the main menu hide the back button and leave CountBack as it is, since the
// next page to show the button sets its own state. The other cases keep the button and name the
// state for the next press.
void MenuNavigation::TopBack_fun(MenuManger& menu) {
  MenuPages& p = menu.pages;
  CarCustomisation& look = menu.look;
  switch (CountBack) {
    case kSettingsFromMenu:
      MenuUi::Hide(p.SettingPanel);
      MenuUi::Show(p.MainMenuPanel);
      MenuUi::Hide(p.TopBack);
      MenuUi::EnableButton(p.Coinbtn, true);
      break;
    case kModePage:
      BackToMainMenu(menu);
      break;
    case kGarage:
      BackFromGarage(menu);
      break;
    case kColourPanel:
      MenuUi::Show(p.DownBtns);
      MenuUi::Hide(look.ColorVehicles);
      look.HideColorPopUP_fun(menu);
      MenuUi::EnableButton(p.settingBtn2, true);
      // The finish panels lie on top of the garage, so back goes one layer at a time: from the
      // colour panel the first press gives kGarage and the second leaves the garage.
      CountBack = kGarage;
      break;
    case kSkinPanel:
      MenuUi::Show(p.DownBtns);
      MenuUi::Hide(look.SkinsVehicles);
      MenuUi::EnableButton(p.settingBtn2, true);
      look.HideColorPopUP_fun(menu);
      CountBack = kGarage;
      break;
    case kRimPanel:
      MenuUi::Show(p.DownBtns);
      MenuUi::Hide(look.RimsVehicles);
      MenuUi::EnableButton(p.settingBtn2, true);
      look.HideRimsPopUp_fun(menu);
      CountBack = kGarage;
      break;
    case kLevelGrid:
      // Mode_fun hid only the cards and left ModePanel open, so showing the cards again is enough
      // to restore the page.
      menu.levels.HideAll();
      MenuUi::Show(p.modeButtons);
      CountBack = kModePage;
      break;
    case kSettingsFromInnerPage:
      BackFromInnerSettings(menu);
      break;
    default:
      break;
  }
}

void MenuNavigation::BackToMainMenu(MenuManger& menu) {
  MenuPages& p = menu.pages;
  MenuUi::Show(p.MainMenuPanel);
  MenuUi::Hide(p.ModePanel);
  MenuUi::Hide(p.TopBack);
  MenuUi::Show(p.DownBtns);
  MenuUi::Hide(menu.look.SkinsVehicles);
  MenuUi::Hide(menu.look.RimsVehicles);
  MenuUi::Hide(menu.look.ColorVehicles);
  MenuUi::Show(p.SettingBtn);
  MenuUi::Show(p.GarageBtn);
  MenuUi::Show(p.grageButtonItems);
  MenuUi::Hide(p.grageSelectionItems);
  MenuUi::Show(p.DailyRewardBtn);
  MenuUi::Show(p.WatchVideoBtn);
  MenuUi::EnableButton(p.Coinbtn, true);
  MenuUi::Show(p.carModel);
  // Play_fun hid the car and stopped the orbit; both have to come back together with the page.
  menu.SetCameraOrbit(true);
  MenuUi::Hide(p.rewardedButton2);
}

void MenuNavigation::BackFromGarage(MenuManger& menu) {
  MenuPages& p = menu.pages;
  MenuUi::Hide(p.TopBack);
  MenuUi::Show(p.grageButtonItems);
  MenuUi::Hide(p.grageSelectionItems);
  MenuUi::Show(p.DailyRewardBtn);
  MenuUi::Show(p.WatchVideoBtn);
  MenuUi::Show(p.settingBtn1);
  MenuUi::Hide(p.settingBtn2);
  // Redraws the lock display for the car left on show once the garage group is gone.
  menu.garage.CarLock_fun();
}

void MenuNavigation::BackFromInnerSettings(MenuManger& menu) {
  MenuPages& p = menu.pages;
  MenuUi::Hide(p.SettingPanel);
  MenuUi::Show(p.TopBack);
  // Settings opened over a level grid recorded 9, so CountBack becomes 9 again and the next press
  // hides the grid.
  if (settingsReturn_ == kModePage || settingsReturn_ == kLevelGrid) {
    CountBack = settingsReturn_;  // the mode page is still open beneath the settings
    return;
  }
  // Any other recorded state ends here as kGarage. The back button is still shown, so one more
  // press runs BackFromGarage and hides it.
  MenuUi::Show(p.MainMenuPanel);
  MenuUi::EnableButton(p.Coinbtn, true);
  CountBack = kGarage;
}

void MenuNavigation::Play_fun(MenuManger& menu) {
  MenuPages& p = menu.pages;
  MenuUi::Hide(p.MainMenuPanel);
  MenuUi::Show(p.ModePanel);
  MenuUi::Show(p.TopBack);
  MenuUi::Show(p.SettingTop);
  MenuUi::EnableButton(p.Coinbtn, false);
  MenuUi::Hide(p.carModel);
  MenuUi::Show(p.modeButtons);
  menu.SetCameraOrbit(false);
  menu.look.HideColorPopUP_fun(menu);
  menu.look.HideRimsPopUp_fun(menu);
  MenuUi::Hide(p.settingBtn1);
  MenuUi::Show(p.settingBtn2);
  CountBack = kModePage;
  // Each entry to the mode page flips the link set, so visits alternate between cars and bikes.
  LinkButton_fun();
}

void MenuNavigation::LinkButton_fun() {
  // buttonOFF starts false, so the first call shows the car links and sets it to true; the second
  // call shows the bike links and sets it back to false.
  const bool showCars = !buttonOFF;
  for (const Ref<GameObject>* link : {&carLinkPro, &carLinkModern, &carLinkArcade}) MenuUi::SetActive(*link, showCars);
  for (const Ref<GameObject>* link : {&bikeLinkPro, &bikeLinkModern, &bikeLinkArcade}) MenuUi::SetActive(*link, !showCars);
  buttonOFF = showCars;
}

void MenuNavigation::Link_fun(const std::string& URL) { Device::OpenURL(URL); }

void MenuNavigation::Mode_fun(MenuManger& menu, int mode) {
  SettingsStore& store = SettingsStore::Current();
  // LoadScene changes only when ShowGrid reports success; otherwise the stored scene stays as it
  // was. The back state and ModeID are set in both cases.
  if (menu.levels.ShowGrid(mode))
    store.SetInt(StoreKeys::LoadScene, mode == StoreKeys::kCityMode ? SceneOrder::kCityMode : SceneOrder::kGamePlay);
  CountBack = kLevelGrid;
  MenuUi::Hide(menu.pages.modeButtons);
  menu.ShowAD();
  store.SetInt(StoreKeys::ModeID, mode);
}

void MenuNavigation::LevelSelection(MenuManger& menu, int value) {
  // Only the level is stored here. The mode and the scene come from Mode_fun, which has to run
  // before this.
  SettingsStore::Current().SetInt(StoreKeys::levelID, value);
  AlternateLoadingBackground(menu);
  menu.look.GetCarColors(menu);
  // A rim tried on a moment before would otherwise ride along into the level.
  menu.look.GetCarRims(menu);
  ShowLoadingPanel(menu);
}

void MenuNavigation::CustomMode_Load(MenuManger& menu) {
  menu.PlaySound(SoundType::ButtonPressed);
  AlternateLoadingBackground(menu);
  menu.look.GetCarColors(menu);
  menu.look.GetCarRims(menu);
  menu.ShowAD();
  // The scene must be stored before the panel is shown, because the panel's loading screen loads
  // whatever LoadScene holds.
  SettingsStore::Current().SetInt(StoreKeys::LoadScene, SceneOrder::kCustomScene);
  ShowLoadingPanel(menu);
}

// The stored flag makes the backgrounds take turns across loads and restarts: 0 picks sprite 0 and
// stores 1, then 1 picks sprite 1 and stores 0. The flag flips even when no image could be set.
void MenuNavigation::AlternateLoadingBackground(MenuManger& menu) {
  SettingsStore& store = SettingsStore::Current();
  const bool second = store.GetInt(StoreKeys::Loading) != 0;
  const std::vector<SpriteRef>& sprites = menu.pages.LoadingSprite;
  const std::size_t pick = second ? 1 : 0;
  // The bounds check covers a short sprite list: with a single sprite, pick 1 is skipped and the
  // image keeps the sprite it had.
  if (GameObject* panel = menu.pages.LoadingPanel.get())
    if (Transform* background = panel->transform().GetChild(0))
      if (auto* image = background->gameObject().GetComponent<Image>(); image && pick < sprites.size())
        image->sprite = sprites[pick];
  store.SetInt(StoreKeys::Loading, second ? 0 : 1);
}

void MenuNavigation::ShowLoadingPanel(MenuManger& menu) { MenuUi::Show(menu.pages.LoadingPanel); }

}  // namespace parkade
