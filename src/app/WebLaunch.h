#pragma once
// The game as a browser page: the page's address chooses what runs.
//   parkade.html                 the game, windowed in the page's canvas
//   parkade.html?script=NAME     the headless script driver playing web/scripts/NAME.txt,
//                                shipped with the build; it prints "N passed, M failed" and,
//                                once the progress is stored, "parkade: exit CODE"
namespace parkade {

void RunWebPage();
// A script name is letters, digits, '-' and '_' (at most 64): it names a shipped file and can
// never reach outside the scripts folder.
bool IsScriptName(const char* name);

}  // namespace parkade
