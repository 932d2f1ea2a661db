/*
 * Declares the call that runs the game from main-style arguments.
 */
#pragma once

namespace parkade {
int RunApp(int argc, char** argv);
}
