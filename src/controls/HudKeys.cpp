/*
 * Turns key presses into clicks on the scene's own buttons: Update walks the shortcut table, and
 * Press finds a usable button whose onClick list holds the wanted operation. Start ranks the
 * buttons on the listed panels for the UI focus. Both match on "Class.Op" strings built from
 * `manager`, so that field must be set before Start and agree with the names in the button
 * bindings.
 */
#include "controls/HudKeys.h"

#include <algorithm>
#include <initializer_list>

#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "controls/DrivingSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiScriptCommands.h"

namespace parkade {

namespace {

struct Shortcut {
  Key key;
  std::initializer_list<const char*> operations;
};

// An operation with a class of its own ("DismissPanel.Dismiss") is not the manager's.
const Shortcut kShortcuts[] = {
    {Key::R, {"GearUpDown_fun"}},
    {Key::Escape, {"Pause_fun", "BackSetting_fun", "Resume_fun", "DismissPanel.Dismiss", "Home_fun"}},
    {Key::Backspace, {"Pause_fun", "BackSetting_fun", "Resume_fun", "DismissPanel.Dismiss", "Home_fun"}},
    {Key::C, {"CamereaChange_fun"}},
    {Key::T, {"TopView_fun"}},
    {Key::Q, {"LeftInd_fun"}},
    {Key::E, {"RightInd_fun"}},
    {Key::Return, {"EngineON_OFF_fun", "SeatBelt_fun"}},
};

std::string Qualified(const std::string& manager, const char* op) {
  const std::string name(op);
  return name.find('.') == std::string::npos ? manager + "." + name : name;
}

struct FocusStart {
  Ref<GameObject> DrivingSceneManager::*panel;
  std::initializer_list<const char*> firsts;  // the first pressable one takes the focus
};

const FocusStart kFocusStarts[] = {
    {&DrivingSceneManager::PausePanel, {"Resume_fun"}},
    {&DrivingSceneManager::SettingPanel, {}},
    {&DrivingSceneManager::CompletePanel, {"Next_fun", "ReStart_fun"}},
    {&DrivingSceneManager::FailPanel, {"ReStart_fun"}},
    {&DrivingSceneManager::rateUaPanel, {"DismissPanel.Dismiss"}},
};

}  // namespace

void HudKeys::Start() {
  auto* m = GetComponent<DrivingSceneManager>();
  if (!m) return;
  for (const FocusStart& f : kFocusStarts) {
    GameObject* panel = (m->*f.panel).get();
    if (!panel) continue;
    // A scope already on the panel is kept rather than doubled.
    if (!panel->GetComponent<FocusScope>()) panel->AddComponent<FocusScope>();
    for (Button* button : panel->GetComponentsInChildren<Button>(true)) {
      // Earlier names rank higher: for the completion panel Next_fun gets 2 and ReStart_fun 1. The
      // max below never lowers a priority the button already has.
      int rank = static_cast<int>(f.firsts.size());
      for (const char* op : f.firsts) {
        for (const Binding& b : button->onClick)
          if (b.operation == Qualified(manager, op)) button->focusPriority = std::max(button->focusPriority, rank);
        --rank;
      }
    }
  }
}

// Hidden or disabled buttons are passed over, so a false result lets Update try the key's next
// operation.
bool HudKeys::Press(const std::string& operation) {
  for (UiControl* control : AllUiControls()) {
    auto* button = dynamic_cast<Button*>(control);
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    for (const Binding& b : button->onClick) {
      if (b.operation != operation) continue;
      button->Click();
      return true;
    }
  }
  return false;
}

void HudKeys::Update() {
  // The window losing focus pauses the drive, as the pause button would.
  if (Input::focusLost()) Press(manager + ".Pause_fun");
  // Enter on a panel is the focus's press; the HUD's own Enter is only for when none is up.
  const UiFocus* focus = UiFocus::Current();
  const bool panelUp = focus && focus->focused();
  for (const Shortcut& s : kShortcuts) {
    if (!Input::GetKeyDown(s.key) || (s.key == Key::Return && panelUp)) continue;
    // Stopping at the first success matters: Escape's Pause_fun shows the pause panel, and going
    // on to Resume_fun could undo it in the same frame.
    for (const char* op : s.operations)
      if (Press(Qualified(manager, op))) break;
  }
}

}  // namespace parkade
