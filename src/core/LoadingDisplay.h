#pragma once
// LoadingDisplay: how every loading screen shows a load's progress. The bar takes the
// progress as its fill amount; the label shows the bar's fill times 100, truncated toward
// zero, followed by " %" (0.456 shows "45 %", 0.999 "99 %": never rounded up).
#include <string>

namespace parkade {

class Image;
class Text;

class LoadingDisplay {
 public:
  static std::string PercentText(float fillAmount);
  // Either widget may be missing.
  static void Show(Image* bar, Text* label, float progress);
};

}  // namespace parkade
