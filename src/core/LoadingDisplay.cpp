/*
 * Writes a load's progress to a bar and a label, reading the label's figure back from the bar, if
 * present, so both agree.
 */
#include "core/LoadingDisplay.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

std::string LoadingDisplay::PercentText(float fillAmount) {
  const float percent = fillAmount * 100.0f;  // float, as the bar holds it
  return std::to_string(static_cast<int>(percent)) + " %";
}

void LoadingDisplay::Show(Image* bar, Text* label, float progress) {
  if (bar) bar->fillAmount = progress;
  if (label) label->text = PercentText(bar ? bar->fillAmount : progress);
}

}  // namespace parkade
