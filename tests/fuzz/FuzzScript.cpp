// Scripts from outside: any text is played by the script driver in a fresh game, within a
// budget of frames; lines may fail, but nothing may crash or leave the sanitizers' bounds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"

namespace {

constexpr long long kFrames = 600;  // ten seconds of game time a script

// Lines that would write files wherever the input says are left out.
std::string WithoutFileWrites(const std::string& text) {
  std::istringstream in(text);
  std::string kept, line;
  while (std::getline(in, line))
    if (line.find("screenshot") == std::string::npos) kept += line + "\n";
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  parkade::GameSession session({});
  session.Boot(0);
  std::ostringstream out;
  parkade::ScriptDriver driver(session.engine(), 60.0f, out);
  driver.LimitFrames(kFrames);
  std::istringstream in(WithoutFileWrites(std::string(reinterpret_cast<const char*>(data), size)));
  driver.Run(in, "fuzz.script");
  return 0;
}
