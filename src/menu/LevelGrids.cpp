/*
 * Turns the stored progress of the modes into the look of their level buttons and into the
 * progress labels. Progress is read from the settings store on each draw and is not cached here,
 * so a redraw follows whatever the store holds. RepairProgress has to run before DrawLocks,
 * because DrawMode marks a current level only when the progress index falls inside the button
 * list.
 */
#include "menu/LevelGrids.h"

#include <string>

#include "core/LevelStars.h"
#include "core/StoreKeys.h"
#include "menu/MenuUi.h"
#include "platform/anim/Animator.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {

// An id other than the city's gets the parking limit: 50 levels give 49, the city's 34 give 33.
int LastIndex(int modeId) {
  return modeId == StoreKeys::kCityMode ? LevelGrids::kCityLevels - 1 : LevelGrids::kParkingLevels - 1;
}

void SetSprite(Button& button, const SpriteRef& sprite) {
  if (auto* image = button.GetComponent<Image>()) image->sprite = sprite;
}

const glm::vec4 kStarEarned{1.0f, 0.702f, 0.0f, 1.0f};
const glm::vec4 kStarMissed{0.36f, 0.40f, 0.45f, 0.6f};

// A finished level's tile shows its best run: earned stars amber, the others dim.
void DrawStars(Button& button, int stars) {
  Transform* row = button.transform().Find("Stars");
  if (!row) return;
  // Zero stars hide the whole row; with 2, children 0 and 1 turn amber and the rest dim.
  row->gameObject().SetActive(stars > 0);
  for (int i = 0; i < row->childCount(); ++i)
    if (auto* image = row->GetChild(i)->gameObject().GetComponent<Image>())
      image->color = i < stars ? kStarEarned : kStarMissed;
}

}  // namespace

void LevelGrids::RepairProgress() {
  SettingsStore& store = SettingsStore::Current();
  for (int mode = 0; mode < StoreKeys::kModeCount; ++mode) {
    const char* key = StoreKeys::ModeProgress(mode);
    const int value = store.GetInt(key);
    if (value > LastIndex(mode)) store.SetInt(key, LastIndex(mode));
    else if (value < 0) store.SetInt(key, 0);
  }
}

int LevelGrids::Progress(int modeId) {
  const char* key = StoreKeys::ModeProgress(modeId);
  // Without a key the answer is 0, which reads the same as a mode with only its first level open.
  return key ? SettingsStore::Current().GetInt(key) : 0;
}

void LevelGrids::DrawLocks() {
  for (int mode : {0, 2, 4, 1, 3}) DrawMode(mode);
}

void LevelGrids::DrawMode(int modeId) {
  const std::vector<Ref<Button>>* buttons = Buttons(modeId);
  if (!buttons) return;
  const bool city = modeId == StoreKeys::kCityMode;
  const int progress = Progress(modeId);
  // Progress 3 opens buttons 0 to 3. A list shorter than the progress is drawn to its end, and
  // buttons past the progress are not touched, so a redraw can open tiles but not lock them again.
  for (int j = 0; j <= progress && j < static_cast<int>(buttons->size()); ++j) {
    Button* button = (*buttons)[j].get();
    if (!button) continue;
    button->set_enabled(true);
    button->focusPriority = j == progress ? 1 : 0;  // the keys start on the current level
    SetSprite(*button, city ? cityUnLockSprite : UnlockSprite);
    MenuUi::SetChildActive(&button->gameObject(), 1, !city);
    if (!city) DrawStars(*button, LevelStars::Best(modeId, j));
  }
  // The current picture goes on after the loop because the loop has just given this same button
  // the plain unlocked one.
  if (progress < 0 || progress >= static_cast<int>(buttons->size())) return;
  if (Button* current = (*buttons)[progress].get()) {
    SetSprite(*current, city ? cityCurrentSprite : currentSprite);
    if (auto* pulse = current->GetComponent<Animator>()) pulse->set_enabled(true);
  }
}

void LevelGrids::WriteProgressNumbers() {
  // Label index -> mode id: the labels stand starter, modern, pro, arcade, city.
  static constexpr std::array<int, 5> kModeOfLabel = {0, 2, 1, 3, 4};
  // Label 1 shows mode 2 and label 2 shows mode 1; the table makes that swap.
  for (int label : {3, 4, 2, 1, 0})
    MenuUi::SetText(ModeText[label].get(), std::to_string(Progress(kModeOfLabel[label])));
}

Ref<GameObject> LevelGrids::Grid(int modeId) const {
  switch (modeId) {
    case 0: return StarterMode;
    case 1: return ProMode;
    case 2: return ModernMode;
    case 3: return ArcadeMode;
    case 4: return city_ModeGrid;
    default: return {};
  }
}

const std::vector<Ref<Button>>* LevelGrids::Buttons(int modeId) const {
  switch (modeId) {
    case 0: return &Starter_Mode;
    case 1: return &Pro_Mode;
    case 2: return &Modern_Mode;
    case 3: return &Arcade_Mode;
    case 4: return &cityMode;
    default: return nullptr;
  }
}

bool LevelGrids::ShowGrid(int modeId) {
  if (modeId < 0 || modeId >= StoreKeys::kModeCount) return false;
  for (int mode = 0; mode < StoreKeys::kModeCount; ++mode) MenuUi::SetActive(Grid(mode), mode == modeId);
  return true;
}

void LevelGrids::HideAll() {
  for (int mode = 0; mode < StoreKeys::kModeCount; ++mode) MenuUi::Hide(Grid(mode));
}

}  // namespace parkade
