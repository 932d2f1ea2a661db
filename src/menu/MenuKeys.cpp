/*
 * Turns Escape and Backspace into a press of the closing button in front. Update polls the keys,
 * and Back tries a Close button before the listed operations, stopping at the first press that
 * succeeds.
 */
#include "menu/MenuKeys.h"

#include "controls/HudKeys.h"
#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScriptCommands.h"

namespace parkade {

namespace {

// Order matters: TopBack_fun stays last so that an open pop-up takes the press before the page
// does.
constexpr const char* kDismissals[] = {
    "MenuManger.HideColorPopUP_fun", "MenuManger.HideSkinsPopUp_fun",   "MenuManger.HideRimsPopUp_fun",
    "MenuManger.HideLockCarPanel_fun", "MenuManger.HideRewardPanel_fun", "MenuManger.HideSpecialOffer_fun",
    "MenuManger.HideInternetDialog",   "MenuManger.TopBack_fun"};

Button* TopMostClose() {
  Button* top = nullptr;
  for (UiControl* control : AllUiControls()) {
    auto* button = dynamic_cast<Button*>(control);
    if (button && button->gameObject().name() == "Close" && button->gameObject().activeInHierarchy() &&
        button->IsInteractable())
      top = button;  // later in the hierarchy is drawn on top
  }
  return top;
}

}  // namespace

bool MenuKeys::Back() {
  if (Button* close = TopMostClose()) {
    close->Click();
    return true;
  }
  for (const char* op : kDismissals)
    if (HudKeys::Press(op)) return true;
  return false;
}

void MenuKeys::Update() {
  // Both keys going down in one frame still make a single step back.
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Backspace)) Back();
}

}  // namespace parkade
