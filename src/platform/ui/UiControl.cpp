/*
 * Finds a control's rectangle among its components, and fires bindings in list order, passing the
 * same extra arguments to each.
 */
#include "platform/ui/UiControl.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

RectTransform* UiControl::rectTransform() const { return GetComponent<RectTransform>(); }

void FireAll(const std::vector<Binding>& bindings, const Args* extra) {
  const std::vector<Binding> copy = bindings;
  for (const Binding& b : copy) b.Fire(extra);
}

}  // namespace parkade
