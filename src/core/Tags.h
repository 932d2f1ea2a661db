#pragma once
// Tags: the tags and object names that level content carries and the contact rules read.
// They are the content's own strings (misspellings included) and never change.
namespace parkade {

struct Tags {
  // Parking.
  static constexpr const char* hitTags = "hitTags";    // a counted hit
  static constexpr const char* Finish = "Finish";      // the back of the parking place
  static constexpr const char* uperlift = "uperlift";  // a lift's stop bar
  static constexpr const char* slideAnm = "slideAnm";  // a slide's stop bar
  static constexpr const char* Reset = "Reset";        // a new reset point
  // Custom course.
  static constexpr const char* Obstacle = "Obstacle";  // a counted hit
  static constexpr const char* Target = "Target";      // the finish piece
  // City.
  static constexpr const char* Trafic = "Trafic";        // a traffic car
  static constexpr const char* Complete = "Complete";    // the goal
  static constexpr const char* light = "light";          // a traffic light's zone
  static constexpr const char* CheckPoint = "CheckPoint";
  static constexpr const char* Point = "Point";          // a marked point
  static constexpr const char* speed50 = "speed50";
  static constexpr const char* speed30 = "speed30";
  // Props of any scene.
  static constexpr const char* Jump = "Jump";
  static constexpr const char* SpikeTrigger = "SpikeTrigger";
  static constexpr const char* GateTrigger = "GateTrigger";
  static constexpr const char* CarTrigger = "CarTrigger";
  static constexpr const char* boomBarrier = "boomBarrier";
  // A trigger by this name stops the car dead, whatever its tag.
  static constexpr const char* StopDeadName = "E2";
};

}  // namespace parkade
