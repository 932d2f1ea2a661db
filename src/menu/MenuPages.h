#pragma once
// MenuPages: the menu scene's pages, bars and shared widgets that several parts of the menu
// show and hide (navigation, garage, customisation, offers). Set with the scene.
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Slider;
class Text;

struct MenuPages {
  Ref<GameObject> MainMenuPanel;  // the main menu page
  Ref<GameObject> ModePanel;      // mode choice and level grids
  Ref<GameObject> modeButtons;    // the row of mode cards on ModePanel
  Ref<GameObject> CoinsMain;      // coin display; its first child's label shows the balance
  Ref<GameObject> LoadingPanel;   // carries the loadingScreen; its first child the background
  Ref<GameObject> SettingPanel;
  Ref<GameObject> PrivacyPanel;
  Ref<GameObject> SettingBtn, GarageBtn;                   // main-menu entries
  Ref<GameObject> grageButtonItems, grageSelectionItems;   // main menu group, garage group
  Ref<GameObject> hand;           // hint on the engine-start intro
  Ref<GameObject> DownBtns;       // bottom bar of the main menu
  Ref<GameObject> DailyRewardBtn, WatchVideoBtn;
  Ref<GameObject> TopBack;        // the shared back button
  Ref<GameObject> SettingTop;     // top bar of the inner pages
  Ref<GameObject> Coinbtn;        // coin button: off on the mode and settings pages
  std::vector<SpriteRef> LoadingSprite;  // the two loading backgrounds
  Ref<Slider> MySlider, mucicSlider;     // effects and music volume
  Ref<Text> SpecialTxt;           // the special-offer counter
  Ref<GameObject> rewardedButton2;
  Ref<GameObject> wellcome_panel;
  Ref<GameObject> speedMeter;     // the engine-start intro: animator and button
  Ref<GameObject> carModel;       // the garage's car display (the ten cars)
  Ref<GameObject> CameraMain;     // the menu camera with its RotateCamera
  Ref<GameObject> fillerImg;      // an image drawn as a fill, from "fillerImg"
  Ref<GameObject> settingBtn1, settingBtn2;  // settings from the main menu / garage and modes
};

}  // namespace parkade
