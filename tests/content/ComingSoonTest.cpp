// The custom-course scene, until it is built,, always lead back to the menu.
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"

namespace parkade::test {
namespace {

// Boots a game session and plays a text script that waits for the menu, loads the scene, clicks
// its card's home button and waits for the menu to return.
TEST(ComingSoon, EachUnbuiltModeShowsItsCardAndHomeReturnsToTheMenu) {
  for (const char* scene : {"CustomScene"}) {
    GameSession session({});
    session.Boot(0);
    std::ostringstream out;
    ScriptDriver driver(session.engine(), 60.0f, out);
    std::istringstream script(std::string("until scene MainMenu\nload ") + scene +
                              "\nexpect active Canvas/Card/Home true\n"
                              "click @ComingSoonScene.Home_fun\nuntil scene MainMenu timeout 5\n"
                              "expect timescale 1\n");
    EXPECT_EQ(driver.Run(script, scene), 0) << out.str();
    // The two are the script's expect lines, the card's button and the timescale; adding another
    // expect means raising this count.
    EXPECT_NE(out.str().find("2 passed, 0 failed"), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace parkade::test
