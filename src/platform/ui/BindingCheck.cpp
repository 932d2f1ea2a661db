/*
 * Walks a built scene's object tree and gathers a message for each non-empty binding whose
 * operation is not registered. Checked wraps a builder so that the same walk runs as an added step
 * and turns the messages into one exception.
 */
#include "platform/ui/BindingCheck.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiControl.h"

namespace parkade {

namespace {

void Collect(const GameObject& g, std::vector<std::string>& out) {
  // An empty binding is skipped, so a control with nothing bound passes.
  for (UiControl* c : g.GetComponents<UiControl>())
    for (const UiBindingList& list : c->BindingLists())
      for (const Binding& b : *list.bindings)
        if (!b.empty() && !Operations::Has(b.operation))
          out.push_back(Ui::PathOf(g) + ": no operation named \"" + b.operation + "\"");
  for (const auto& child : g.children()) Collect(*child, out);
}

}  // namespace

std::vector<std::string> BindingCheck::Problems(const Scene& scene) {
  std::vector<std::string> out;
  for (const auto& root : scene.roots()) Collect(*root, out);
  return out;
}

SceneBuilder BindingCheck::Checked(SceneBuilder builder) {
  return [builder = std::move(builder)](SceneBuild& b) {
    if (builder) builder(b);
    // Added after the builder has queued its own steps; a null builder leaves this as the only one
    // added here.
    b.Step([](Scene& scene) {
      const std::vector<std::string> problems = Problems(scene);
      if (problems.empty()) return;
      std::string message;
      for (const std::string& p : problems) message += (message.empty() ? "" : "; ") + p;
      throw SceneBuildError(message);
    });
  };
}

}  // namespace parkade
