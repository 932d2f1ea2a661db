#pragma once
// CarCustomisation: the body finish (ten paints, ids 0..9, and ten skins, ids 10..19) and the
// rims (ids 0..9) of the car shown in the garage, each unlocked per car for 500 coins or a
// rewarded video, and tried on before it is unlocked.
//
// The look is put on screen by giving the car's shared body and rim materials a texture; the
// driving scenes build their cars with the same materials, so the look left on them is the
// look driven. A locked choice is previewed: the stored look goes back first, then 0.1 s later
// the locked one goes on, and stays until the next redraw (closing the pop-up, browsing, back,
// leaving for a level) puts the stored look back.
//
//   store key                    value   meaning
//   "Color<c>_<car>"             5       finish c unlocked for that car (paints and skins)
//   "ColorNO_<car>"              c       the finish selected
//   "Rims<r>_<car>"              7       rim r unlocked for that car
//   "RimsNo_<car>"               r       the rim selected
//   "body_Color"                 1 / 2   which body panel was opened last (nothing reads it)
//
// Finish buttons carry a child named "Lock" and a selection marker (child 2 on paints, child 0
// on skins); rim buttons a "Lock" and the marker at child 1.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class MenuManger;

class CarCustomisation {
 public:
  static constexpr int kFinishes = 20;     // ten paints, then ten skins
  static constexpr int kFirstSkin = 10;
  static constexpr int kRims = 10;
  static constexpr int kColourUnlocked = 5;
  static constexpr int kRimUnlocked = 7;
  static constexpr int kItemPrice = 500;
  static constexpr float kPreviewDelay = 0.1f;

  Ref<GameObject> ColorVehicles, SkinsVehicles, RimsVehicles;  // the three panels
  Ref<GameObject> UnlockColorPopUp, UnlockSkinPopUp, UnLockRimsPopUp;
  std::vector<Ref<GameObject>> Colorsbtn_;  // 20, by colour id
  std::vector<Ref<GameObject>> Rimsbtn_;    // 10, by rim id
  std::vector<MaterialRef> CarsMat;         // body material by car index
  std::vector<MaterialRef> carsRimsMat;     // rim material by car index
  std::vector<std::shared_ptr<Texture>> CarTextures1, CarTextures2;  // 20 each, by colour id
  std::vector<std::shared_ptr<Texture>> RimsTexture;                 // 10, by rim id

  // Which of the two body texture sets a car uses (the sets differ in how they lie on the body).
  static bool UsesSecondTextureSet(int car);
  static bool IsColourUnlocked(int colourId, int car);
  static bool IsRimUnlocked(int rimId, int car);

  void Color_fun(MenuManger& menu);
  void Skin_fun(MenuManger& menu);
  void Rims_fun(MenuManger& menu);
  void setCarColor(MenuManger& menu, int myColorID);
  void setCarRims(MenuManger& menu, int myRimsID);
  void GetCarColors(MenuManger& menu);
  void GetCarRims(MenuManger& menu);
  void unlockColor(MenuManger& menu);
  void unlockSkin(MenuManger& menu);
  void unlockRims(MenuManger& menu);
  // The coin buttons of the three pop-ups (also bound as UnlockCarColor, UnlockCarSkins,
  // UnlockCarRims): below 500 coins nothing at all happens.
  void btnUnlockColorCoins(MenuManger& menu);
  void btnUnlockSkinCoins(MenuManger& menu);
  void btnUnlockRimsCoins(MenuManger& menu);
  void HideColorPopUP_fun(MenuManger& menu);
  void HideSkinsPopUp_fun(MenuManger& menu);
  void HideRimsPopUp_fun(MenuManger& menu);

  // Finish c / rim r on car `car`'s material; ids without a texture change nothing.
  void PutFinish(int car, int colourId) const;
  void PutRim(int car, int rimId) const;

  int tmpColor() const { return tmpColorID; }
  int tmpRims() const { return tmpRimsID; }

 private:
  void OpenPanel(MenuManger& menu, const Ref<GameObject>& panel, int backState);
  void RedrawFinishes(int car, int first, int last, int markerChild);
  static void SetGarageButtonsLive(MenuManger& menu, bool live);
  static Routine ChangeSColor(Ref<MenuManger> menu);
  static Routine ChangeRims(Ref<MenuManger> menu);

  int tmpColorID = 0;
  int tmpRimsID = 0;
};

}  // namespace parkade
