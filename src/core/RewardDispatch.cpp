/*
 * Turns a stored reward kind into calls by name on the manager that grants it. Pay looks the kind
 * up in a fixed table, finds the target object, then runs the row's operations in order. A new
 * reward needs a row here and its operations registered under the row's manager name.
 */
#include "core/RewardDispatch.h"

#include <cstdio>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Operations.h"

namespace parkade {

namespace {
const std::vector<RewardPayout>& Table() {
  static const std::vector<RewardPayout> table = {
      {RewardKind::Colour, RewardDispatch::kMenuManager, {"unlockColor", "HideColorPopUP_fun"}},
      {RewardKind::Skin, RewardDispatch::kMenuManager, {"unlockSkin", "HideSkinsPopUp_fun"}},
      {RewardKind::Rims, RewardDispatch::kMenuManager, {"unlockRims", "HideRimsPopUp_fun"}},
      {RewardKind::MenuCoins, RewardDispatch::kMenuManager, {"Coin_fun2"}},
      {RewardKind::SpecialOfferCar, RewardDispatch::kMenuManager, {"SpecialOfferCarUnlock_fun"}},
      {RewardKind::LevelCoins, "GameManger", {"Coin_fun2"}},
      {RewardKind::SkipLevel, "GameManger", {"SkipLevel_fun"}},
      {RewardKind::MoreLevelCoins, "GameManger", {"Coin_fun2"}},
      {RewardKind::SkipCityLevel, "CityManger", {"SkipLevel_fun"}},
  };
  return table;
}
}  // namespace

const RewardPayout* RewardDispatch::Find(int kind) {
  for (const RewardPayout& row : Table())
    if (static_cast<int>(row.kind) == kind) return &row;
  return nullptr;
}

bool RewardDispatch::Pay(int kind, Component* menuManager) {
  const RewardPayout* row = Find(kind);
  if (!row) return false;
  const std::string cls = row->manager;
  // The menu comes from the caller, who keeps a link to it; other managers are searched for at the
  // time of payment.
  Component* target = cls == kMenuManager ? menuManager : Operations::FindTarget(cls);
  if (!target) {
    std::fprintf(stderr, "reward kind %d: no %s is running, nothing paid\n", kind, cls.c_str());
    return false;
  }
  bool paid = true;
  // The call stands before "&& paid", so a failed operation does not stop the later ones: a popup
  // is still told to hide when its unlock fails.
  for (const char* op : row->operations) paid = Operations::Call(*target, cls + "." + op, {}) && paid;
  return paid;
}

}  // namespace parkade
