#pragma once
// StartCamAnim: the intro flight of a parking level, on the camera rig that also carries the
// VehicleCamera.
//
//   state                entered                         camera                left when
//   Start view           Start (callStartLevel)          the level's CamPos    0.01 s later
//   At the parking place Delay: complete = true          the Finish's CamPos   1 s after start,
//                                                                              or the space key
//   Flying               startAnim = true                towards orgPos at     it reaches the
//                                                        moveSpeed             level's CamPos
//   Landed               VehicleCamera on, HUD shown,    follows the car       -
//                        this component off
//
// The landing tests the position only; the rotation blend may still be short of orgRot. A
// run without a level (a missing template) lands at once.
// A space press is kept from the frame it happens until the next physics step, so a frame
// without a step does not lose it.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameManger;

class StartCamAnim : public Behaviour {
  PARKADE_COMPONENT(StartCamAnim)
 public:
  static constexpr float kLandDistance = 0.00001f;

  glm::vec3 orgPos{0.0f};
  glm::vec3 orgRot{0.0f};
  float moveSpeed = 0.0f;
  float rotSpeed = 0.0f;
  bool startAnim = false;
  int ModeID = 0;
  int LevelID = 0;
  bool isCheck = false;
  bool complete = false;
  Ref<GameManger> gameManagerIns;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void callStartLevel();
  void Delay();
  void Delay_Call();

 private:
  void Land();
  bool spaceSeen_ = false;
  std::uint64_t stepFrame_ = ~0ull;
};

}  // namespace parkade
