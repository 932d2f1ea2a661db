#pragma once
// HudIcons: the driving HUD's pictures, painted once by code as white shapes on transparent
// pixels (tinted by their images), anti-aliased from signed distances.
#include <string>

#include "platform/render/Texture.h"

namespace parkade {

class HudIcons {
 public:
  enum class Icon {
    Pause, Settings, Camera, Reset, Horn, ArrowLeft, ArrowRight, Hazard, HazardOn, GasPedal, BrakePedal,
    SteeringWheel, SteeringWheelSport, SteeringWheelClassic, CarMarker, Coin, Star, Tilt, Check,
    SoundOn, SoundOff, VibrateOn, VibrateOff, Home, Restart, Next, Play, Video, NoSignal, Ring,
    Lock, Flag, TopView
  };

  static SpriteRef Get(Icon icon);
  static std::string Name(Icon icon);
};

}  // namespace parkade
