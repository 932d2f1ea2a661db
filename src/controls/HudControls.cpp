/*
 * Carries out the driving HUD's buttons on the manager passed in: control type, gear, indicators,
 * hazard lights, camera, volumes and vibration. The class keeps no state here; the flags live in
 * the manager, and a toggle reads its flag, changes car, sounds and pictures to match, then leaves
 * the new state for the next press. The small helpers accept null objects and missing components,
 * so a scene without some piece still runs the remaining steps. The vibration setting differs in
 * that the settings store, not the manager's field, has the last word.
 */
#include "controls/HudControls.h"

#include "controls/DrivingSceneManager.h"
#include "controls/RaceTweak.h"
#include "controls/SettingsHandlers.h"
#include "core/ChildIndex.h"
#include "core/LightHandler.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

namespace {

SettingsStore& Store() { return SettingsStore::Current(); }

// Looked up afresh on each press. It is null without a car or without the component, and the
// callers then pass null lamps to the blink helpers, which skip them.
LightHandler* CarLights(const DrivingSceneManager& m) {
  return m.Player ? m.Player->GetComponent<LightHandler>() : nullptr;
}

}  // namespace

// A selected object that is itself inactive, or sits under an inactive parent, does not count.
bool HudControls::ControlSelected() {
  GameObject* selected = EventSystem::currentSelectedGameObject();
  return selected && selected->activeInHierarchy();
}

void HudControls::SetChild(GameObject* parent, int index, bool on) {
  if (!parent) return;
  if (Transform* c = parent->transform().GetChild(index)) c->gameObject().SetActive(on);
}

void HudControls::StartBlink(GameObject* g) {
  if (!g) return;
  if (auto* a = g->GetComponent<Animator>()) a->set_enabled(true);
}

void HudControls::RewindBlink(GameObject* g) {
  if (!g) return;
  if (auto* a = g->GetComponent<Animator>()) a->Rewind();
}

// Rewinds before switching the animator off, so the blink stops at its beginning and not halfway
// through. RewindBlink alone leaves the animator on or off as it was.
void HudControls::StopBlink(GameObject* g) {
  if (!g) return;
  if (auto* a = g->GetComponent<Animator>()) {
    a->Rewind();
    a->set_enabled(false);
  }
}

void HudControls::SetFace(GameObject* g, const SpriteRef& sprite) {
  if (!g) return;
  if (auto* image = g->GetComponent<Image>()) image->sprite = sprite;
}

void HudControls::PlayFromStart(GameObject* g) {
  if (!g) return;
  if (auto* s = g->GetComponent<AudioSource>()) s->Play();
}

void HudControls::PauseSound(GameObject* g) {
  if (!g) return;
  if (auto* s = g->GetComponent<AudioSource>()) s->Pause();
}

void HudControls::StopSound(GameObject* g) {
  if (!g) return;
  if (auto* s = g->GetComponent<AudioSource>()) s->Stop();
}

// Walks from the rig to its pivot and on to the chase camera by child index, giving null as soon
// as a step is missing. Reordering those children in the scene means changing ChildIndex as well.
GameObject* HudControls::ChaseCamera(GameObject* rig) {
  if (!rig) return nullptr;
  Transform* pivot = rig->transform().GetChild(ChildIndex::RigPivot);
  Transform* cam = pivot ? pivot->GetChild(ChildIndex::PivotChaseCamera) : nullptr;
  return cam ? &cam->gameObject() : nullptr;
}

// Switches only the Camera component, so the camera's object and its other components stay active.
void HudControls::SetChaseCameraEnabled(GameObject* rig, bool on) {
  if (GameObject* g = ChaseCamera(rig))
    if (auto* c = g->GetComponent<Camera>()) c->set_enabled(on);
}

void HudControls::SetBodyKinematic(GameObject* car, bool kinematic) {
  if (!car) return;
  if (auto* body = car->GetComponent<Rigidbody>()) body->set_isKinematic(kinematic);
}

void HudControls::Control(DrivingSceneManager& m, int value) {
  m.PlayProfileSound(m.profile().controlSound);
  SettingsHandlers::ControlType(value, m.Arrowbtn.get(), m.Steeringbtn.get(), m.Tiltbtn.get());
}

// On each gear button the lit picture and the dot show together, and the dim picture shows when
// they do not. With reverse false, the up button is lit and the down button is dim.
void HudControls::ShowGear(DrivingSceneManager& m, bool reverse) {
  using C = ChildIndex;
  SetChild(m.GearUPBtn.get(), C::GearLit, !reverse);
  SetChild(m.GearUPBtn.get(), C::GearDim, reverse);
  SetChild(m.GearUPBtn.get(), C::GearDot, !reverse);
  SetChild(m.GearDownBtn.get(), C::GearLit, reverse);
  SetChild(m.GearDownBtn.get(), C::GearDim, !reverse);
  SetChild(m.GearDownBtn.get(), C::GearDot, reverse);
}

// isGear is true while reverse is engaged, so a press then returns to forward. With the parking
// profile, the first press from isGear false shifts down and sets a top speed of 10, and the next
// shifts up and sets 25. Without a car the shift and speed are skipped, but the sound, pictures
// and flag still change.
void HudControls::GearUpDown(DrivingSceneManager& m) {
  const DrivingProfile& p = m.profile();
  if (p.gearSounds) m.playSound(SoundType::ButtonPressed);
  if (m.isGear) {
    if (VehicleController* car = m.gearCar()) car->ShiftUp();
    if (p.gearSounds) m.playSound(SoundType::GearShift_Sound);
    StopSound(m.ReverseCar_sound.get());
    if (VehicleController* car = m.gearCar()) car->set_topSpeed(p.forwardTopSpeed);
    ShowGear(m, false);
    m.isGear = false;
  } else {
    if (VehicleController* car = m.gearCar()) car->ShiftDown();
    if (p.gearSounds) m.playSound(SoundType::GearShift_Sound);
    if (m.raceTweak) m.raceTweak->oneTime = false;
    PlayFromStart(m.ReverseCar_sound.get());
    if (VehicleController* car = m.gearCar()) car->set_topSpeed(p.reverseTopSpeed);
    ShowGear(m, true);
    m.isGear = true;
  }
}

// Serves both sides: the references side and other point at the manager's two flags, swapped by
// `right`. Switching a side on also switches off the opposite side and the hazard mode. With the
// hazard lights on and both side flags false, pressing right leaves the right lamp and button
// blinking, stops the left ones and the hazard button, and restores the hazard button's normal
// picture.
void HudControls::Indicator(DrivingSceneManager& m, bool right) {
  LightHandler* lights = CarLights(m);
  GameObject* sideLamp = lights ? (right ? lights->RightIndecator : lights->leftIndecator).get() : nullptr;
  GameObject* otherLamp = lights ? (right ? lights->leftIndecator : lights->RightIndecator).get() : nullptr;
  GameObject* sideBtn = (right ? m.rightBtn : m.leftBtn).get();
  GameObject* otherBtn = (right ? m.leftBtn : m.rightBtn).get();
  bool& side = right ? m.isIndecatorRight : m.isIndecatorLeft;
  bool& other = right ? m.isIndecatorLeft : m.isIndecatorRight;
  if (!side) {
    StartBlink(sideLamp);
    StopBlink(otherLamp);
    StartBlink(sideBtn);
    StopBlink(otherBtn);
    PlayFromStart(m.indecatorSound.get());
    other = false;
    side = true;
    m.isparkingMode = false;
    StopBlink(m.indiBtn.get());
    SetFace(m.lightModebtn.get(), m.parkingLightUp);
  } else {
    StopBlink(sideLamp);
    StopBlink(sideBtn);
    PauseSound(m.indecatorSound.get());
    side = false;
  }
}

void HudControls::RightIndicator(DrivingSceneManager& m) { Indicator(m, true); }
void HudControls::LeftIndicator(DrivingSceneManager& m) { Indicator(m, false); }

void HudControls::Hazard(DrivingSceneManager& m) {
  LightHandler* lights = CarLights(m);
  GameObject* left = lights ? lights->leftIndecator.get() : nullptr;
  GameObject* right = lights ? lights->RightIndecator.get() : nullptr;
  if (!m.isparkingMode) {
    m.isparkingMode = true;
    SetFace(m.lightModebtn.get(), m.parkingLightDown);
    // A lamp already blinking for an indicator is partway through its cycle; rewinding both makes
    // left and right start in step.
    RewindBlink(right);
    RewindBlink(left);
    StartBlink(m.indiBtn.get());
    StartBlink(left);
    StartBlink(right);
    StartBlink(m.leftBtn.get());
    StartBlink(m.rightBtn.get());
    PlayFromStart(m.indecatorSound.get());
  } else {
    m.isparkingMode = false;
    SetFace(m.lightModebtn.get(), m.parkingLightUp);
    RewindBlink(right);
    RewindBlink(left);
    RewindBlink(m.indiBtn.get());
    // These three were rewound just above, so only switching off is left; the buttons below get
    // both from StopBlink.
    for (GameObject* g : {m.indiBtn.get(), left, right})
      if (g)
        if (auto* a = g->GetComponent<Animator>()) a->set_enabled(false);
    StopBlink(m.rightBtn.get());
    StopBlink(m.leftBtn.get());
    PauseSound(m.indecatorSound.get());
  }
}

// isCamera is true while the car's mounted camera is in use. That camera is switched as a whole
// object, the chase camera only by its component. The flag flips even if either camera is missing.
void HudControls::CameraChange(DrivingSceneManager& m) {
  GameObject* car = m.Player.get();
  Transform* mounted = car ? car->transform().GetChild(ChildIndex::CarMountedCamera) : nullptr;
  if (m.isCamera) {
    if (mounted) mounted->gameObject().SetActive(false);
    SetChaseCameraEnabled(m.cameraRig(), true);
    m.isCamera = false;
  } else {
    if (mounted) mounted->gameObject().SetActive(true);
    SetChaseCameraEnabled(m.cameraRig(), false);
    m.isCamera = true;
  }
}

void HudControls::EffectsVolume(DrivingSceneManager& m) {
  SettingsHandlers::EffectsVolume(m.MySlider.get(), m.SliderValue);
}

void HudControls::MusicVolume(DrivingSceneManager& m) {
  SettingsHandlers::MusicVolume(m.musicSlider.get(), m.musicSliderValue);
}

void HudControls::Vibrate(DrivingSceneManager& m) {
  const DrivingProfile& p = m.profile();
  m.PlayProfileSound(p.vibrateSound);
  if (!p.vibrateNeedsSelection || ControlSelected()) {
    // Steps through 0 and 1: from 0 the sum is 1 and is kept, from 1 the sum is 2 and wraps to 0.
    m.VibrateCount = m.VibrateCount + 1 > 1 ? 0 : m.VibrateCount + 1;
    Store().SetInt(StoreKeys::Vibrate, m.VibrateCount);
  }
  // Runs even when the press was refused, and reads the count back from the store, so a new value
  // has to be saved before this call.
  RedrawVibrate(m);
}

// Copies the stored value into the manager, replacing what VibrateCount held. Hides one picture
// and shows the other for 0 or 1; any other value leaves both as they were.
void HudControls::RedrawVibrate(DrivingSceneManager& m) {
  m.VibrateCount = Store().GetInt(StoreKeys::Vibrate);
  if (m.VibrateCount == 1) {
    SetChild(m.Vibratebtn.get(), ChildIndex::ToggleOff, false);
    SetChild(m.Vibratebtn.get(), ChildIndex::ToggleOn, true);
  } else if (m.VibrateCount == 0) {
    SetChild(m.Vibratebtn.get(), ChildIndex::ToggleOn, false);
    SetChild(m.Vibratebtn.get(), ChildIndex::ToggleOff, true);
  }
}

}  // namespace parkade
