#pragma once
// CityHudReadouts: the city HUD's live readings, once a frame — the speedometer (the car's
// speed reading, in the unit the speed signs compare against, amber above 30) and, on the
// end panels, the run's offence log as a list.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Text;

class CitySpeedometer : public Behaviour {
  PARKADE_COMPONENT(CitySpeedometer)
 public:
  static constexpr float kSignLimit = 30.0f;
  Ref<Text> reading;
  void Update() override;
};

// Fills `list` from the running city manager's offence log each time its panel shows.
class OffenceListView : public Behaviour {
  PARKADE_COMPONENT(OffenceListView)
 public:
  static constexpr int kShown = 8;  // the latest entries; older ones are summed up in a line
  Ref<Text> list;
  void OnEnable() override;
};

}  // namespace parkade
