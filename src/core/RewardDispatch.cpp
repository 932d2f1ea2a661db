#include "core/RewardDispatch.h"

#include <cstdio>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Operations.h"

namespace parkade {

namespace {
const std::vector<RewardPayout>& Table() {
  static const std::vector<RewardPayout> table = {
      {1, RewardDispatch::kMenuManager, {"unlockColor", "HideColorPopUP_fun"}},
      {2, RewardDispatch::kMenuManager, {"unlockSkin", "HideSkinsPopUp_fun"}},
      {3, RewardDispatch::kMenuManager, {"unlockRims", "HideRimsPopUp_fun"}},
      {4, RewardDispatch::kMenuManager, {"Coin_fun2"}},
      {5, RewardDispatch::kMenuManager, {"SpecialOfferCarUnlock_fun"}},
      {6, "GameManger", {"Coin_fun2"}},
      {7, "GameManger", {"SkipLevel_fun"}},
      {8, "GameManger", {"Coin_fun2"}},
      {9, "CityManger", {"SkipLevel_fun"}},
  };
  return table;
}
}  // namespace

const RewardPayout* RewardDispatch::Find(int kind) {
  for (const RewardPayout& row : Table())
    if (row.kind == kind) return &row;
  return nullptr;
}

bool RewardDispatch::Pay(int kind, Component* menuManager) {
  const RewardPayout* row = Find(kind);
  if (!row) return false;
  const std::string cls = row->manager;
  Component* target = cls == kMenuManager ? menuManager : Operations::FindTarget(cls);
  if (!target) {
    std::fprintf(stderr, "reward kind %d: no %s is running, nothing paid\n", kind, cls.c_str());
    return false;
  }
  bool paid = true;
  for (const char* op : row->operations) paid = Operations::Call(*target, cls + "." + op, {}) && paid;
  return paid;
}

}  // namespace parkade
