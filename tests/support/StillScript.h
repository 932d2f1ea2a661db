#pragma once
// A script context for calling one script command or query straight from a test: no frames
// pass, and what the command prints collects in `printed`.
#include <functional>
#include <sstream>
#include <string>

#include "platform/scene/ScriptCommands.h"

namespace parkade::test {

class StillScript : public ScriptContext {
 public:
  void AdvanceFrames(int) override {}
  void AdvanceUntil(const std::function<bool()>&, double, const std::string&) override {}
  float frameSeconds() const override { return 1.0f / 60.0f; }
  std::ostream& out() override { return printed; }

  std::ostringstream printed;
};

}  // namespace parkade::test
