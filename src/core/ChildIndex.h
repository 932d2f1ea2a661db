#pragma once
// ChildIndex: child positions that the scene builders lay out and the handlers address by
// number (a visual state is shown by activating one child of a control). A builder that
// reorders children must keep these; the content tests check them on the built scenes.
namespace parkade {

struct ChildIndex {
  // The car template: Body, Wheels, Lights, Colliders, then the car-mounted camera.
  static constexpr int CarMountedCamera = 4;
  // A camera rig: its first child holds the chase camera as its own first child.
  static constexpr int RigPivot = 0;
  static constexpr int PivotChaseCamera = 0;
  // A two-state control (vibration, seat belt): child 0 shows it off, child 1 on.
  static constexpr int ToggleOff = 0;
  static constexpr int ToggleOn = 1;
  // A half of the gear toggle: the lit panel, the letter, the dim cover and the dot.
  static constexpr int GearLit = 1;
  static constexpr int GearDim = 3;
  static constexpr int GearDot = 4;
  // A parking level: its first child's second child is the parking place's marker.
  static constexpr int LevelPlace = 0;
  static constexpr int PlaceMarker = 1;
  // The city's lamp panel, lit while inside a traffic light.
  static constexpr int LampRed = 0;
  static constexpr int LampYellow = 1;
  static constexpr int LampGreen = 2;
  // The city's traffic-light message: a face and a line for the fine, and for the bonus.
  static constexpr int LightFineFace = 0;
  static constexpr int LightBonusFace = 1;
  static constexpr int LightFineText = 2;
  static constexpr int LightBonusText = 3;
  // The city's marked-point message: the level's text and its picture.
  static constexpr int MessageText = 0;
  static constexpr int MessagePicture = 1;
  // The last city checkpoint: its second child is the completion effect.
  static constexpr int CheckPointEffect = 1;
};

}  // namespace parkade
