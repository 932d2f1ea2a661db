/*
 * Flies the camera from the parking place to the level's start view, then hands over to the chase
 * camera and the player. Start sets the scene and books two delayed calls: Delay records the end
 * of the flight and jumps to the parking place, Delay_Call sets the camera moving. The physics
 * step does the flying and tests for the landing. The flags complete and startAnim carry the state
 * between these calls, and skipSeen_ brings presses from frames to steps.
 */
#include "parking/StartCamAnim.h"

#include "core/StoreKeys.h"
#include "core/Tags.h"
#include "parking/GameManger.h"
#include "parking/LevelsData.h"
#include "parking/timerScript.h"
#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

GameObject* LevelCamPos(const GameManger* m) {
  if (!m || !m->lvl) return nullptr;
  auto* data = m->lvl->GetComponent<LevelsData>();
  return data ? data->CamPos.get() : nullptr;
}

// Returns `to` itself once it is within one step, so the flight ends exactly on its goal and can
// meet the tiny landing distance.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len < 1e-9f) return to;
  return from + d / len * maxStep;
}

glm::quat Blend(const glm::quat& from, glm::quat to, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(glm::lerp(from, to, t));
}

bool SkipPressed() { return Input::GetKeyDown(Key::Space) || Input::pointerDown(); }

// Number 4 with the title "Ramp" gives "Level 4: Ramp", without a title "Level 4", and without
// level data an empty text.
std::string LevelTitle(const GameManger* m) {
  auto* data = m && m->lvl ? m->lvl->GetComponent<LevelsData>() : nullptr;
  if (!data) return "";
  const std::string number = "Level " + std::to_string(data->levelNo);
  return data->title.empty() ? number : number + ": " + data->title;
}

}  // namespace

// With isCheck set, the ModeID and LevelID already on the component are kept instead of the stored
// ones.
void StartCamAnim::Awake() {
  if (isCheck) return;
  ModeID = SettingsStore::Current().GetInt(StoreKeys::ModeID);
  LevelID = SettingsStore::Current().GetInt(StoreKeys::levelID);
}

void StartCamAnim::Start() {
  // The manager has to be known first: HoldDriving, the title and the start view all go through
  // it.
  gameManagerIns = GameManger::Instance;
  HoldDriving(true);
  if (caption) caption->SetActive(true);
  if (titleText) titleText->text = LevelTitle(gameManagerIns.get());
  callStartLevel();
  Invoke("Delay", 0.01f);
  Invoke("Delay_Call", 1.0f);
}

void StartCamAnim::callStartLevel() {
  // Outside modes 0 to 3 the camera stays where the scene put it.
  if (ModeID < 0 || ModeID > 3) return;
  if (GameObject* cam = LevelCamPos(gameManagerIns.get())) {
    transform().set_position(cam->transform().position());
    transform().set_rotation(cam->transform().rotation());
  }
}

// The end of the flight is recorded before the camera jumps to the Finish; without a level, the
// camera's own pose serves as the end and must be read before it moves.
void StartCamAnim::Delay() {
  startAnim = false;
  // The flight ends on the start view, wherever a press may have moved the camera before.
  if (GameObject* cam = LevelCamPos(gameManagerIns.get())) {
    orgPos = cam->transform().position();
    orgRot = cam->transform().eulerAngles();
  } else {
    orgPos = transform().position();
    orgRot = transform().eulerAngles();
  }
  if (GameObject* finish = GameObject::FindWithTag(Tags::Finish)) {
    if (Transform* view = finish->transform().Find("CamPos")) {
      transform().set_rotation(view->rotation());
      transform().set_position(view->position());
    }
  }
  // Set only now because Start has placed the camera on the level's CamPos, where the landing test
  // would otherwise pass at once. If no Finish view moved the camera away, the next step does
  // land.
  complete = true;
}

void StartCamAnim::Delay_Call() { startAnim = true; }

void StartCamAnim::Update() {
  // A press in a frame without a physics step waits for the next step.
  if (SkipPressed() && stepFrame_ != Time::frameCount()) skipSeen_ = true;
}

void StartCamAnim::FixedUpdate() {
  // Marks this frame as one whose press the step has read, so that Update does not count the same
  // press a second time and turn one tap into both start and landing.
  stepFrame_ = Time::frameCount();
  if (SkipPressed()) skipSeen_ = true;
  if (skipSeen_ && complete) {
    skipSeen_ = false;
    // The first press starts the flight; a press while flying puts the camera down at once.
    if (startAnim) transform().SetPositionAndRotation(orgPos, QuatFromEuler(orgRot));
    startAnim = true;
  }
  const float dt = Time::deltaTime();
  if (startAnim) {
    transform().set_position(MoveTowards(transform().position(), orgPos, moveSpeed * dt));
    transform().set_rotation(Blend(transform().rotation(), QuatFromEuler(orgRot), rotSpeed * dt));
  }
  // Without a level there is nowhere to fly to: the car is handed the camera and the HUD at
  // once, rather than leaving the player without controls.
  GameObject* landing = LevelCamPos(gameManagerIns.get());
  // Measured against the CamPos as it is now, while the flight heads for the position recorded in
  // Delay; a CamPos that moved in between would not be reached.
  if (complete && (!landing || glm::length(transform().position() - landing->transform().position()) < kLandDistance))
    Land();
}

void StartCamAnim::Land() {
  startAnim = false;
  if (auto* follow = GetComponent<VehicleCamera>()) {
    follow->set_enabled(true);
    // Without a player the chase camera is still switched on, but its target is left as it was.
    if (gameManagerIns && gameManagerIns->Player)
      follow->SetTarget(gameManagerIns->Player->GetComponent<VehicleController>());
  }
  set_enabled(false);
  if (gameManagerIns && gameManagerIns->ControlPanel) gameManagerIns->ControlPanel->SetActive(true);
  if (caption) caption->SetActive(false);
  HoldDriving(false);
  // The timer counts up, so this keeps the seconds already on it when the player gets control.
  if (gameManagerIns && gameManagerIns->Timer_) gameManagerIns->drivingFrom = gameManagerIns->Timer_->timeRemaining;
  complete = false;
}

// Does nothing when there is no manager, no player or no VehicleController on it.
void StartCamAnim::HoldDriving(bool hold) {
  GameObject* car = gameManagerIns ? gameManagerIns->Player.get() : nullptr;
  if (auto* drive = car ? car->GetComponent<VehicleController>() : nullptr) drive->set_acceptsInput(!hold);
}

}  // namespace parkade
