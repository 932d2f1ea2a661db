#pragma once
// CityChunkCulling: on the city, shows each chunk of its still geometry only while the main
// camera can see into it — within the chunk's reach (far detail such as trees and lamp posts
// is left out) and not hidden behind the buildings along the streets (CitySightlines).
// The traffic's cars are hidden the same way. Headless, nobody sees the frames: the chunks are
// sorted only when a picture is taken.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/CitySightlines.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class CityChunkCulling : public Behaviour {
  PARKADE_COMPONENT(CityChunkCulling)
 public:
  struct Chunk {
    Ref<GameObject> object;
    int index = -1;  // in the sightlines' chunks; -1: decided by distance only
    glm::vec2 centre{0.0f};
    float reach = 0.0f;  // 0: as far as the camera sees
    // The sightlines' chunks it spans each way round `index` (a chunk of the streets is three
    // of the sightlines' a side, a chunk of the buildings one): seen if any of them is.
    int span = 1;
  };
  // Whether the sightlines' `visible` (from CitySightlines::See) show any part of `c`.
  bool Seen(const Chunk& c, const std::vector<char>& visible) const;
  std::shared_ptr<const CitySightlines> sight;
  std::vector<Chunk> chunks;
  bool occlusion = true;       // false: by distance only
  // A parent whose children move about the city (the traffic's cars): a child's renderers
  // draw only while the sightlines see round its place. The child itself stays on, so it
  // still drives and can be hit.
  Ref<GameObject> movers;
  // How far round a mover's place its parts may reach: half the diagonal of a bus.
  static constexpr float kMoverReach = 6.0f;
  float halfDiagonal = 106.1f;  // a chunk goes only when all of it is out of reach

  void LateUpdate() override;
  int shown() const { return shown_; }

 private:
  void Cull();
  void ShowMovers(bool occlude);
  Ref<Camera> camera_;
  Ref<Camera> prepared_;  // the camera whose pictures call Cull
  std::vector<char> visible_;
  int shown_ = 0;
};

}  // namespace parkade
