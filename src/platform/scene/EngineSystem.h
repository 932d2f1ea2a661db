#pragma once
// A platform service that takes part in the frame: the device pumps input at BeginFrame,
// physics steps in FixedStep, the renderer draws in Render.
#include <string>

namespace parkade {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void EndFrame() {}
  virtual void Render() {}
  // Called just before a scene's objects are destroyed by a scene change.
  virtual void SceneUnloading(Scene& /*scene*/) {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace parkade
