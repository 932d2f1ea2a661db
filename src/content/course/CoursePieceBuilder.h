#pragma once
// CoursePieceBuilder: builds a course piece from its CourseShapes entry. The tree:
//
//   <root>        CoursePiece (its road and driving lines), PatchHandler (pieces 0..9)
//     Exit        child 0: the exit connector, where the next piece starts
//     Road        the asphalt, its edge and centre lines (and the deck of a ramp or bridge,
//                 solid, so the car drives up it)
//     Kerbs       red and white kerb blocks down both sides, tagged "Obstacle"
//     <feature>   Gate (two posts, "Obstacle"), Cones ("Obstacle"), Railings ("Obstacle")
//                 and Water, StartLine, or the finish's Place, Target (tagged "Target",
//                 solid) and Arrow
//
// Only the ramp's and the bridge's decks are solid road; elsewhere the car drives on the
// scene's ground just beneath the painted road.
//
// Templates are registered under "_PrefabCustomLevelShapes\CustomShape_00" ... "_09" and
// "_PrefabCustomLevelShapes\CustomShape_10" (the finish).
#include <string>

namespace parkade {

class GameObject;

class CoursePieceBuilder {
 public:
  static std::string Path(int number);  // 0..10
  static void Build(int number, GameObject& root);  // -1 builds the start piece
  static void RegisterAll();
};

}  // namespace parkade
