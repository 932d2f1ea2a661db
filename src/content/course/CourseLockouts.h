#pragma once
// CourseLockouts: which piece buttons each piece locks out, so that every course the
// builder lets a player lay (up to three pieces, then the finish) keeps clear of itself and
// stays on the ground. A button's button_OFF list is its row below and its button_ON list
// every other piece, so what may follow depends only on the piece placed last.
//
//   after                        locked out                      why
//   start                        nothing                         -
//   0 straight                   nothing                         -
//   1 gentle left, 3 sharp left  1, 3 (the left turns)           two lefts in a row would
//                                                                bring the course back round
//                                                                onto itself
//   2 gentle right, 4 sharp right  2, 4                          the same to the right
//   3, 4 (the sharp turns)       also 7 (the narrow gate)        the car leaves a tight turn
//                                                                still swinging; the gate
//                                                                wants it straight
//   the rest                     nothing                         -
#include <vector>

namespace parkade {

class CourseLockouts {
 public:
  static const std::vector<int>& Off(int piece);  // 0..9
  static std::vector<int> On(int piece);          // the other pieces
  static std::vector<int> AfterStart();
};

}  // namespace parkade
