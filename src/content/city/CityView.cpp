#include "content/city/CityView.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void CityView::OnEnable() {
  if (Camera* cam = gameObject().GetComponent<Camera>()) cam->farClip = farClip;
  RenderSettings& rs = RenderSettings::Current();
  if (!applied_) savedStart_ = rs.fogStart, savedEnd_ = rs.fogEnd, savedSkip_ = rs.fogSkippedNear;
  rs.fogStart = fogStart;
  rs.fogEnd = fogEnd;
  // The fog starts a block away: few surfaces end before it, and half the shader variants
  // are spared.
  rs.fogSkippedNear = false;
  applied_ = true;
}

void CityView::OnDisable() {
  if (!applied_) return;
  RenderSettings& rs = RenderSettings::Current();
  rs.fogStart = savedStart_;
  rs.fogEnd = savedEnd_;
  rs.fogSkippedNear = savedSkip_;
  applied_ = false;
}

}  // namespace parkade
