#pragma once
// HomeAction: the driving scenes' way back to the menu, without a loading screen.
// The menu is requested first and replaces the scene at the end of the frame, so what is
// written after the request ("SpeedMeter" 2, normal time) is what the menu reads when it starts.
namespace parkade {

class HomeAction {
 public:
  static void Go();
};

}  // namespace parkade
