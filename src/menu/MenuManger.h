#pragma once
// MenuManger: the one behaviour of the menu scene. It comes up when the scene starts (first-run
// defaults, the engine-start intro, stored settings, the level locks of every mode, the car
// shown), and carries every operation the menu's controls, delayed calls, rewarded videos and
// animations call by name ("MenuManger.Mode_fun"). The work is done by its parts:
//
//   pages     the pages and shared widgets            (MenuPages)
//   levels    level grids and progress numbers       (LevelGrids)
//   nav       back button, mode and level hand-off   (MenuNavigation)
//   garage    cars, locks, buying                    (Garage)
//   look      paints, skins, rims                    (CarCustomisation)
//   offers    settings pages, privacy, intro, calendar, coins, special offer (MenuOffers)
//   settings  control type and volumes               (MenuSettings)
//   ads       interstitial and rewarded requests     (AdRequests)
//
// Start-up, in order: interstitial load and banner; screen kept awake; "MainMenu" event;
// sliders from the store; calendar initialised; first-run block while "PRIVACY" is absent;
// intro shown when "SpeedMeter" is 1; special-offer count; UnLock_Level; delay_fun; volumes
// applied; the stored car shown with its finish and rims; the filler image.
#include <string>

#include "core/AdRequests.h"
#include "core/SoundManager.h"
#include "menu/CarCustomisation.h"
#include "menu/Garage.h"
#include "menu/LevelGrids.h"
#include "menu/MenuNavigation.h"
#include "menu/MenuOffers.h"
#include "menu/MenuPages.h"
#include "menu/MenuSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class MenuManger : public Behaviour {
  PARKADE_COMPONENT(MenuManger)
 public:
  static constexpr const char* kTag = "MenuManger";
  static inline Ref<MenuManger> Instance;  // the menu now loaded; never cleared

  // The preset colour of each car on the first run (its rim preset is its own index).
  static constexpr int kPresetColour[Garage::kCarCount] = {18, 1, 2, 15, 4, 5, 6, 11, 19, 9};
  static constexpr int kFirstBuyCount = 46542;

  MenuPages pages;
  LevelGrids levels;
  MenuNavigation nav;
  Garage garage;
  CarCustomisation look;
  MenuOffers offers;
  MenuSettings settings;
  AdRequests ads;

  // Registers every "MenuManger.*" operation (once per process is enough).
  static void RegisterOperations();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // --- Start and navigation
  void UnLock_Level();
  void Play_fun() { nav.Play_fun(*this); }
  void Mode_fun(int mode) { nav.Mode_fun(*this, mode); }
  void LevelSelection(int value) { nav.LevelSelection(*this, value); }
  void CustomMode_Load() { nav.CustomMode_Load(*this); }
  void TopBack_fun() { nav.TopBack_fun(*this); }
  void LinkButton_fun() { nav.LinkButton_fun(); }
  void Link_fun(std::string URL) { MenuNavigation::Link_fun(URL); }
  void HideWellCome_panel() { offers.HideWellCome_panel(*this); }
  void CloseWellCome_panel() { offers.CloseWellCome_panel(*this); }

  // --- Garage
  void Grage_fun() { garage.Grage_fun(*this); }
  void Next_fun() { garage.Next_fun(*this); }
  void Pre_fun() { garage.Pre_fun(*this); }
  void CarLock_fun() { garage.CarLock_fun(); }
  void btnUnlockCar() { garage.btnUnlockCar(*this); }
  void unlockCarDilog_fun() { garage.unlockCarDilog_fun(); }
  void HideLockCarPanel_fun();

  // --- Customisation
  void Color_fun() { look.Color_fun(*this); }
  void Skin_fun() { look.Skin_fun(*this); }
  void Rims_fun() { look.Rims_fun(*this); }
  void setCarColor(int myColorID) { look.setCarColor(*this, myColorID); }
  void setCarRims(int myRimsID) { look.setCarRims(*this, myRimsID); }
  void GetCarColors() { look.GetCarColors(*this); }
  void GetCarRims() { look.GetCarRims(*this); }
  void unlockColor() { look.unlockColor(*this); }
  void unlockSkin() { look.unlockSkin(*this); }
  void unlockRims() { look.unlockRims(*this); }
  void btnUnlockColorCoins() { look.btnUnlockColorCoins(*this); }
  void btnUnlockSkinCoins() { look.btnUnlockSkinCoins(*this); }
  void btnUnlockRimsCoins() { look.btnUnlockRimsCoins(*this); }
  void HideColorPopUP_fun() { look.HideColorPopUP_fun(*this); }
  void HideSkinsPopUp_fun() { look.HideSkinsPopUp_fun(*this); }
  void HideRimsPopUp_fun() { look.HideRimsPopUp_fun(*this); }

  // --- Offers, rewards and settings
  void Setting_fun() { offers.Setting_fun(*this); }
  void Setting_fun2() { offers.Setting_fun2(*this); }
  void Control_fun(int value_) { settings.Control_fun(value_); }
  void SoundVolme_fun() { settings.SoundVolme_fun(*this); }
  void MusicVolume_fun() { settings.MusicVolume_fun(*this); }
  void Accept_fun() { offers.Accept_fun(*this); }
  void SpeedMeter_fun() { offers.SpeedMeter_fun(*this); }
  void btnDailyRewards() { offers.btnDailyRewards(*this); }
  void HideRewardPanel_fun() { offers.HideRewardPanel_fun(); }
  void RewaedCar_fun() { offers.RewaedCar_fun(*this); }
  void Coin_fun(int coin) { offers.Coin_fun(*this, coin); }
  void Coin_fun2() { offers.Coin_fun2(*this); }
  void SpecialOffer_fun() { offers.SpecialOffer_fun(*this); }
  void HideSpecialOffer_fun() { offers.HideSpecialOffer_fun(); }
  void SpecialOfferCarUnlock_fun() { offers.SpecialOfferCarUnlock_fun(*this); }

  // --- Ads
  void ShowAD() { AdRequests::ShowAD(); }
  void ShowRewarded(int kind) { ads.ShowRewarded(*this, kind); }
  bool CheckInternet() const { return AdRequests::CheckInternet(); }
  void HideInternetDialog() { ads.HideInternetDialog(); }

  // --- What the parts share
  // The balance on the coin display (the first child's label of CoinsMain), counted to.
  void ShowCoins(int balance, bool count = true);
  void SetCameraOrbit(bool on);
  void PlaySound(SoundType kind);
  void PlayMusic(SoundType kind);

 private:
  void FirstRun();
  void delay_fun();
  void ApplyStoredSliders();
  void SetFillerImage();
};

}  // namespace parkade
