#pragma once
// MapPainter: draws the city's little maps into RGBA pixels — the HUD's route map, the level
// pictures and the offence map of the end panels. Roads, routes and markers are thick lines,
// discs and triangles, blended over what is there, with soft edges one pixel wide.
//
// MapView places the map: map metres (x, z) around `centre`, turned so that `heading` points
// up the picture, `metresPerPixel` to the pixel. Pixel rows run top down.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

class Texture;

struct MapView {
  glm::vec2 centre{0.0f};
  float heading = 0.0f;  // radians; 0 is +Z (north) up, positive turns right
  float metresPerPixel = 1.0f;
  glm::ivec2 size{256, 256};

  glm::vec2 ToPixel(glm::vec2 map) const;
  // A view of the whole box (map metres), north up, with `margin` pixels round it.
  static MapView Fit(glm::vec2 min, glm::vec2 max, glm::ivec2 size, float margin);
};

class MapPainter {
 public:
  explicit MapPainter(glm::ivec2 size);

  void Clear(glm::vec4 color);
  // Pixel coordinates.
  void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
  void Disc(glm::vec2 centre, float radius, glm::vec4 color);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
  // Everything outside the circle of the picture's size becomes clear (a round map).
  void RoundOff();

  // Map coordinates through a view.
  void Polyline(const MapView& view, const std::vector<glm::vec2>& points, float width, glm::vec4 color);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  glm::ivec2 size() const { return size_; }
  // Copies the pixels into `texture` (same size) and marks it changed.
  void CopyTo(Texture& texture) const;

 private:
  void Blend(int x, int y, glm::vec4 color, float coverage);
  glm::ivec2 size_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace parkade
