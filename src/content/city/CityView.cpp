#include "content/city/CityView.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void CityView::OnEnable() {
  if (Camera* cam = gameObject().GetComponent<Camera>()) cam->farClip = farClip;
  RenderSettings& rs = RenderSettings::Current();
  if (!applied_) savedStart_ = rs.fogStart, savedEnd_ = rs.fogEnd;
  rs.fogStart = fogStart;
  rs.fogEnd = fogEnd;
  applied_ = true;
}

void CityView::OnDisable() {
  if (!applied_) return;
  RenderSettings& rs = RenderSettings::Current();
  rs.fogStart = savedStart_;
  rs.fogEnd = savedEnd_;
  applied_ = false;
}

}  // namespace parkade
