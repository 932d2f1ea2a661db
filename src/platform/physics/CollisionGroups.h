#pragma once
// Broadphase groups of the physics world. Pairs are only considered when each side's group
// is in the other's mask, so static-static, static-kinematic and static-trigger pairs never
// reach the narrowphase, and queries choose what they can hit.
namespace parkade::physics_groups {

constexpr int kStatic = 1 << 0;
constexpr int kDynamic = 1 << 1;
constexpr int kKinematic = 1 << 2;
constexpr int kTrigger = 1 << 3;
constexpr int kVehicle = 1 << 4;  // added to a car chassis: the wheel rays skip it
constexpr int kQuery = 1 << 5;    // rays

constexpr int kStaticMask = kDynamic | kQuery;
constexpr int kDynamicMask = kStatic | kDynamic | kKinematic | kTrigger | kQuery;
constexpr int kKinematicMask = kDynamic | kTrigger | kQuery;
constexpr int kTriggerMask = kDynamic | kKinematic | kQuery;

constexpr int kSolids = kStatic | kDynamic | kKinematic;

}  // namespace parkade::physics_groups
