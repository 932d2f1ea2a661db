#pragma once
// CitySightlines: which chunks of the city an eye at street level can see. The streets are
// walled by buildings, so from the road a driver sees the street ahead, the openings of the
// side streets and the towers over the roofs, and nothing of the blocks behind the first row.
// The buildings go into a ground grid of cells (the height of the walls that fill a cell
// completely: what hides; the height of the tallest thing touching it: what can show), and
// rays fan out from the eye across the view. A ray keeps the steepest slope of the walls it has
// passed; a cell beyond shows only if something in it rises above that slope. Everything
// errs towards showing: walls count only where they fill a cell, anything in a cell may stand
// `kDetailHeight` tall (trees, lamps), and the chunks round the eye always show.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

class CitySightlines {
 public:
  static constexpr float kDetailHeight = 12.0f;
  // Chunks of `chunk` metres from `origin`, `count` of them each way; cells of `cell` metres.
  CitySightlines(glm::vec2 origin, float chunk, glm::ivec2 count, float cell = 4.0f);

  // A building from the ground up: a rectangle of `size` (x across, y along its own z axis)
  // centred at `centre`, turned by `yaw` radians; walls to `wallTop`, roof things to `top`.
  void AddBuilding(glm::vec2 centre, glm::vec2 size, float yaw, float wallTop, float top);

  struct View {
    glm::vec3 eye{0.0f};
    glm::vec2 forward{0.0f, 1.0f};  // along the ground; a zero vector looks all round
    float halfAngle = 3.1415927f;   // radians each side of forward
    float reach = 500.0f;
  };
  // visible[i] for chunk i = x + z * count.x; false for every chunk the eye cannot see.
  void See(const View& view, std::vector<char>& visible) const;

  int ChunkIndex(glm::vec2 p) const;  // -1 outside the chunks
  glm::ivec2 count() const { return count_; }
  float chunkSize() const { return chunk_; }

 private:
  void Mark(glm::vec2 p, std::vector<char>& visible) const;
  int CellAt(glm::vec2 p) const;  // -1 outside the grid

  glm::vec2 origin_;
  float chunk_, cell_;
  glm::ivec2 count_, cells_;
  std::vector<std::uint8_t> walls_, tops_;  // half metres
  float tallest_ = kDetailHeight;            // the highest top of all, metres
};

}  // namespace parkade
