#pragma once
// StartCamAnim: the intro flight of a parking level, on the camera rig that also carries the
// VehicleCamera.
//
//   state                entered                         camera                left when
//   Start view           Start (callStartLevel)          the level's CamPos    0.01 s later
//   At the parking place Delay: complete = true          the Finish's CamPos   1 s after start,
//                                                                              or a skip press
//   Flying               startAnim = true                towards orgPos at     it reaches the
//                                                        moveSpeed; a skip     level's CamPos
//                                                        press: at orgPos
//   Landed               VehicleCamera on, HUD shown,    follows the car       -
//                        this component off
//
// The landing tests the position only; the rotation blend may still be short of orgRot. A
// run without a level (a missing template) lands at once.
// Skipping: Space or a tap / click anywhere starts the flight home at once; a press while it
// flies puts the camera down on the start view, so it lands in that step. A press is kept
// until the next physics step, so a frame without a step does not lose it, and a press before
// the camera has reached the parking place waits for it (the flight's end is known then).
// While the camera flies the car takes no driving input and the caption shows the level's
// title and the skip hint; the landing gives both back.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameManger;
class Text;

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
  Ref<GameObject> caption;  // the level's title and the skip hint, shown during the flight
  Ref<Text> titleText;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void callStartLevel();
  void Delay();
  void Delay_Call();

 private:
  void Land();
  void HoldDriving(bool hold);
  bool skipSeen_ = false;
  std::uint64_t stepFrame_ = ~0ull;
};

}  // namespace parkade
