/*
 * Stores the raised total before the label starts to climb, so the saved number does not depend on
 * the count finishing.
 */
#include "menu/BuyCars.h"

#include <string>

#include "core/StoreKeys.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

namespace parkade {

void BuyCars::OnEnable() {
  SettingsStore& store = SettingsStore::Current();
  currentValue = store.GetInt(StoreKeys::totalBuyCars);
  store.SetInt(StoreKeys::totalBuyCars, currentValue + kStep);
  StartCoroutine(CountUp());
}

Routine BuyCars::CountUp() {
  tmpValue = SettingsStore::Current().GetInt(StoreKeys::totalBuyCars);
  while (currentValue < tmpValue) {
    // Stepped before the wait, so the label trails shownValue() by one tick.
    ++currentValue;
    co_await Wait(kTickSeconds);
    if (Text* label = totalBuyCars.get()) label->text = std::to_string(currentValue);
  }
}

}  // namespace parkade
