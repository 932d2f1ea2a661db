#pragma once
// StartUpPrivacy: the first run's privacy prompt on the start-up screen, shown over the
// loading bar from the first frame so a new player can read and accept it while the menu
// loads. Accepting it here is accepting it in the menu: nothing is written at the press; the
// choice rides along into the menu (the object outlives the start-up scene) and presses the
// menu's own prompt there, in the menu's first frame, once the menu has run its first-run
// start-up with that prompt up. The store sees exactly what a press in the menu writes.
//
//   state      Accept_fun                         a frame with the menu's prompt up
//   shown      prompt hidden, kept across loads   -
//   accepted   -                                  MenuManger::Accept_fun, then removed
//   shown, the start-up scene goes: removed with it; the menu shows its own prompt
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameObject;

class StartUpPrivacy : public Behaviour {
  PARKADE_COMPONENT(StartUpPrivacy)
 public:
  static inline Ref<StartUpPrivacy> Instance;  // the prompt on screen or carried, if any
  Ref<GameObject> prompt;                       // the prompt's layer, hidden once accepted

  static void RegisterOperations();
  void Awake() override { Instance = this; }
  void Update() override;

  void Accept_fun();
  void Link_fun(std::string URL);
  bool showing() const;
  bool accepted() const { return accepted_; }

 private:
  bool accepted_ = false;
};

}  // namespace parkade
