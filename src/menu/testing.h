#pragma once
// testing: a horizontal strip of panels that snaps to the panel nearest the strip's origin and
// enlarges it. Placed on the content object of a horizontal scroll view.
//
// At start it makes PanCount copies of panPrefab side by side, panOffset apart (panel i at the
// x of panel i-1 plus the prefab's width plus the gap), and remembers for each panel the content
// position that brings it to the origin (its negated local position; panel 0: (0, 0)).
//
// Every physics step:
//   - the panel whose position is nearest the content's anchored x is selected (ties: the
//     lower index);
//   - each panel eases (smooth-step, scaleSpeed × step) toward the scale
//     scaleOffset × panOffset / distance, held to 0.5..1 (1 at the origin);
//   - unless the player is dragging (Scrolling(true)), the content eases (smooth-step,
//     snapSpeed × step) toward the selected panel's position.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class RectTransform;

class testing : public Behaviour {
  PARKADE_COMPONENT(testing)
 public:
  int PanCount = 0;
  Ref<GameObject> panPrefab;
  float panOffset = 0.0f;
  float snapSpeed = 0.0f;
  float scaleOffset = 0.0f;
  float scaleSpeed = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  // The scroll view's drag begin (true) and end (false).
  void Scrolling(bool scroll);

  // Smooth-step from `from` to `to`: t held to 0..1 and eased as 3t² − 2t³.
  static float SmoothStep(float from, float to, float t);
  // The scale a panel `distance` away from the origin aims at.
  static float TargetScale(float distance, float panOffset, float scaleOffset);

  int selected() const { return selectedPanID; }
  const std::vector<Ref<GameObject>>& panels() const { return instPans; }
  const std::vector<glm::vec2>& panelPositions() const { return pansPos; }

 private:
  std::vector<Ref<GameObject>> instPans;
  std::vector<glm::vec2> pansPos;
  std::vector<glm::vec2> pansScale;
  Ref<RectTransform> contentRect;
  int selectedPanID = 0;
  bool isScrolling = false;
  glm::vec2 contentVector{0.0f};
};

}  // namespace parkade
