/*
 * Connects a track to a live object and converts between the track's vec4 and the property itself.
 * Target resolves the path, Write applies a sampled value, and Read and Restore are the pair for
 * saving a value and putting it back. Rotation is why Restore exists: Write takes Euler degrees,
 * while Read hands out a quaternion.
 */
#include "platform/anim/AnimationBinding.h"

#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

std::string_view ColorName(const AnimationTrack& track) {
  return track.name.empty() ? std::string_view("color") : std::string_view(track.name);
}

glm::vec4 QuatAsVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The glm constructor takes w first, although the vec4 carries it last.
glm::quat Vec4AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

GameObject* AnimationBinding::Target(GameObject& root, std::string_view path) {
  if (path.empty()) return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void AnimationBinding::Write(GameObject& target, const AnimationTrack& track, const glm::vec4& value) {
  Transform& t = target.transform();
  switch (track.property) {
    case AnimatedProperty::LocalPosition: t.set_localPosition(glm::vec3(value)); break;
    case AnimatedProperty::LocalEuler: t.set_localEulerAngles(glm::vec3(value)); break;
    case AnimatedProperty::LocalScale: t.set_localScale(glm::vec3(value)); break;
    // Switching an object on or off can run enable and disable code at once, including that of the
    // animator doing the writing.
    case AnimatedProperty::Active: target.SetActive(value.x > 0.5f); break;
    case AnimatedProperty::Color:
      for (auto& c : target.components()) c->SetAnimatedColor(ColorName(track), value);
      break;
    case AnimatedProperty::MaterialColor:
      // A target without a renderer or material is skipped silently.
      if (auto* r = target.GetComponent<MeshRenderer>(); r && r->material) r->material->color = value;
      break;
    case AnimatedProperty::Float:
      for (auto& c : target.components()) c->SetAnimatedFloat(track.name, value.x);
      break;
  }
}

std::optional<glm::vec4> AnimationBinding::Read(const GameObject& target, const AnimationTrack& track) {
  const Transform& t = target.transform();
  switch (track.property) {
    case AnimatedProperty::LocalPosition: return glm::vec4(t.localPosition(), 0.0f);
    // The quaternion restores the exact rotation, where Euler angles read back could differ from
    // those that were set.
    case AnimatedProperty::LocalEuler: return QuatAsVec4(t.localRotation());
    case AnimatedProperty::LocalScale: return glm::vec4(t.localScale(), 0.0f);
    // All four parts get the number, but Write looks only at x: 1 passes its 0.5 threshold and 0
    // does not.
    case AnimatedProperty::Active: return glm::vec4(target.activeSelf() ? 1.0f : 0.0f);
    case AnimatedProperty::MaterialColor:
      if (auto* r = target.GetComponent<MeshRenderer>(); r && r->material) return r->material->color;
      return std::nullopt;
    case AnimatedProperty::Color:
    case AnimatedProperty::Float: return std::nullopt;
  }
  return std::nullopt;
}

void AnimationBinding::Restore(GameObject& target, const AnimationTrack& track, const glm::vec4& value) {
  if (track.property == AnimatedProperty::LocalEuler) {
    // Through Write, the quaternion's x, y and z would be taken for degrees.
    target.transform().set_localRotation(Vec4AsQuat(value));
    return;
  }
  Write(target, track, value);
}

}  // namespace parkade
