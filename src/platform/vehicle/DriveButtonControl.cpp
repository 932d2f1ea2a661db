/*
 * Keeps a shared list of the enabled driving buttons, which OnEnable joins and OnDisable leaves,
 * so AnyPressed can answer for a role without searching the scenes.
 */
#include "platform/vehicle/DriveButtonControl.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"

namespace parkade {

namespace {
std::vector<Ref<DriveButtonControl>>& Live() {
  static std::vector<Ref<DriveButtonControl>> live;
  return live;
}
}  // namespace

bool DriveButtonControl::AnyPressed(Role role) {
  auto& live = Live();
  // Entries whose button is gone are dropped first, because the test below dereferences each one.
  std::erase_if(live, [](const Ref<DriveButtonControl>& r) { return !r; });
  return std::any_of(live.begin(), live.end(),
                     [&](const Ref<DriveButtonControl>& b) { return b->role == role && b->pressed_; });
}

void DriveButtonControl::OnEnable() { Live().emplace_back(this); }

void DriveButtonControl::OnDisable() {
  pressed_ = false;
  std::erase_if(Live(), [&](const Ref<DriveButtonControl>& r) { return !r || r.get() == this; });
}

}  // namespace parkade
