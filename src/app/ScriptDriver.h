#pragma once
// The headless script driver: plays the game from a script of commands, one a line, at a
// fixed frame rate, and closes with "N passed, M failed".
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/ScriptCommands.h"

namespace parkade {

class Engine;

// Splits a script line into words; "double quotes" keep spaces, `#` outside quotes starts a
// comment. Throws ScriptError for an unterminated quote.
std::vector<std::string> TokenizeScriptLine(const std::string& line);

// Compares a query's printed value with an expected one: as numbers when both are numbers.
bool CompareScriptValues(const std::string& actual, const std::string& op, const std::string& expected);

class ScriptDriver : public ScriptContext {
 public:
  ScriptDriver(Engine& engine, float fps, std::ostream& out);

  // Returns the process exit code: 0 when every expect passed and every command ran.
  int Run(std::istream& in, const std::string& sourceName);

  void AdvanceFrames(int frames) override;
  void AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds,
                    const std::string& what) override;
  float frameSeconds() const override { return 1.0f / fps_; }
  std::ostream& out() override { return out_; }

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  // At most this many frames for the whole run; a line that would go past it is an error.
  // (Without a limit a script may run as long as it asks.)
  void LimitFrames(long long frames) { frameLimit_ = frames; }

 private:
  void RunLine(const std::vector<std::string>& words);
  void Expect(const ScriptArgs& args);
  std::string Query(const ScriptArgs& words);
  void Frame();

  Engine& engine_;
  float fps_;
  std::ostream& out_;
  std::string where_;  // "file:line" of the line being run
  int passed_ = 0;
  int failed_ = 0;
  long long frames_ = 0;
  long long frameLimit_ = -1;
};

// The commands that come with the engine: wait, frames, until, load, store, scene, timescale.
void RegisterEngineScriptCommands();

}  // namespace parkade
