/*
 * Builds a row of panels once, then moves and scales it every physics step. Start fills three
 * parallel vectors, indexed by panel: the copies, the content positions that centre them and their
 * scales. FixedUpdate picks the nearest panel while it scales them all, then slides the content
 * toward that pick, so the loop has to finish before the snap.
 */
#include "menu/testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

float testing::SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Slow at both ends: t = 0.25 becomes 0.0625 × 2.5 = 0.156, while 0.5 stays 0.5.
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

float testing::TargetScale(float distance, float panOffset, float scaleOffset) {
  // At the origin (or with no gap to measure by) the panel stands full size.
  if (distance <= 0.0f || panOffset <= 0.0f) return 1.0f;
  // With scaleOffset 1 and panOffset 100, a distance of 150 gives 0.67, and 400 gives 0.25, which
  // is held to 0.5.
  return std::clamp(scaleOffset * (1.0f / (distance / panOffset)), 0.5f, 1.0f);
}

void testing::Start() {
  contentRect = GetComponent<RectTransform>();
  // A negative PanCount counts as zero, since the vectors cannot take a negative size.
  const int count = std::max(PanCount, 0);
  instPans.assign(count, {});
  pansPos.assign(count, glm::vec2(0.0f));
  pansScale.assign(count, glm::vec2(1.0f));
  GameObject* prefab = panPrefab.get();
  if (!prefab) return;
  const RectTransform* prefabRect = prefab->GetComponent<RectTransform>();
  const float width = prefabRect ? prefabRect->rect().width() : 0.0f;
  for (int i = 0; i < count; ++i) {
    GameObject* panel = Instantiate(prefab, &transform(), false);
    panel->SetActive(true);
    instPans[i] = panel;
    std::fprintf(stderr, "%dValueCheck\n", i);
    // The first panel keeps the place it was created at and the stored position (0, 0); the others
    // are laid out from it.
    if (i == 0) continue;
    Transform& t = panel->transform();
    // With a width of 300, a gap of 50 and panel 0 at x = 0, panels 1 and 2 stand at 350 and 700,
    // and their stored x is -350 and -700.
    const float x = instPans[i - 1]->transform().localPosition().x + width + panOffset;
    t.set_localPosition({x, t.localPosition().y, 0.0f});
    pansPos[i] = -glm::vec2(t.localPosition().x, t.localPosition().y);
  }
}

void testing::FixedUpdate() {
  RectTransform* content = contentRect.get();
  if (!content) return;
  const float scaleStep = scaleSpeed * Time::fixedDeltaTime();
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(instPans.size()); ++i) {
    const float distance = std::fabs(content->anchoredPosition().x - pansPos[i].x);
    if (distance < nearest) {
      nearest = distance;
      selectedPanID = i;
    }
    GameObject* panel = instPans[i].get();
    if (!panel) continue;
    const float target = TargetScale(distance, panOffset, scaleOffset);
    const glm::vec3 scale = panel->transform().localScale();
    // Eases from the panel's present scale, so the change builds up over many steps.
    pansScale[i] = {SmoothStep(scale.x, target, scaleStep), SmoothStep(scale.y, target, scaleStep)};
    panel->transform().set_localScale({pansScale[i].x, pansScale[i].y, 0.0f});
  }
  // A drag stops only the snapping; selection and scaling above have already run. The empty check
  // protects the index below.
  if (isScrolling || pansPos.empty()) return;
  contentVector.x = SmoothStep(content->anchoredPosition().x, pansPos[selectedPanID].x, snapSpeed * Time::fixedDeltaTime());
  // Only x of contentVector is ever written, so the content's anchored y is set to 0 here.
  content->set_anchoredPosition(contentVector);
}

void testing::Scrolling(bool scroll) { isScrolling = scroll; }

}  // namespace parkade
