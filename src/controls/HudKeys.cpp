#include "controls/HudKeys.h"

#include <initializer_list>

#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScriptCommands.h"

namespace parkade {

namespace {

struct Shortcut {
  Key key;
  std::initializer_list<const char*> operations;
};

const Shortcut kShortcuts[] = {
    {Key::R, {"GearUpDown_fun"}},
    {Key::Escape, {"Pause_fun", "BackSetting_fun", "Resume_fun"}},
    {Key::Backspace, {"Pause_fun", "BackSetting_fun", "Resume_fun"}},
    {Key::C, {"CamereaChange_fun"}},
    {Key::Q, {"LeftInd_fun"}},
    {Key::E, {"RightInd_fun"}},
    {Key::Return, {"Next_fun"}},
};

}  // namespace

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
  for (const Shortcut& s : kShortcuts) {
    if (!Input::GetKeyDown(s.key)) continue;
    for (const char* op : s.operations)
      if (Press(manager + "." + op)) break;
  }
}

}  // namespace parkade
