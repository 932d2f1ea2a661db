/*
 * Drives the car along a custom course by itself. RegisterSwitch installs an on/off handler that
 * puts this component on the car; FixedUpdate then waits until CanDrive holds, lets Begin build
 * the path from the course pieces, and from there turns each sensed state into a control step.
 * held_ marks that a fresh start is due, so after an interruption the path is rebuilt from where
 * the car stands.
 */
#include "custom/CourseAutopilot.h"

#include <string>

#include "custom/CoursePiece.h"
#include "custom/CustomManger.h"
#include "parking/Autopilot.h"
#include "parking/FollowerCar.h"
#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// Having an Instance isn't enough: the manager must also be enabled and belong to the active
// scene, so one left from another scene is ignored.
CustomManger* Running() {
  CustomManger* m = CustomManger::Instance.get();
  return m && m->isActiveAndEnabled() && m->gameObject().scene() == &SceneManager::GetActiveScene() ? m : nullptr;
}

// The finish hangs under the last piece of the chain; it is never an entry of it.
const CoursePiece* FinishOf(const CustomManger& m) {
  const GameObject* last = m.levelDesign.empty() ? nullptr : m.levelDesign.back().get();
  if (!last) return nullptr;
  for (const auto& child : last->children())
    if (const auto* p = child->GetComponent<CoursePiece>(); p && p->number == CustomManger::kFinishPiece) return p;
  return nullptr;
}

void Append(std::vector<PathPoint>& out, const CoursePiece& piece) {
  const Transform& t = piece.transform();
  for (const glm::vec2& q : piece.driveLine) {
    const glm::vec3 w = t.TransformPoint({q.x, 0.0f, q.y});
    // Height is dropped, and world x and z become the path's x and y. A point closer than 0.05 to
    // the last one kept is skipped: a line ending at z 10 and the next starting at 10.02 share one
    // point.
    const glm::vec2 at(w.x, w.z);
    // Each piece's line begins where the last one ended.
    if (!out.empty() && glm::length(out.back().pos - at) < 0.05f) continue;
    out.push_back({at, false, false});
  }
}

}  // namespace

std::vector<PathPoint> CourseAutopilot::CourseLine(const CustomManger& m) {
  std::vector<PathPoint> line;
  // Without a finish piece the result is empty, not a line that stops short.
  const CoursePiece* finish = FinishOf(m);
  if (!finish) return line;
  for (const Ref<GameObject>& entry : m.levelDesign)
    if (const auto* piece = entry ? entry->GetComponent<CoursePiece>() : nullptr) Append(line, *piece);
  Append(line, *finish);
  return line;
}

void CourseAutopilot::OnDisable() { Input::SetScriptDrive({}, false); }

bool CourseAutopilot::CanDrive(const CustomManger& m) const {
  if (!m.isComplete || !m.ControlPanel || !m.ControlPanel->activeInHierarchy()) return false;
  auto* drive = GetComponent<VehicleController>();
  auto* body = GetComponent<Rigidbody>();
  return drive && drive->isActiveAndEnabled() && drive->acceptsInput() && body && !body->isKinematic();
}

void CourseAutopilot::Begin(const CustomManger& m) {
  if (auto* drive = GetComponent<VehicleController>()) Autopilot::FitToCar(settings, *drive);
  std::vector<PathPoint> line = CourseLine(m);
  // Points behind the car (the start piece behind its start) are left out.
  const glm::vec3 at3 = transform().position();
  // Leading points less than 0.5 ahead are dropped until one qualifies or only one remains. For a
  // car at the origin facing +z, points at z -2 and 0.3 go, and the one at 1.0 becomes the first.
  const glm::vec2 at(at3.x, at3.z), ahead(transform().forward().x, transform().forward().z);
  while (line.size() > 1 && glm::dot(line.front().pos - at, ahead) < 0.5f) line.erase(line.begin());
  follower_ = PathFollower(settings);
  follower_.SetPath(std::move(line), at);
}

void CourseAutopilot::FixedUpdate() {
  CustomManger* m = Running();
  if (!m || !CanDrive(*m)) {
    held_ = true;
    Input::SetScriptDrive({}, true);  // hands off the pedals until the car can be driven
    return;
  }
  if (held_) Begin(*m);
  held_ = false;
  auto* drive = GetComponent<VehicleController>();
  FollowerCar::Carry(follower_.Step(FollowerCar::Sense(*drive, *m)), *m);
}

void CourseAutopilot::RegisterSwitch() {
  Autopilot::AddSceneSwitch([](bool on, std::string* why) -> std::optional<bool> {
    CustomManger* m = Running();
    // No value, as opposed to false, lets the caller tell "no course running" from a refused
    // switch.
    if (!m) return std::nullopt;
    GameObject* car = m->Player.get();
    auto* pilot = car ? car->GetComponent<CourseAutopilot>() : nullptr;
    if (!on) {
      if (pilot) pilot->set_enabled(false);
      return true;
    }
    if (!car) {
      if (why) *why = "the course is not being driven yet";
      return false;
    }
    // Reuses a pilot added earlier, so switching on repeatedly doesn't stack components on the
    // car.
    if (!pilot) pilot = car->AddComponent<CourseAutopilot>();
    pilot->set_enabled(true);
    return true;
  });
}

}  // namespace parkade
