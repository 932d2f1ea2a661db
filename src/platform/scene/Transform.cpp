/*
 * Stores a local pose per object and works out world values by walking up the parent chain on each
 * call, so there is no cached world pose to refresh. The local setters share one order: WillMove
 * saves the old world pose for drawing, the field is written, then Touch bumps the version and
 * tells watchers. World setters convert into the parent's space and end in those same setters. The
 * hierarchy itself lives in the owning child and root lists of GameObject and Scene, and SetParent
 * moves ownership between them while keeping the watch counts right.
 */
#include "platform/scene/Transform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace parkade {

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 stays -90 here and becomes 270.
  if (d < 0) d += 360.0f;
  // Rounding noise just under a full turn reads as 0, not as 359.9999.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Watches, the version and the step snapshot are not copied: a copied watch count would have no
// Unwatch to bring it back to zero.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_),
      interpolated_(o.interpolated_) {}

void Transform::Touch() {
  // Only this transform's version changes. Children carried along keep theirs; their watchers hear
  // through NoteMoved.
  ++version_;
  if (watchedBelow_ > 0) NoteMoved();
}

// Walks only the branches that hold watched transforms.
void Transform::NoteMoved() {
  if (watchCount_ > 0 && observer_ && !moveNoted_) {
    // Set before the call, so an observer that takes the note inside TransformMoved leaves it
    // cleared.
    moveNoted_ = true;
    observer_->TransformMoved(*this);
  }
  // Goes on even if this transform was already noted, because a child's note may have been taken
  // since.
  for (auto& k : gameObject().children_)
    if (Transform& c = k->transform(); c.watchedBelow_ > 0) c.NoteMoved();
}

void Transform::AddWatchedBelow(int delta) {
  // Starts at this transform itself, so each watchedBelow_ equals its own watches plus the totals
  // of its children.
  for (Transform* t = this; t; t = t->parent()) t->watchedBelow_ += delta;
}

void Transform::Watch(TransformObserver& observer) {
  if (watchCount_ == 0) moveNoted_ = false;  // a note left from an earlier watch is stale
  // There is one observer slot, so a later Watch replaces the observer for the earlier watches
  // too.
  observer_ = &observer;
  ++watchCount_;
  AddWatchedBelow(1);
}

void Transform::Unwatch() {
  if (watchCount_ == 0) return;
  --watchCount_;
  AddWatchedBelow(-1);
  if (watchCount_ == 0) observer_ = nullptr;
}

bool Transform::TakeMoveNote() { return std::exchange(moveNoted_, false); }

// Has to run before the local fields change, since position() and rotation() read them.
void Transform::WillMove() {
  if (!interpolated_) return;
  if (!Time::inFixedStep()) {
    movedInStep_ = 0;
    return;
  }
  const std::uint64_t step = Time::fixedStepCount();
  // Only the first move in a step saves a pose; a set_position followed by set_rotation still
  // blends from where the step began.
  if (movedInStep_ == step) return;
  stepFromPosition_ = position();
  stepFromRotation_ = rotation();
  movedInStep_ = step;
}

void Transform::set_interpolated(bool on) {
  interpolated_ = on;
  movedInStep_ = 0;
}

bool Transform::blending() const {
  // A snapshot holds for the latest step only: moved in step 12 but not in 13, the transform is
  // drawn at its present pose.
  return interpolated_ && movedInStep_ != 0 && movedInStep_ == Time::fixedStepCount();
}

glm::vec3 Transform::renderPosition() const {
  if (!blending()) return position();
  // From x = 1 to x = 2 at fraction 0.25, this draws x = 1.25.
  return glm::mix(stepFromPosition_, position(), Time::fixedStepFraction());
}

glm::quat Transform::renderRotation() const {
  if (!blending()) return rotation();
  return glm::slerp(stepFromRotation_, rotation(), Time::fixedStepFraction());
}

glm::mat4 Transform::renderLocalToWorldMatrix() const {
  if (!blending()) return localToWorldMatrix();
  glm::mat4 m = glm::mat4_cast(renderRotation());
  // Scale is not blended; the present value applies at once.
  const glm::vec3 s = lossyScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(renderPosition(), 1.0f);
  return m;
}

void Transform::set_localPosition(const glm::vec3& p) {
  WillMove();
  localPosition_ = p;
  Touch();
}
void Transform::set_localRotation(const glm::quat& r) {
  WillMove();
  // localMatrix() and rotation() rely on unit length, which repeated products would slowly lose.
  localRotation_ = glm::normalize(r);
  Touch();
}
void Transform::set_localScale(const glm::vec3& s) {
  WillMove();
  localScale_ = s;
  Touch();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the columns gives rotation times scale, so a point is scaled along the local axes
  // first, then rotated, then moved.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // Only the parent's matrix matters here; a transform's own rotation and scale do not shift its
  // origin.
  return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // A plain per-axis product that ignores rotation between the levels, so it is exact only when
  // the axes line up.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::set_position(const glm::vec3& p) {
  const Transform* par = parent();
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local 2. The
  // parent's scale must be nonzero on every axis for the inverse to exist.
  set_localPosition(par ? glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::set_rotation(const glm::quat& r) {
  const Transform* par = parent();
  // World rotation is parent * local, so the parent's part is undone from the left.
  set_localRotation(par ? glm::inverse(par->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  set_position(p);
  set_rotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  // Uses rotation alone, so the length of d is kept whatever the scale.
  return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  if (worldSpace)
    set_position(position() + delta);
  else
    set_position(position() + rotation() * delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q = QuatFromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (worldSpace)
    set_rotation(q * rotation());
  else
    set_localRotation(localRotation_ * q);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // A quarter turn about +Y around the origin takes (1, 0, 0) to (0, 0, -1). The axis must not be
  // zero, as it is normalized.
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target at this very position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Within about 0.8 degrees of up, the cross product behind the look rotation nearly vanishes;
  // looking straight up with the default up therefore uses +Z.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH maps +Z to dir, matching our +Z forward.
  set_rotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return t;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
  GameObject& self = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == self.parent()) return;
  // IsChildOf counts the transform itself, so parenting to itself is refused as well.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle

  // Read before relinking; afterwards these would go through the new parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();

  // The watch counts follow the branch to its new place.
  if (Transform* oldParent = parent(); oldParent && watchedBelow_ > 0) oldParent->AddWatchedBelow(-watchedBelow_);
  // Keeps the object alive while it is in neither list.
  std::unique_ptr<GameObject> owned;
  if (GameObject* old = self.parent_) {
    auto& kids = old->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == &self; });
    owned = std::move(*it);
    kids.erase(it);
  } else {
    owned = self.scene_->ReleaseRoot(&self);
  }
  // Saved now because SetSceneRecursive may change scene_, and the wake check below needs the old
  // one.
  Scene* oldScene = self.scene_;
  if (target) {
    self.parent_ = target;
    target->children_.push_back(std::move(owned));
    target->ClearBranchMarks();
    self.SetSceneRecursive(target->scene_);
    if (watchedBelow_ > 0) newParent->AddWatchedBelow(watchedBelow_);
  } else {
    self.parent_ = nullptr;
    Scene* s = oldScene ? oldScene : &Engine::Current().creationScene();
    s->AdoptRoot(std::move(owned));
  }

  if (keepWorldPlacement) {
    set_position(wp);
    set_rotation(wr);
    const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under parent scale 2 becomes local 3; the floor avoids dividing by a zero
    // parent scale.
    set_localScale(ws / glm::max(ps, glm::vec3(1e-6f)));
  } else {
    // The local values stand, but the world pose may differ under the new parent, so watchers must
    // still hear.
    Touch();
  }
  const bool wasLive = oldScene && oldScene->live();
  self.RefreshActive(target ? target->activeInHierarchy() : true);
  // Wakes only on entering a live scene from one that was not live, so moves between live scenes
  // do not wake it again.
  if (!wasLive && self.scene_ && self.scene_->live()) Engine::Current().Wake(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& kids = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    Transform* next = nullptr;
    // The first child with the name wins and there is no backtracking: "a/b" fails if the b sits
    // under a second a.
    for (auto& k : at->gameObject().children_)
      if (k->name() == part) {
        next = &k->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    // Needed to end the loop: npos + 1 wraps to 0, so the path would never get shorter.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path finds nothing rather than this transform.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const GameObject& self = gameObject();
  const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &self) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = gameObject();
  auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& k) { return k.get() == &self; });
  auto owned = std::move(*it);
  list.erase(it);
  // The index counts places after removal: moving A to 2 in A, B, C gives B, C, A. Clamping to the
  // shortened list makes its size mean the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(owned));
}

// Relies on the clamp in SetSiblingIndex to turn this huge index into the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// SetParent removes the child from the list, so index 0 is the next one each time.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

}  // namespace parkade
