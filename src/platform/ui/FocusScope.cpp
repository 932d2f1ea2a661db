/*
 * Keeps one shared list of focus scopes: enabling adds a scope, disabling removes it, and Active
 * drops dead or inactive entries before handing the list out.
 */
#include "platform/ui/FocusScope.h"

#include <algorithm>

namespace parkade {

namespace {

std::vector<Ref<FocusScope>>& Registry() {
  static std::vector<Ref<FocusScope>> scopes;
  return scopes;
}

}  // namespace

void FocusScope::OnEnable() {
  auto& scopes = Registry();
  for (const auto& s : scopes)
    if (s.get() == this) return;
  scopes.emplace_back(this);
}

void FocusScope::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<FocusScope>& s) { return !s || s.get() == this; });
}

// Returns the live list, not a copy: enabling or disabling a scope while iterating over it can
// invalidate the iterators.
const std::vector<Ref<FocusScope>>& FocusScope::Active() {
  auto& scopes = Registry();
  std::erase_if(scopes, [](const Ref<FocusScope>& s) { return !s || !s->isActiveAndEnabled(); });
  return scopes;
}

}  // namespace parkade
