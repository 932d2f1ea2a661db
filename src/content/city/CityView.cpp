#include "content/city/CityView.h"

#include "core/ChildIndex.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void CityView::Start() {
  // The car is in the scene by now (the city's manager brings it in as it wakes). With a far
  // clip of its own its camera would draw the whole fogged city behind the haze as well.
  GameObject* car = GameObject::FindWithTag("Player");
  Transform* mounted = car ? car->transform().GetChild(ChildIndex::CarMountedCamera) : nullptr;
  if (Camera* cam = mounted ? mounted->gameObject().GetComponent<Camera>() : nullptr) cam->farClip = farClip;
}

void CityView::OnEnable() {
  if (Camera* cam = gameObject().GetComponent<Camera>()) cam->farClip = farClip;
  RenderSettings& rs = RenderSettings::Current();
  if (!applied_) savedStart_ = rs.fogStart, savedEnd_ = rs.fogEnd, savedSkip_ = rs.fogSkippedNear,
                   savedPlainFacets_ = rs.plainFacetsTextured;
  rs.fogStart = fogStart;
  rs.fogEnd = fogEnd;
  // The fog starts a block away: few surfaces end before it, and half the shader variants
  // are spared.
  rs.fogSkippedNear = false;
  // The kerbs, concrete and trunks drawn in plain colours take the textured shader.
  rs.plainFacetsTextured = true;
  applied_ = true;
}

void CityView::OnDisable() {
  if (!applied_) return;
  RenderSettings& rs = RenderSettings::Current();
  rs.fogStart = savedStart_;
  rs.fogEnd = savedEnd_;
  rs.fogSkippedNear = savedSkip_;
  rs.plainFacetsTextured = savedPlainFacets_;
  applied_ = false;
}

}  // namespace parkade
