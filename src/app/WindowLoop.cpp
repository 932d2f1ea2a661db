// The windowed game loop.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace parkade {

int RunWindowed(GameSession& /*session*/, const CommandLine& /*cl*/) {
  std::cerr << "parkade: this build has no window yet; run with --headless --script FILE\n";
  return 1;
}

}  // namespace parkade
