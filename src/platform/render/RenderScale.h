#pragma once
// RenderScale: how much of the window's resolution the 3D scene is drawn at (the UI is always
// drawn at full resolution). Fixed, it is the setting; automatic, it steps down while frames
// miss their budget and back up (never past the setting) once they are well inside it.
namespace parkade {

class RenderScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr int kSettle = 30;  // frames between two steps, so one step shows first

  // Feeds one frame's time; returns the scale to draw the next frame at.
  float Update(float setting, bool automatic, float frameSeconds, float budgetSeconds = 1.0f / 60.0f);
  float current() const { return scale_; }

 private:
  float scale_ = 1.0f;
  float average_ = 0.0f;  // seconds, smoothed over a few frames
  int sinceStep_ = 0;
};

}  // namespace parkade
