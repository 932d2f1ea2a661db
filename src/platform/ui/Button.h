#pragma once
// Button: calls its onClick operations when pressed and released over it (see PointerDispatch
// for the press rules). Scene builders bind operations by name: Bind(button, "MenuManger.Mode_fun", {0}).
// Platform code may add C++ listeners; those are not copied with a template.
#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace parkade {

class Button : public Selectable {
  PARKADE_COMPONENT(Button)
 public:
  std::vector<Binding> onClick;

  void AddListener(std::function<void()> fn) { listeners_.value.push_back(std::move(fn)); }
  // What a click does: the bindings, then the listeners; nothing when not interactable.
  void Click();

  void OnPointerClick(const UiPointer& p) override;
  std::vector<UiBindingList> BindingLists() const override { return {{"", &onClick}}; }

 private:
  NoCopy<std::vector<std::function<void()>>> listeners_;
};

}  // namespace parkade
