#pragma once
// MenuNavigation: moving between the menu's pages with the one shared back button, and
// handing the chosen mode, level and car to the driving scene the loading panel loads.
//
// Every page that shows the back button sets CountBack to its back state; back then does:
//
//   state  set by                     back does                                      then
//   0      Setting_fun; at start      settings hidden, main menu shown, back hidden    0
//   3      Play_fun; back from 9      mode page hidden, main menu, garage undone,      3
//                                     car shown and orbiting, back hidden
//   4      Grage_fun; back from       garage group hidden, main-menu group shown,      4
//          5, 6, 7, 10                back hidden, lock display of the car redrawn
//   5/6/7  Color_fun/Skin_fun/        that panel hidden, pop-ups closed, bottom bar    4
//          Rims_fun                   back, settings entry live again
//   9      Mode_fun                   level grids hidden, mode cards shown             3
//   10     Setting_fun2               settings hidden; back to the page it was         that page's
//                                     opened from (garage: main menu page, back shown)  state
//   other  nothing                    nothing                                          unchanged
//
// Settings opened with the second entry from the mode page come back to the mode page: going
// "to the main menu" from there would leave the mode page drawn over it with no way back.
//
// The hand-off: Mode_fun writes "ModeID" and "LoadScene" (2 parking, 4 city), LevelSelection
// "levelID", CustomMode_Load "LoadScene" 3; then the loading panel is shown and its loading
// screen loads the stored scene.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class MenuManger;

class MenuNavigation {
 public:
  static constexpr int kSettingsFromMenu = 0;
  static constexpr int kModePage = 3;
  static constexpr int kGarage = 4;
  static constexpr int kColourPanel = 5;
  static constexpr int kSkinPanel = 6;
  static constexpr int kRimPanel = 7;
  static constexpr int kLevelGrid = 9;
  static constexpr int kSettingsFromInnerPage = 10;

  // The mode page's two sets of three link buttons, shown in turn.
  Ref<GameObject> carLinkPro, carLinkModern, carLinkArcade;
  Ref<GameObject> bikeLinkPro, bikeLinkModern, bikeLinkArcade;

  int CountBack = 0;  // the back state

  void TopBack_fun(MenuManger& menu);
  void Play_fun(MenuManger& menu);
  void LinkButton_fun();
  static void Link_fun(const std::string& URL);
  void Mode_fun(MenuManger& menu, int mode);
  void LevelSelection(MenuManger& menu, int value);
  void CustomMode_Load(MenuManger& menu);
  // Setting_fun2 opens the settings from the state of the page it was pressed on.
  void OpenedSettingsFrom(int state) { settingsReturn_ = state; }
  bool carLinksShown() const { return buttonOFF; }

 private:
  void BackToMainMenu(MenuManger& menu);
  void BackFromGarage(MenuManger& menu);
  void BackFromInnerSettings(MenuManger& menu);
  static void ShowLoadingPanel(MenuManger& menu);
  static void AlternateLoadingBackground(MenuManger& menu);

  bool buttonOFF = false;  // which link set was shown last: true = the car links
  int settingsReturn_ = kGarage;
};

}  // namespace parkade
