// The city's view distance: the fog closes in before the camera's far clip while the city's
// camera is there, and the game's own fog is back once it goes.
#include <gtest/gtest.h>

#include "content/city/CityView.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

TEST(CityViewTest, FogEndsBeforeTheFarClipAndTheGamesFogReturnsWhenTheCameraGoes) {
  Engine engine;
  const RenderSettings before = RenderSettings::Current();
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  auto* view = cam->AddComponent<CityView>();
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(camera->farClip, view->farClip);
  EXPECT_LT(RenderSettings::Current().fogEnd, camera->farClip);
  EXPECT_LT(RenderSettings::Current().fogStart, RenderSettings::Current().fogEnd);
  EXPECT_FALSE(RenderSettings::Current().fogSkippedNear);
  EXPECT_TRUE(RenderSettings::Current().plainFacetsTextured);
  cam->SetActive(false);
  cam->SetActive(true);  // hidden and shown again: still the game's fog underneath
  Destroy(cam);
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogStart, before.fogStart);
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEnd, before.fogEnd);
  EXPECT_EQ(RenderSettings::Current().fogSkippedNear, before.fogSkippedNear);
  EXPECT_EQ(RenderSettings::Current().plainFacetsTextured, before.plainFacetsTextured);
}

}  // namespace
}  // namespace parkade
