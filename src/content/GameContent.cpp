#include "content/GameContent.h"

#include "content/StartUpLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void InstallContent(Engine& engine) {
  auto& sm = engine.sceneManager();
  sm.SetBuilder(0, [](SceneBuild& b) {
    b.Step([](Scene& s) { s.Create("StartUp")->AddComponent<StartUpLoader>(); });
  });
  for (int i = 1; i <= 4; ++i) {
    sm.SetBuilder(i, [](SceneBuild& b) {
      b.Step([](Scene& s) { s.Create("Main Camera"); });
    });
  }
}

}  // namespace parkade
