#include "platform/ui/FocusRepeat.h"

#include <cmath>
#include <utility>

#include "platform/device/Input.h"

namespace parkade {

namespace {

using Move = FocusMove;

constexpr std::pair<Key, Move> kArrows[] = {
    {Key::Up, Move::Up}, {Key::Down, Move::Down}, {Key::Left, Move::Left}, {Key::Right, Move::Right}};

Key ArrowOf(Move way) {
  for (auto [key, move] : kArrows)
    if (move == way) return key;
  return Key::Unknown;
}

// How far the stick leans the given way (y grows downwards, as on the screen).
float Lean(glm::vec2 stick, Move way) {
  switch (way) {
    case Move::Up: return -stick.y;
    case Move::Down: return stick.y;
    case Move::Left: return -stick.x;
    case Move::Right: return stick.x;
  }
  return 0.0f;
}

}  // namespace

std::optional<Move> FocusRepeat::StickWay(glm::vec2 stick, std::optional<Move> before) {
  if (before && Lean(stick, *before) >= kStickOff) return before;
  const bool across = std::abs(stick.x) >= std::abs(stick.y);
  const float lean = across ? stick.x : stick.y;
  if (std::abs(lean) < kStickOn) return std::nullopt;
  if (across) return lean > 0.0f ? Move::Right : Move::Left;
  return lean > 0.0f ? Move::Down : Move::Up;
}

bool FocusRepeat::StillHeld(Move way, std::optional<Move> stick) const {
  return Input::GetKey(ArrowOf(way)) || stick == way;
}

std::vector<Move> FocusRepeat::Moves(float dt, bool working) {
  const std::optional<Move> stick = StickWay(Input::controllerStick(), stick_);
  const bool stickPushed = stick && stick != stick_;
  stick_ = stick;
  std::vector<Move> moves;
  if (!working) {
    way_.reset();
    return moves;
  }
  for (auto [key, move] : kArrows)
    if (Input::GetKeyDown(key)) moves.push_back(move);
  if (stickPushed) moves.push_back(*stick);
  if (!moves.empty()) {
    // The latest press is the one that repeats.
    way_ = moves.back();
    heldFor_ = 0.0f;
    nextAt_ = kDelay;
    return moves;
  }
  if (!way_ || !StillHeld(*way_, stick)) {
    way_.reset();
    return moves;
  }
  heldFor_ += dt;
  // A sum of frame times falls a hair short of the whole it should make.
  if (heldFor_ + 1e-4f >= nextAt_) {
    nextAt_ += kInterval;
    moves.push_back(*way_);
  }
  return moves;
}

}  // namespace parkade
