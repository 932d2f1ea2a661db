#pragma once
// Stand-ins for the scene managers of the higher layers, under the class names the reward
// table calls by name. Each records the operations it was asked for in one shared log, as
// "<id>.<operation>", and carries the ad request family like the real managers do.
#include <string>
#include <vector>

#include "core/AdRequests.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Operations.h"

namespace parkade::test {

inline std::vector<std::string>& PaidLog() {
  static std::vector<std::string> log;
  return log;
}

template <class Self>
class RecordingManager : public Behaviour {
 public:
  std::string id;
  AdRequests ads;

  // Registered with a type check, so the game's own managers of the same class name (booted
  // by other tests in this program) are never mistaken for these.
  static void RegisterRecorded(const char* op) {
    Operations::Register(Self::kTypeName, op, [op](Component& c, const Args&) {
      if (auto* m = dynamic_cast<Self*>(&c)) PaidLog().push_back(m->id + "." + op);
    });
  }
  static void RegisterAll(std::initializer_list<const char*> ops) {
    for (const char* op : ops) RegisterRecorded(op);
    Operations::Register(Self::kTypeName, "ShowRewarded", [](Component& c, const Args& a) {
      if (auto* m = dynamic_cast<Self*>(&c)) m->ads.ShowRewarded(*m, a.empty() ? 0 : AsInt(a[0]));
    });
  }
};

class MenuManger : public RecordingManager<MenuManger> {
  PARKADE_COMPONENT(MenuManger)
 public:
  static void Register() {
    RegisterAll({"unlockColor", "HideColorPopUP_fun", "unlockSkin", "HideSkinsPopUp_fun", "unlockRims",
                 "HideRimsPopUp_fun", "Coin_fun2", "SpecialOfferCarUnlock_fun"});
  }
};

class GameManger : public RecordingManager<GameManger> {
  PARKADE_COMPONENT(GameManger)
 public:
  static void Register() { RegisterAll({"Coin_fun2", "SkipLevel_fun"}); }
};

class CityManger : public RecordingManager<CityManger> {
  PARKADE_COMPONENT(CityManger)
 public:
  static void Register() { RegisterAll({"SkipLevel_fun"}); }
};

inline void RegisterTestManagers() {
  MenuManger::Register();
  GameManger::Register();
  CityManger::Register();
}

}  // namespace parkade::test
