#pragma once
// Garage: the ten cars of the menu, their locks, buying and the choice of the car to drive.
//
// There is no separate "choose" step: whenever the garage shows an unlocked car, that car
// becomes the stored "CarON" every driving scene reads. Car index 0 is always unlocked; car
// k = 1..9 is unlocked when "Car_k_Unlock" holds 5. A car unlocks when "PassLevel" reaches its
// unlock level (checked at every menu start), by paying its price here, car 1 by the
// calendar's car reward and car 8 by the special offer. Nothing ever locks a car again.
//
//   CarLock_fun, car shown   view                                           "CarON"
//   0, or k with key 5       lock hidden, select shown, buy and info hidden   = car
//   k without the key        "Unlock car after N level", price " Coins",      unchanged
//                            lock, buy and info shown, select hidden
//
// Field names count cars from 1: car index k uses car(k+1)UnlockLevel and car(k+1)UnlockPrice.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class MenuManger;
class Text;

struct CarPlacement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Garage {
 public:
  static constexpr int kCarCount = 10;
  static constexpr int kUnlocked = 5;  // the marker value of an unlock key
  static constexpr float kDialogSeconds = 2.0f;

  std::vector<Ref<GameObject>> TotalCars;  // by car index; one shown at a time
  Ref<GameObject> CarLockImage;
  Ref<GameObject> CarSelectButton;   // offered for an unlocked car
  Ref<GameObject> CarButtonUnlock;   // the buy button of a locked car
  Ref<GameObject> CarUnlockInfo;     // how a locked car unlocks
  Ref<GameObject> CarUnlockCoinText; // carries the price label
  Ref<GameObject> UnloclkDialogBox;  // "new car", shown 2 s after an unlock
  Ref<GameObject> lockCarPanel;      // "not enough coins"
  Ref<Text> CarUnlockLevelInfoText;
  std::vector<CarPlacement> VehiclePostion;  // where each car stands, by car index

  int car2UnlockLevel = 0, car3UnlockLevel = 0, car4UnlockLevel = 0, car5UnlockLevel = 0,
      car6UnlockLevel = 0, car7UnlockLevel = 0, car8UnlockLevel = 0, car9UnlockLevel = 0,
      car10UnlockLevel = 0;
  int car2UnlockPrice = 0, car3UnlockPrice = 0, car4UnlockPrice = 0, car5UnlockPrice = 0,
      car6UnlockPrice = 0, car7UnlockPrice = 0, car8UnlockPrice = 0, car9UnlockPrice = 0,
      car10UnlockPrice = 0;

  // For car index 1..9; 0 for any other.
  int UnlockLevel(int car) const;
  int UnlockPrice(int car) const;
  static bool IsUnlocked(int car);

  int currentCar() const { return currentCarID; }
  // Start-up: the stored "CarON" becomes the car shown (a value outside 0..9, which only a
  // damaged store holds, shows car 0). It keeps the placement it has in the scene.
  void ShowStoredCar();

  void CarLock_fun();
  void Grage_fun(MenuManger& menu);
  void Next_fun(MenuManger& menu);
  void Pre_fun(MenuManger& menu);
  void btnUnlockCar(MenuManger& menu);
  void unlockCarDilog_fun();
  // The menu-start unlocks by the running count of passed levels, car 1 to 9 in order.
  void ApplyPassLevelUnlocks() const;
  // The "new car" dialog, hidden 2 seconds later by name.
  void AnnounceUnlock(MenuManger& menu);

 private:
  void Browse(MenuManger& menu, int car);
  void ShowOnly(int car);
  void ShowLockedView(int car);
  void ShowUnlockedView();

  int currentCarID = 0;
};

}  // namespace parkade
