#pragma once
// DrivingPanels: the panels the three driving scenes (parking, city, custom course) build
// alike, into the fields their managers share: the end cards' frame and lines, the
// "Parked!" banner, rate-us, the loading overlay, the no-connection dialog and the card of a
// bad level file. Each scene calls them with what differs and builds its own parts between.
//
// Every button is bound to "<Manager>.<operation>" of the manager passed in. A panel is built
// while shown and hidden last (Hide), so its components wake as they did when each scene
// built it itself.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/ui/Ui.h"

namespace parkade {

class DrivingSceneManager;
class GameObject;
class Image;
class Text;

class DrivingPanels {
 public:
  static constexpr glm::vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};

  // The full-screen black backdrop of a panel.
  static GameObject* Shade(GameObject* canvas, const std::string& name, float alpha);
  // Hides a finished panel and hands it to the manager's field.
  static void Hide(GameObject* panel, Ref<GameObject>& field);

  // An end panel: a card on its own shade.
  struct EndPanel {
    GameObject* shade = nullptr;
    GameObject* card = nullptr;
  };
  static EndPanel EndCard(GameObject* canvas, const std::string& name, float alpha, const std::string& title,
                          glm::vec2 size = {1000.0f, 700.0f});
  // The crashed car at the top of a fail card, the time of the run (with the flag or on its
  // own) and the hint under it; returns the time.
  static Text* CrashLines(GameObject* card, const std::string& timerName, bool flag, const std::string& hint);
  // A flag and a running time at height y.
  static Text* TimeLine(GameObject* card, const std::string& name, float y);
  // The three stars across the top of a completion card.
  static std::array<Image*, 3> Stars(GameObject* card);
  // A coin at `at` and the count-up's label beside it (the manager's CompleteReward).
  static void CoinLine(GameObject* card, DrivingSceneManager& m, glm::vec2 at);
  // Home and Restart at the bottom left; a narrower Home moves Restart along with it.
  static void HomeAndRestart(GameObject* card, const DrivingSceneManager& m, float homeWidth = 200.0f);

  // The banner that drops in when the car is parked (the scene adds its splash, then hides it).
  static GameObject* ParkedBanner(GameObject* canvas);
  // "Enjoying Parkade?": Rate opens `url`; `ask` ("" none) is the line under the stars.
  static void RateUs(GameObject* canvas, DrivingSceneManager& m, const std::string& url, const std::string& ask);

  struct LoadingLook {
    bool title = true;    // the game's name over the bar
    bool sprites = true;  // the two backgrounds the reload alternates
  };
  // The reload overlay "LoadingBg" (its picture is child 1).
  static void Loading(GameObject* canvas, DrivingSceneManager& m, LoadingLook look);
  // "No connection", opened over the other cards; `withText` adds why.
  static void InternetDialog(GameObject* canvas, DrivingSceneManager& m, bool withText);
  // When the level file is bad: which file and field, and the way home. Build it last, so it
  // opens over everything else.
  static void BrokenLevelCard(GameObject* canvas, const DrivingSceneManager& m, Ref<GameObject>& panel,
                              Ref<Text>& problem);
};

}  // namespace parkade
