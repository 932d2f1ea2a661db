#pragma once
// MusicLoops: the two calm background tracks, each a short loop of whole bars rendered on a
// circular buffer, so the last bar's tails ring on into the first and the seam cannot be heard.
#include "platform/audio/AudioClip.h"

namespace parkade {

class MusicLoops {
 public:
  static AudioClipRef Menu();     // 16 s: four slow bars of soft pads and a bell arpeggio
  static AudioClipRef Driving();  // 12 s: four bars with a light pulse under warm pads
};

}  // namespace parkade
