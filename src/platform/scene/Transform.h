#pragma once
// Transform: the placement of a GameObject and its place in the hierarchy.
// Local values are stored; world values are derived through the parent chain.
// Rotations are quaternions; Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), with +Y up and +Z forward.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace parkade {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

class Transform;

// Hears that a watched transform, or one of its parents, moved. Physics watches the transforms
// its colliders stand on, so a step touches only what moved, not every building of a city.
class TransformObserver {
 public:
  virtual void TransformMoved(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;
};

class Transform : public Component {
  PARKADE_COMPONENT(Transform)
 public:
  Transform() = default;
  Transform(const Transform& o);

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void set_localPosition(const glm::vec3& p);
  void set_localRotation(const glm::quat& r);
  void set_localScale(const glm::vec3& s);
  void set_localEulerAngles(const glm::vec3& degrees) { set_localRotation(QuatFromEuler(degrees)); }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void set_position(const glm::vec3& p);
  void set_rotation(const glm::quat& r);
  void set_eulerAngles(const glm::vec3& degrees) { set_rotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const;
  Transform* root();
  // keepWorldPlacement: keep the world pose (recomputing the local one), else keep local values.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  int childCount() const;
  Transform* GetChild(int index) const;  // nullptr when out of range
  Transform* Find(std::string_view nameOrPath) const;  // direct child, or "a/b" below it
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void DetachChildren();
  bool IsChildOf(const Transform* other) const;

  // Bumped whenever this transform's local pose changes; physics and rendering compare it.
  std::uint64_t version() const { return version_; }

  // Drawing between physics steps. An interpolated transform remembers its world pose from
  // before it was moved in the latest fixed step; its render pose blends from there to where
  // it stands now by the share of the next step already run (Time::fixedStepFraction), so a
  // body that physics moves 50 times a second is drawn smoothly at any frame rate. A move
  // outside a fixed step (a teleport, a reset, an animation) is drawn where it is at once.
  bool interpolated() const { return interpolated_; }
  void set_interpolated(bool on);
  bool blending() const;  // the render pose differs from the pose now
  glm::vec3 renderPosition() const;
  glm::quat renderRotation() const;
  glm::mat4 renderLocalToWorldMatrix() const;

  // Watching: each Watch is matched by one Unwatch. The observer hears of a move once until it
  // calls TakeMoveNote (it may queue the transform and read the notes later).
  void Watch(TransformObserver& observer);
  void Unwatch();
  bool TakeMoveNote();

 private:
  void Touch();
  void WillMove();
  void NoteMoved();
  void AddWatchedBelow(int delta);
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t version_ = 0;
  bool interpolated_ = false;
  std::uint64_t movedInStep_ = 0;  // the fixed step it was last moved in; 0: not in a step
  glm::vec3 stepFromPosition_{0.0f};
  glm::quat stepFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  TransformObserver* observer_ = nullptr;
  int watchCount_ = 0;    // watches on this transform
  int watchedBelow_ = 0;  // watches on this transform and everything under it
  bool moveNoted_ = false;
};

}  // namespace parkade
