#pragma once
// DrivingHudBuilder: builds the driving HUD and the pause and settings panels of a driving
// scene into its manager's fields, with every control bound to "<Manager>.<operation>" (the
// manager's name comes from its DrivingProfile). The parking, city and custom scenes share it.
//
// HUD on the 1920x1080 reference (see the look-and-feel notes): top left pause, level and
// timer; top centre the four hit markers and the count; top right settings, top view
// (parking), camera view, reset; bottom left the arrows, the wheel or the tilt hint by control type; bottom right
// the pedals, the gear toggle above them, the horn beside; bottom centre the indicators and
// the hazard lights.
//
// Panels are centred cards of about 1000x700: title on top, the main action largest and
// rightmost, "home" always bottom left.
#include <string>

#include <glm/glm.hpp>

#include "controls/HudIcons.h"
#include "platform/scene/Operations.h"
#include "platform/ui/Ui.h"

namespace parkade {

class Button;
class DrivingSceneManager;
class GameObject;
class Image;
class Text;

struct HudOptions {
  bool withReset = true;        // the reset button (parking levels)
  bool withTopView = false;     // the top view button beside the camera button (parking)
  bool withHitMarkers = true;   // the four markers (parking and custom)
  bool withSoundToggle = false; // the master sound toggle on the settings panel (parking)
  std::string restartOperation; // the pause panel's restart ("" none)
  std::string homeOperation;    // the pause panel's home ("" none)
};

struct HudTexts {
  Text* level = nullptr;  // the level number
  Text* timer = nullptr;  // the running time
};

class DrivingHudBuilder {
 public:
  enum class Look { Primary, Secondary, Danger };

  // The HUD canvas (hidden: the scene shows it) and the pause and settings panels.
  static HudTexts Build(DrivingSceneManager& m, GameObject& canvas, const HudOptions& options);

  // Shared by the scenes' own panels.
  // A place of `size` pinned by its `anchor` point (anchor, pivot and corner alike).
  static UiPlace Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 pos);
  // An outlined line of text.
  static Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                     UiPlace place, glm::vec4 color = Ui::White(), bool bold = false,
                     TextAlign align = TextAlign::MiddleCenter);
  static GameObject* Card(GameObject* parent, const std::string& name, const std::string& title,
                          glm::vec2 size = {1000.0f, 700.0f});
  static Button* CardButton(GameObject* card, const std::string& name, const std::string& label,
                            HudIcons::Icon icon, glm::vec2 size, glm::vec2 pos, Look look);
  static Button* IconButton(GameObject* parent, const std::string& name, HudIcons::Icon icon,
                            glm::vec2 size, glm::vec2 anchorPoint, glm::vec2 pos);
  static Image* Icon(GameObject* parent, const std::string& name, HudIcons::Icon icon, glm::vec2 size,
                     glm::vec2 anchor, glm::vec2 pos, glm::vec4 color);
  // A looping amber blink on `target` (disabled until the handlers switch it on).
  static void AddBlink(GameObject& owner, const std::string& path);
  static std::string Op(const DrivingSceneManager& m, const char* operation);
};

}  // namespace parkade
