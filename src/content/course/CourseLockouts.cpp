/*
 * Holds one table of the pieces that may not follow each piece; Off returns a row of it and On
 * works out the rest from that same row, so the two lists cannot disagree.
 */
#include "content/course/CourseLockouts.h"

#include <algorithm>
#include <array>

#include "content/course/CourseShapes.h"

namespace parkade {

const std::vector<int>& CourseLockouts::Off(int piece) {
  static const std::array<std::vector<int>, CourseShapes::kPieces> off{{
      {},            // 0 straight
      {1, 3},        // 1 gentle left
      {2, 4},        // 2 gentle right
      {1, 3, 7},     // 3 sharp left
      {2, 4, 7},     // 4 sharp right
      {},            // 5 S-bend
      {},            // 6 ramp
      {},            // 7 narrow gate
      {},            // 8 cone slalom
      {},            // 9 short bridge
  }};
  // A number out of range takes the nearest row, so -1 reads row 0.
  return off[static_cast<std::size_t>(std::clamp(piece, 0, CourseShapes::kPieces - 1))];
}

// Ascending order; On(3) leaves out 1, 3 and 7.
std::vector<int> CourseLockouts::On(int piece) {
  std::vector<int> on;
  const std::vector<int>& off = Off(piece);
  for (int n = 0; n < CourseShapes::kPieces; ++n)
    if (std::find(off.begin(), off.end(), n) == off.end()) on.push_back(n);
  return on;
}

std::vector<int> CourseLockouts::AfterStart() {
  std::vector<int> all;
  for (int n = 0; n < CourseShapes::kPieces; ++n) all.push_back(n);
  return all;
}

}  // namespace parkade
