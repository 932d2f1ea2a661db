/*
 * Moves the bar on each armed frame and calls LoadLevel once per showing, since the bar disarms
 * itself before the call.
 */
#include "custom/CustomLoading.h"

#include "custom/CustomManger.h"
#include "platform/ui/Image.h"

namespace parkade {

void CustomLoading::OnEnable() {
  customInstance = CustomManger::Instance;
  ischeck = true;
}

void CustomLoading::Update() {
  if (!ischeck || !LoadingBar) return;
  LoadingBar->fillAmount += kStep;
  if (LoadingBar->fillAmount < kFull) return;
  ischeck = false;
  if (CustomManger* m = customInstance.get()) m->LoadLevel();
  LoadingBar->fillAmount = 0.0f;
}

}  // namespace parkade
