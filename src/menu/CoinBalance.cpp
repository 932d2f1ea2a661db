#include "menu/CoinBalance.h"

#include <algorithm>
#include <cstdint>

#include "core/StoreKeys.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

int CoinBalance::Get() { return SettingsStore::Current().GetInt(StoreKeys::TotalCoins); }

int CoinBalance::Add(int delta) {
  SettingsStore& store = SettingsStore::Current();
  // Summed wide and held at the ends of the stored range rather than wrapping round.
  const std::int64_t sum = std::int64_t{store.GetInt(StoreKeys::TotalCoins)} + delta;
  const int balance = static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  store.SetInt(StoreKeys::TotalCoins, balance);
  return balance;
}

bool CoinBalance::CanAfford(int price) { return Get() >= price; }

}  // namespace parkade
