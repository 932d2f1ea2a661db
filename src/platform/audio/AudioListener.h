#pragma once
// AudioListener: the global listener volume, 0..1, applied on top of every source (the
// parking scene's sound toggle mutes the whole game with it). It belongs to the running
// session's audio service; a bare engine without one just holds the value.
namespace parkade {

class AudioListener {
 public:
  static float volume();
  static void set_volume(float volume);
};

}  // namespace parkade
