#pragma once
// CourseCatalogue: every course the builder of the running scene lets a player lay, read
// from its piece buttons' lock-out lists: up to three pieces, each one a button clickable
// after the one before (the first, one allowed after the start piece), then the finish.
// A course of fewer than three pieces is one finished on request.
//
// Clickable after a tap of piece p: what was clickable, plus p's button_ON, less its
// button_OFF (HideButtons::OnClicked_fun); at the start, the buttons clickable when the scene
// starts and the start piece's set.
#include <vector>

namespace parkade {

class CustomManger;

class CourseCatalogue {
 public:
  using Course = std::vector<int>;  // piece numbers, the finish not included
  // The scene's piece buttons are "Piece0" ... "Piece9" in its customDesignGrid.
  static std::vector<Course> All(const CustomManger& m);
};

}  // namespace parkade
