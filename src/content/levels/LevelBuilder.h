#pragma once
// LevelBuilder: turns a LevelDesc into a parking level template. The tree it builds is the
// one the level run relies on:
//
//   <root>            LevelsData (CarPos, CamPos, levelNo), LevelSolution, ResetAnimator
//                     (only with lifts or slides); at `offset` from its mode parent
//     Environment     child 0: 0 "Pad", 1 "FinishMarker" (hidden at the finish), lines
//     CarPos          the car-start marker
//     CamPos          the start view, where the intro flight ends
//     Finish          tag "Finish": the solid block at the back of the parking place;
//                     its child "CamPos" is the view where the intro flight starts
//     Arrow           the arrow over the place (hidden at the finish)
//     Obstacles       tagged "hitTags" unless the file says otherwise
//     Props           see PropBuilder
#include "content/levels/LevelDesc.h"

namespace parkade {

class GameObject;

class LevelBuilder {
 public:
  // Depth of the finish block and its gap to the back of the place.
  static constexpr float kFinishDepth = 1.2f;
  static constexpr float kFinishBackGap = 0.35f;

  static void Build(const LevelDesc& desc, GameObject& root);

  // The views the builder picks when the file gives none.
  static ViewDesc DefaultStartView(const PoseDesc& car);
  static ViewDesc DefaultFinishView(const PoseDesc& finish);
  // Seconds a good run takes: the recorded solution driven at an easy parking pace, with a
  // stop and a gear change at each change of direction, plus a moment to line up.
  static float ParTime(const LevelDesc& desc);

 private:
  static void BuildEnvironment(const LevelDesc& desc, GameObject& root);
  static void BuildFinish(const LevelDesc& desc, GameObject& root);
  static void BuildArrow(const LevelDesc& desc, GameObject& root);
};

}  // namespace parkade
