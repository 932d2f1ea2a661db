/*
 * Works out the possible courses by playing the lock-out rules forward instead of tapping buttons.
 * All gathers each button's rules and the set clickable at the start, then walks depth first:
 * every step lays one piece, records the course so far and goes on with the set that piece leaves.
 */
#include "custom/CourseCatalogue.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include "custom/CustomManger.h"
#include "custom/HideButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace parkade {

namespace {

constexpr int kButtons = 10;
using Clickable = std::array<bool, kButtons>;

// Reads the number after the prefix: Piece7 gives 7, while Piece12, another name or an empty
// reference gives -1 and is passed over.
int NumberOf(const Ref<GameObject>& g) {
  if (!g) return -1;
  const std::string& n = g->name();
  if (n.rfind("Piece", 0) != 0) return -1;
  const int k = std::atoi(n.c_str() + 5);
  return k >= 0 && k < kButtons ? k : -1;
}

void Apply(Clickable& c, const std::vector<Ref<GameObject>>& list, bool on) {
  for (const Ref<GameObject>& g : list)
    if (int k = NumberOf(g); k >= 0) c[static_cast<std::size_t>(k)] = on;
}

}  // namespace

std::vector<CourseCatalogue::Course> CourseCatalogue::All(const CustomManger& m) {
  std::array<const HideButtons*, kButtons> rules{};
  Clickable start{};
  if (m.customDesignGrid)
    for (int k = 0; k < kButtons; ++k)
      if (Transform* b = m.customDesignGrid->transform().Find("Piece" + std::to_string(k))) {
        rules[static_cast<std::size_t>(k)] = b->gameObject().GetComponent<HideButtons>();
        const auto* button = b->gameObject().GetComponent<Button>();
        start[static_cast<std::size_t>(k)] = button && button->interactable;
      }
  if (const HideButtons* s = HideButtons::Instance.get()) Apply(start, s->button_ON, true);

  std::vector<Course> all;
  Course course;
  std::function<void(const Clickable&)> walk = [&](const Clickable& now) {
    for (int p = 0; p < kButtons; ++p) {
      const HideButtons* r = rules[static_cast<std::size_t>(p)];
      if (!now[static_cast<std::size_t>(p)] || !r) continue;
      course.push_back(p);
      all.push_back(course);
      if (course.size() < static_cast<std::size_t>(CustomManger::kMostPieces)) {
        // Each branch changes its own copy, so one choice does not affect its siblings. OFF is
        // applied last, as on a real tap, so a button in both lists ends locked.
        Clickable next = now;
        Apply(next, r->button_ON, true);
        Apply(next, r->button_OFF, false);
        walk(next);
      }
      course.pop_back();
    }
  };
  walk(start);
  return all;
}

}  // namespace parkade
