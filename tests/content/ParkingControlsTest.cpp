// The driving HUD, the pause and settings panels and the intro camera in a booted "GamePlay".
#include <string>

#include "GamePlayFixture.h"
#include "content/StartUpScene.h"
#include "controls/HudControls.h"
#include "controls/RaceTweak.h"
#include "controls/SteeringWheelControl.h"
#include "core/CameraShake.h"
#include "core/LightHandler.h"
#include "core/SoundManager.h"
#include "parking/LevelsData.h"
#include "parking/StartCamAnim.h"
#include "parking/timerScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade::test {
namespace {

// Reads the child's own active flag. The index is the child's position under the control, so
// reordering the children breaks the tests that use it.
bool Child(const Ref<GameObject>& g, int i) { return g->transform().GetChild(i)->gameObject().activeSelf(); }
// An object blinks when it has an Animator and that Animator is enabled. A null object or a
// missing Animator counts as dark, so it is the rows expecting true that prove the lamps exist.
bool Blinking(GameObject* g) {
  auto* a = g ? g->GetComponent<Animator>() : nullptr;
  return a && a->enabled();
}
bool Playing(const Ref<GameObject>& g) { return g->GetComponent<AudioSource>()->isPlaying(); }

class ParkingControls : public GamePlayFixture {
 protected:
  // As a member it is constructed before SetUp() calls Boot(), and it lives until the test object
  // is destroyed.
  FixtureLevels levels_;
  // A failed ASSERT here makes gtest skip the test body, so the bodies can count on a landed car.
  // Tests that need another level, stored settings or the intro itself call Boot() again.
  void SetUp() override {
    Boot();
    ASSERT_TRUE(Land());
  }
  // Looked up through Car() on each call, so no reference to an earlier car is kept across a
  // second Boot().
  LightHandler& Lamps() { return *Car()->GetComponent<LightHandler>(); }
  // Stands in for the press on a control: the vibration and sound toggles ask the EventSystem what
  // is selected before they act.
  void Select(const Ref<GameObject>& control) { EventSystem::SetSelectedGameObject(control.get()); }
};

// The gear toggle's faces (children 1, 3 and 4 of each half), its sounds, the car's gear and
// speed cap, the reverse beeper: the first press selects reverse, the second forward again.
TEST_F(ParkingControls, TheGearToggleSwitchesBetweenForwardAndReverse) {
  struct Step {
    bool reverse;
    int gear;
    float cap;
  };
  // The steps share one running game, so each starts from the gear the last one left. The third
  // repeats the first to show that the toggle can go round again.
  const Step steps[] = {{true, -1, 10.0f}, {false, 1, 25.0f}, {true, -1, 10.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.reverse ? "reverse" : "forward");
    // Without clearing, sounds[0] and sounds[1] below would still be those of an earlier press.
    if (AudioSystem* a = AudioSystem::Current()) a->ClearRecordedPlays();
    M().GearUpDown_fun();
    EXPECT_EQ(M().isGear, s.reverse);
    EXPECT_EQ(Drive().currentGear(), s.gear);
    // Checks the cap of the gear just chosen: 10 in reverse, 25 forward. The other direction's cap
    // is not looked at.
    EXPECT_EQ(s.reverse ? Drive().reverseSpeedLimit() : Drive().forwardSpeedLimit(), s.cap);
    const std::vector<std::string> sounds = Sounds();
    // Must be an ASSERT, since the next lines index the list. Further sounds after the first two
    // are allowed.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "ButtonPressed");
    EXPECT_EQ(sounds[1], "GearShift_Sound");
    EXPECT_EQ(Playing(M().ReverseCar_sound), s.reverse);
    // The two halves mirror each other: in forward GearUPBtn shows children 1 and 4 and
    // GearDownBtn shows child 3, and in reverse they swap.
    EXPECT_EQ(Child(M().GearUPBtn, 1), !s.reverse);
    EXPECT_EQ(Child(M().GearUPBtn, 3), s.reverse);
    EXPECT_EQ(Child(M().GearUPBtn, 4), !s.reverse);
    EXPECT_EQ(Child(M().GearDownBtn, 1), s.reverse);
    EXPECT_EQ(Child(M().GearDownBtn, 3), !s.reverse);
    EXPECT_EQ(Child(M().GearDownBtn, 4), s.reverse);
    if (s.reverse) {
      EXPECT_FALSE(M().raceTweak->oneTime) << "a shift into reverse re-arms the assist";
    }
  }
}

// Each row is one press and what blinks afterwards (car lamps and HUD buttons) and the flags.
TEST_F(ParkingControls, IndicatorsAndHazardLightsFollowTheirTable) {
  enum Press { Left, Right, Hazard };
  // The state expected after the press, not the change it makes. Nothing is reset between rows, so
  // a row inserted or moved alters what the later ones must expect.
  struct Row {
    Press press;
    bool carLeft, carRight, btnLeft, btnRight, btnHazard;
    bool flagLeft, flagRight, hazard, tick;
  };
  // Row 4 ends the hazard with everything dark but the left flag still true. Row 5's Left press
  // therefore counts as switching left off, and it takes row 6 to light it again.
  const Row rows[] = {
      {Right, false, true, false, true, false, false, true, false, true},
      {Left, true, false, true, false, false, true, false, false, true},
      // hazard on while the left is on: everything blinks, the left flag stays
      {Hazard, true, true, true, true, true, true, false, true, true},
      {Hazard, false, false, false, false, false, true, false, false, false},
      // the left flag is still on: this press only stops the (already stopped) left side
      {Left, false, false, false, false, false, false, false, false, false},
      {Left, true, false, true, false, false, true, false, false, true},
      // a side whose flag is off, pressed while the hazard runs, ends the hazard
      {Hazard, true, true, true, true, true, true, false, true, true},
      {Right, false, true, false, true, false, false, true, false, true},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE("press " + std::to_string(++n));
    if (r.press == Left) M().LeftInd_fun();
    else if (r.press == Right) M().RightInd_fun();
    else M().ParkingModeLight_fun();
    EXPECT_EQ(Blinking(Lamps().leftIndecator.get()), r.carLeft);
    EXPECT_EQ(Blinking(Lamps().RightIndecator.get()), r.carRight);
    EXPECT_EQ(Blinking(M().leftBtn.get()), r.btnLeft);
    EXPECT_EQ(Blinking(M().rightBtn.get()), r.btnRight);
    EXPECT_EQ(Blinking(M().indiBtn.get()), r.btnHazard);
    // The flags are checked apart from the lamps because the two can differ: after row 4 the left
    // flag is true while nothing blinks.
    EXPECT_EQ(M().isIndecatorLeft, r.flagLeft);
    EXPECT_EQ(M().isIndecatorRight, r.flagRight);
    EXPECT_EQ(M().isparkingMode, r.hazard);
    // One ticking sound serves both sides and the hazard: in the table it plays exactly when
    // something blinks.
    EXPECT_EQ(Playing(M().indecatorSound), r.tick);
    EXPECT_EQ(M().lightModebtn->GetComponent<Image>()->sprite, r.hazard ? M().parkingLightDown : M().parkingLightUp);
  }
}

// Moving a slider is enough to store and apply its value; no handler is called here. The effects
// volume takes the slider's value as it is, while the music is scaled by the driving track's
// level.
TEST_F(ParkingControls, VolumeSlidersAndControlTypeAreAppliedAndStored) {
  M().MySlider->set_value(0.3f);
  M().musicSlider->set_value(0.6f);
  EXPECT_FLOAT_EQ(Store().GetFloat("SliderValue"), 0.3f);
  EXPECT_FLOAT_EQ(Store().GetFloat("MusicValue"), 0.6f);
  EXPECT_FLOAT_EQ(SoundManager::Instance->SfxAudioSource->volume, 0.3f);
  // The driving track sits under the player's music setting.
  EXPECT_FLOAT_EQ(SoundManager::Instance->BgAudioSource->volume, 0.6f * StartUpScene::kDrivingMusicVolume);

  struct Case {
    int value;
    VehicleSettings::MobileController kind;
    bool arrows, wheel, tilt;
  };
  // Type 0 comes last on purpose: it leaves the touch buttons in force, which is the state the
  // unknown value 7 must not disturb after the loop.
  const Case cases[] = {{1, VehicleSettings::MobileController::SteeringWheel, false, true, false},
                        {2, VehicleSettings::MobileController::Gyro, false, false, true},
                        {0, VehicleSettings::MobileController::TouchButtons, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("control type " + std::to_string(c.value));
    M().Control_fun(c.value);
    Frames(1);
    EXPECT_EQ(Store().GetInt("ControlType"), c.value);
    EXPECT_EQ(VehicleSettings::mobileController(), c.kind);
    // Children 0 and 1 of the chosen button are both on, and both are off on the other two, so
    // exactly one choice is marked at a time.
    for (int i : {0, 1}) {
      EXPECT_EQ(Child(M().Arrowbtn, i), c.arrows);
      EXPECT_EQ(Child(M().Steeringbtn, i), c.wheel);
      EXPECT_EQ(Child(M().Tiltbtn, i), c.tilt);
    }
    EXPECT_EQ(Hud()->transform().Find("Arrows")->gameObject().activeSelf(), c.arrows);
    EXPECT_EQ(M().SteeringWheel->activeSelf(), c.wheel);
    EXPECT_EQ(Hud()->transform().Find("TiltHint")->gameObject().activeSelf(), c.tilt);
  }
  // Any other value is stored and changes nothing else.
  M().Control_fun(7);
  // The store does not filter the value: 7 replaces the 0 written by the last case, although the
  // controls stay on touch buttons.
  EXPECT_EQ(Store().GetInt("ControlType"), 7);
  EXPECT_EQ(VehicleSettings::mobileController(), VehicleSettings::MobileController::TouchButtons);
  EXPECT_TRUE(Child(M().Arrowbtn, 0));
}

// The wheel turns about its own centre: a quarter turn of the finger round it is a quarter
// turn of the wheel, and the wheel stays where it is on screen.
TEST_F(ParkingControls, TheSteeringWheelTurnsAboutItsCentreByTheFingersAngle) {
  M().Control_fun(1);
  Frames(1);
  auto* wheel = M().SteeringWheel->GetComponent<RectTransform>();
  auto* control = M().SteeringWheel->GetComponent<SteeringWheelControl>();
  const glm::vec2 centre = wheel->windowCenter();
  // Three tenths of the width keeps the finger between the centre and the rim, which lies at half
  // the width.
  const float r = 0.3f * wheel->windowRect().size().x;
  auto at = [&](float degrees) {
    const float a = glm::radians(degrees);
    return centre + r * glm::vec2(std::cos(a), std::sin(a));  // window y down: clockwise
  };
  // The finger goes down at 0 degrees, right of the centre, and gets a frame of its own, so the
  // drag has a known starting angle.
  Input::SetPointer(at(0.0f), true);
  Frames(1);
  // Nine moves of 10 degrees with a frame after each, so the wheel follows a continuous drag from
  // 0 to 90.
  for (float d = 10.0f; d <= 90.0f; d += 10.0f) {
    Input::SetPointer(at(d), true);
    Frames(1);
  }
  EXPECT_NEAR(control->angle(), 90.0f, 2.0f);
  // Steering is the wheel's angle as a share of its maxAngle; with a maxAngle of 450, for example,
  // 90 degrees would give 0.2.
  EXPECT_NEAR(VehicleSettings::wheelSteer(), 90.0f / control->maxAngle, 0.01f);
  // Turning about any other pivot would carry the centre along an arc, so a centre that stays put
  // proves the pivot.
  EXPECT_NEAR(glm::distance(wheel->windowCenter(), centre), 0.0f, 1.0f);
  Input::SetPointer(at(90.0f), false);
  Frames(1);
}

// Two fingers at once: one holds the gas pedal while the other steers, with the arrows or by
// turning the wheel; lifting the steering finger leaves the pedal held.
TEST_F(ParkingControls, TheGasAndTheSteeringCanBeHeldByTwoFingersAtOnce) {
  auto centreOf = [&](const char* path) {
    return Hud()->transform().Find(path)->gameObject().GetComponent<RectTransform>()->windowCenter();
  };
  for (const int controlType : {0, 1}) {
    SCOPED_TRACE(controlType == 0 ? "arrows" : "wheel");
    M().Control_fun(controlType);
    Frames(1);
    // Pointer 0 stays on the pedal for the whole pass and pointer 1 does the steering. The pedal
    // goes down a frame earlier, so the second touch arrives while the first is held.
    Input::SetPointer(0, centreOf("Gas"), true);
    Frames(1);
    if (controlType == 0) {
      Input::SetPointer(1, centreOf("Arrows/Right"), true);
      Frames(1);
    } else {
      const glm::vec2 c = centreOf("SteeringWheel");
      Input::SetPointer(1, c + glm::vec2(100.0f, 0.0f), true);
      Frames(1);
      for (float d = 15.0f; d <= 90.0f; d += 15.0f) {
        Input::SetPointer(1, c + 100.0f * glm::vec2(std::cos(glm::radians(d)), std::sin(glm::radians(d))), true);
        Frames(1);
      }
    }
    DriverInput both = VehicleInput::Read();
    EXPECT_EQ(both.gas, 1.0f);
    // A lower bound rather than a value, because the same check serves a pressed arrow and a wheel
    // turned by 90 degrees.
    EXPECT_GT(both.steer, 0.3f);
    // Lifts the finger where it already is, so the release adds no movement of its own.
    Input::SetPointer(1, Input::pointerPosition(1), false);
    Frames(controlType == 0 ? 1 : 60);  // the wheel springs back
    const DriverInput pedalOnly = VehicleInput::Read();
    EXPECT_EQ(pedalOnly.gas, 1.0f);
    // Exactly zero, so the wheel has to be fully back at rest within its 60 frames, not merely
    // close to it.
    EXPECT_EQ(pedalOnly.steer, 0.0f);
    Input::SetPointer(0, centreOf("Gas"), false);
    Frames(1);
    EXPECT_EQ(VehicleInput::Read().gas, 0.0f);
  }
}

TEST_F(ParkingControls, TheStoredControlTypeAndSettingsApplyAtTheStart) {
  // Boots a second time, with the callback filling the settings store, so the values have to be
  // picked up by the start itself and not by a handler.
  Boot({}, [](SettingsStore& s) {
    s.SetInt("ControlType", 2);
    s.SetFloat("SliderValue", 0.25f);
    s.SetFloat("MusicValue", 0.5f);
    s.SetInt("Vibrate", 1);
    s.SetInt("Sound", 1);
  });
  Frames(1);
  EXPECT_EQ(VehicleSettings::mobileController(), VehicleSettings::MobileController::Gyro);
  EXPECT_TRUE(Child(M().Tiltbtn, 0));
  EXPECT_FLOAT_EQ(M().MySlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::Instance->BgAudioSource->volume, 0.5f * StartUpScene::kDrivingMusicVolume)
      << "the player's music volume holds, under the track's own level";
  EXPECT_TRUE(Child(M().Vibratebtn, 1));
  EXPECT_FALSE(Child(M().Vibratebtn, 0));
  // The stored "Sound" value works as a mute: 1 gives volume 0, and 0 gives volume 1.
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  // HasKey tells a missing entry from a stored 0: starting the game must not write this setting by
  // itself.
  EXPECT_FALSE(Store().HasKey("SpeedMeter"));
}

TEST_F(ParkingControls, VibrationAndSoundTogglesChangeOnlyWithAPressedControl) {
  M().Setting_fun();  // the toggles sit on the settings panel
  EventSystem::SetSelectedGameObject(nullptr);
  M().Vibrate_fun();
  EXPECT_EQ(Store().GetInt("Vibrate"), 0) << "no control was pressed";
  // Closing the panel before selecting gives a control that is selected but hidden, which is the
  // second case where the press must be ignored.
  M().BackSetting_fun();
  Select(M().Vibratebtn);
  M().Vibrate_fun();
  EXPECT_EQ(Store().GetInt("Vibrate"), 0) << "the pressed control is no longer shown";
  M().Setting_fun();
  Select(M().Vibratebtn);
  M().Vibrate_fun();
  EXPECT_EQ(Store().GetInt("Vibrate"), 1);
  EXPECT_TRUE(Child(M().Vibratebtn, 1));
  // The selection from the press above still holds, so this call toggles straight back.
  M().Vibrate_fun();
  EXPECT_EQ(Store().GetInt("Vibrate"), 0);
  EXPECT_TRUE(Child(M().Vibratebtn, 0));

  // The condition is that some visible control is selected, not the toggle's own one: Vibratebtn
  // is enough for Sound_fun() to act.
  Select(M().Vibratebtn);
  M().Sound_fun();
  EXPECT_EQ(Store().GetInt("Sound"), 1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  M().Sound_fun();
  EXPECT_EQ(Store().GetInt("Sound"), 0);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(ParkingControls, PauseAndSettingsStopTimeAndClosingThemResumes) {
  // bodyFrozen is where the two panels differ: pausing makes the car's body kinematic, opening the
  // settings leaves it as it was. Time, HUD and panel behave alike in both.
  struct Case {
    const char* open;
    bool bodyFrozen;
  };
  for (const Case c : {Case{"pause", true}, Case{"settings", false}}) {
    SCOPED_TRACE(c.open);
    const std::string before = TextOf(M().Timer_->timeText);
    const bool pause = std::string(c.open) == "pause";
    if (pause) M().Pause_fun();
    else M().Setting_fun();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Hud()->activeSelf());
    EXPECT_TRUE((pause ? M().PausePanel : M().SettingPanel)->activeSelf());
    EXPECT_EQ(Body().isKinematic(), c.bodyFrozen);
    const float timer = M().Timer_->timeRemaining;
    // Frames keep running here while the time scale is 0, so an equal timer shows that it follows
    // game time.
    Seconds(1.0);
    EXPECT_EQ(M().Timer_->timeRemaining, timer) << "the timer stands still";
    Body().set_isKinematic(true);  // closing either panel frees the body whatever froze it
    if (pause) M().Resume_fun();
    else M().BackSetting_fun();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Hud()->activeSelf());
    EXPECT_FALSE((pause ? M().PausePanel : M().SettingPanel)->activeSelf());
    EXPECT_FALSE(Body().isKinematic());
    (void)before;
  }
}

TEST_F(ParkingControls, AHitShakesTheCameraOnlyInTheChaseView) {
  CameraShake* shake = GameObject::Find("PlayerCamera/Pivot/Main Camera")->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  GameObject* cone = Obstacle("hitTags");
  Touch(*cone);
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
  EXPECT_FLOAT_EQ(shake->shakeAmount, 0.2f);
  // Half a second outlasts the 0.2 s shake. The duration must come down to exactly 0, since the
  // check in the other view relies on starting from there.
  Seconds(0.5);
  EXPECT_EQ(shake->shakeDuration, 0.0f);
  M().CamereaChange_fun();
  EXPECT_TRUE(M().isCamera);
  EXPECT_TRUE(Car()->transform().GetChild(4)->gameObject().activeSelf()) << "the car-mounted view";
  Touch(*Obstacle("hitTags", "SecondCone"));
  // The first shake has run out, so any value above 0 could come only from this second hit.
  EXPECT_EQ(shake->shakeDuration, 0.0f);
  EXPECT_EQ(M().RemaingCount, 2) << "the hit still counts";
  M().CamereaChange_fun();
  EXPECT_FALSE(Car()->transform().GetChild(4)->gameObject().activeSelf());
  EXPECT_TRUE(shake->GetComponent<Camera>()->enabled());
}

// Covers two zones on two levels. Each Boot() starts a new intro, so Land() has to follow it
// before the car can be used.
TEST_F(ParkingControls, TheStopZoneFreezesTheCarAndTheResetZoneMovesTheResetPoint) {
  Boot({2, 0, 0});  // modern 1 has a stop zone on its deck
  ASSERT_TRUE(Land());
  GameObject* stop = InLevel("E2");
  ASSERT_NE(stop, nullptr);
  Enter(*stop);
  EXPECT_TRUE(Body().isKinematic());

  Boot({0, 4, 0});  // starter 5 has a reset zone
  ASSERT_TRUE(Land());
  GameObject* zone = GameObject::FindWithTag("Reset");
  ASSERT_NE(zone, nullptr);
  const glm::vec3 at{3.0f, 0.0f, -4.0f};
  // The pose is set before Enter() because the zone records where the car is at that moment. The
  // reset must bring back this position and the 30 degree heading.
  Car()->transform().set_position(at);
  Car()->transform().set_eulerAngles({0.0f, 30.0f, 0.0f});
  Enter(*zone);
  // Driving off and letting five frames pass shows that the reset point stays where it was
  // recorded and does not follow the car.
  Car()->transform().set_position({-8.0f, 0.0f, 6.0f});
  Frames(5);
  M().Reset_fun();
  EXPECT_LT(glm::length(Car()->transform().position() - at), 1e-3f);
  EXPECT_NEAR(Car()->transform().eulerAngles().y, 30.0f, 0.01f);
}

TEST_F(ParkingControls, TheIntroFlightLandsAfterItsDistanceOverItsSpeed) {
  struct Case {
    bool spaceAt03;
    double flightStart;
  };
  // With no key the flight leaves by itself at 1.0 s; Space at 0.3 s sends it off at once. The
  // flight then takes 50 / 10 = 5 s, so the landings fall near 6.0 s and 5.3 s.
  for (const Case c : {Case{false, 1.0}, Case{true, 0.3}}) {
    SCOPED_TRACE(c.spaceAt03 ? "space" : "no key");
    Boot();
    // Put the two views 50 units apart and fly at 10 units per second.
    GameObject* rig = GameObject::Find("PlayerCamera");
    auto* intro = rig->GetComponent<StartCamAnim>();
    intro->moveSpeed = 10.0f;
    GameObject* from = GameObject::FindWithTag("Finish");
    Transform* view = from->transform().Find("CamPos");
    GameObject* to = M().lvl->GetComponent<LevelsData>()->CamPos.get();
    // The offset is a 3-4-5 triangle: the root of 30 * 30 + 40 * 40 is 50.
    view->set_position(to->transform().position() + glm::vec3(0.0f, 30.0f, 40.0f));
    double landed = -1.0;
    bool sawPlace = false;
    // The frame limit ends the loop if the camera never lands. landed then stays at -1 and the
    // check on the flight time fails.
    for (int i = 0; i < 600 && landed < 0; ++i) {
      // Half a frame either side of 0.3 s picks out the frame nearest to it, and the release after
      // the frame keeps it a tap.
      if (c.spaceAt03 && std::abs(Time::time() - 0.3) < kFrame * 0.5) Input::SetKey(Key::Space, true);
      Frames(1);
      Input::SetKey(Key::Space, false);
      // This window closes before either flight starts, at 0.3 s or 1.0 s, so the camera must
      // still be standing at the place's view.
      if (Time::time() > 0.05 && Time::time() < 0.25)
        sawPlace = sawPlace || glm::length(rig->transform().position() - view->position()) < 1e-3f;
      // The HUD appearing is taken as the moment of landing.
      if (Hud()->activeSelf()) landed = Time::time();
    }
    EXPECT_TRUE(sawPlace) << "the flight starts at the parking place";
    EXPECT_NEAR(landed - c.flightStart, 5.0, 0.05);
    // Landing hands the rig over: the intro switches itself off and the vehicle camera takes up
    // the car as its target.
    EXPECT_FALSE(intro->enabled());
    EXPECT_TRUE(rig->GetComponent<VehicleCamera>()->enabled());
    EXPECT_EQ(rig->GetComponent<VehicleCamera>()->target(), Car());
  }
}

// A press in the very first frame (Space or a tap anywhere) waits for the parking place and
// starts the flight; the car takes no input until the landing; a second press lands at once.
TEST_F(ParkingControls, ASkipPressFromTheFirstFrameStartsTheFlightAndASecondOneLands) {
  for (const bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "tap" : "space");
    Boot();
    GameObject* rig = GameObject::Find("PlayerCamera");
    auto* intro = rig->GetComponent<StartCamAnim>();
    intro->moveSpeed = 10.0f;
    Transform* view = GameObject::FindWithTag("Finish")->transform().Find("CamPos");
    GameObject* to = M().lvl->GetComponent<LevelsData>()->CamPos.get();
    view->set_position(to->transform().position() + glm::vec3(0.0f, 30.0f, 40.0f));
    // Holds the key or finger for one frame, then releases both kinds of input; releasing the one
    // that was not pressed changes nothing.
    auto press = [&] {
      if (tap) Input::SetPointer({300.0f, 200.0f}, true);
      else Input::SetKey(Key::Space, true);
      Frames(1);
      Input::SetPointer({300.0f, 200.0f}, false);
      Input::SetKey(Key::Space, false);
    };
    press();
    Seconds(0.5);
    // At 10 units per second half a second covers up to 5 units, and 3 leaves room for a late
    // start. Had the press been lost, the camera would still be at the place, as the unprompted
    // flight leaves at 1 s.
    EXPECT_GT(glm::distance(rig->transform().position(), view->position()), 3.0f) << "flying before 1 s";
    EXPECT_FALSE(Hud()->activeSelf());
    EXPECT_FALSE(Drive().acceptsInput());
    EXPECT_TRUE(intro->caption->activeSelf());
    EXPECT_EQ(intro->titleText->text, "Level 1: First place");
    press();
    Frames(2);
    EXPECT_TRUE(Hud()->activeSelf());
    EXPECT_FALSE(intro->caption->activeSelf());
    EXPECT_TRUE(Drive().acceptsInput());
    // Most of the 50 units were still to fly when the second press came, so being this close two
    // frames later means the camera jumped to the end.
    EXPECT_LT(glm::distance(rig->transform().position(), to->transform().position()), 0.5f);
  }
}

TEST_F(ParkingControls, TheTimerShowsMinutesAndSecondsOfGameTime) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The text shows the second that has begun, the whole seconds plus one: 58.5 gives 59, while
  // 59.0 gives 60 and so "01:00". Minutes do not turn into hours: 6000 s is 6001 on the display,
  // or "100:01".
  const Case cases[] = {{0.0f, "00:01"}, {58.5f, "00:59"}, {59.0f, "01:00"}, {6000.0f, "100:01"}};
  for (const Case& c : cases) EXPECT_EQ(timerScript::Format(c.seconds), c.shown) << c.seconds;
  // The running timer writes into the HUD until the rules point it at a panel.
  Frames(1);
  EXPECT_EQ(TextOf(M().Timer_->timeText), timerScript::Format(M().Timer_->timeRemaining));
}

}  // namespace
}  // namespace parkade::test
