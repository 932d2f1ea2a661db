#pragma once
// UiFocus: the keyboard's and a controller's focus in the menus and panels (one for the
// session, run by the UiSystem). A controller's d-pad arrives as the arrow keys and its A as
// Return, so both work the same way; its left stick moves the focus as the arrows do. A held
// arrow, d-pad or stick moves on after a moment (FocusRepeat).
//
// Candidates are the buttons and sliders of the working scope (FocusScope: the one drawn on
// top that holds a candidate) that a tap could press now: active, interactable, and the
// control the pointer would hit at their centre, inside the window. So hidden, disabled and
// covered buttons are skipped, and a modal pop-up keeps the focus to itself.
//
//   | event                                    | focus                                            |
//   |------------------------------------------|--------------------------------------------------|
//   | no focus, or it stopped being a candidate | back to the latest button it left that is a     |
//   | (a page or pop-up came or went)           | candidate again (closing a pop-up returns to the |
//   |                                           | button that opened it), else the start: the      |
//   |                                           | candidate with the highest focusPriority, ties   |
//   |                                           | in draw order                                    |
//   | Up / Down / Left / Right (arrow, d-pad,   | the nearest candidate that way; nothing that way:|
//   | stick; held: again after 0.4 s, then      | the control's own focusOtherwise that way, if it |
//   | every 0.1 s)                              | is a candidate, else it stays. Left / Right on a |
//   |                                           | slider move its value                            |
//   | Return / Space                            | presses the focused button                       |
//   | Request(control) (a panel opened)         | that control at the next settle, if a candidate  |
//   | the pointer moves onto a candidate        | that candidate (moving elsewhere keeps it)       |
//   | no scope holds a candidate                | none (the keys do nothing here)                  |
//
// A ring around the focused control is drawn over the UI, dark-light-dark so that it reads
// on light and dark backgrounds alike.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/FocusRepeat.h"
#include "platform/scene/Ref.h"

namespace parkade {

class FocusScope;
class UiBatcher;
class UiLayout;
struct UiNode;

class UiFocus {
 public:
  using Move = FocusMove;
  static constexpr float kSliderStep = 0.1f;  // of the slider's range per press

  // The current session's focus, or nullptr without a UI.
  static UiFocus* Current();

  // This frame's keys (after the pointers): moves or presses. `layoutNow` lays the UI out.
  void HandleKeys(const std::function<const UiLayout&()>& layoutNow);
  // Brings the focus up to date with what `layout` shows (and with the pointer's moves).
  void Settle(const UiLayout& layout);
  // The ring around the focused control.
  void Draw(UiBatcher& out, const UiLayout& layout) const;

  // For the script driver and tests: what the keys would do.
  void Step(const UiLayout& layout, Move move);
  void Press();

  GameObject* focused() const { return focus_.get(); }
  // Puts the focus on `control` once the frame's changes are laid out (a panel just opened
  // takes it into its own controls); the control it leaves is where it returns to.
  void Request(GameObject* control) { requested_ = control; }
  void Forget();  // the scene is going: nothing focused, nothing to return to

 private:
  struct Candidate {
    GameObject* object;
    glm::vec2 min, max;  // window pixels
    int order;           // draw order
  };
  // The working scope's candidates (empty: no scope holds one).
  std::vector<Candidate> Candidates(const UiLayout& layout) const;
  void Choose(const std::vector<Candidate>& candidates);

  bool TakeRequest(const UiLayout& layout);
  void Leave();  // the focus is about to move off a control that stays: remember it

  Ref<GameObject> focus_;
  Ref<GameObject> requested_;
  std::vector<Ref<GameObject>> trail_;  // buttons the focus left as they went away, oldest first
  glm::vec2 lastPointer_{-1.0f};
  FocusRepeat repeat_;
};

}  // namespace parkade
