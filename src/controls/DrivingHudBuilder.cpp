/*
 * Creates the driving HUD in code and hands its parts to the scene manager. Build lays out the
 * control panel section by section, stores in the manager's fields the objects it works with, then
 * adds the sounds, the key and brake helpers, and the hidden pause and settings panels. Buttons
 * call operations by strings, so renaming a bound method means changing its string too. Some parts
 * are found again by child number or by name, so creation order and object names matter as much as
 * the layout.
 */
#include "controls/DrivingHudBuilder.h"

// Sections: shared pieces · top bar · steering · pedals and gear · indicators · pause panel ·
// settings panel · Build

#include "controls/DrivingSceneManager.h"
#include "controls/BrakeToReverse.h"
#include "controls/HudKeys.h"
#include "controls/HornHandler.h"
#include "controls/SteeringControls.h"
#include "controls/SteeringWheelControl.h"
#include "core/ChildIndex.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/vehicle/DriveButtonControl.h"

namespace parkade {

namespace {

using I = HudIcons::Icon;
using B = DrivingHudBuilder;

const glm::vec4 kGlass = Ui::PanelColor();
const glm::vec4 kAmber = Ui::Amber();
const glm::vec4 kWhite = Ui::White();
const glm::vec4 kGrey = Ui::Hex(0x5F6B76);

// Fractions of the parent, x from the left and y from the bottom, so {1, 1} is the top right.
constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottom{0.5f, 0},
    kBottomRight{1, 0}, kCenter{0.5f, 0.5f}, kLeft{0, 0.5f};

UiButtonStyle Style(glm::vec4 color) {
  UiButtonStyle s;
  s.color = color;
  return s;
}


// Returns the object, not the source, because the manager's sound fields are given objects; the
// horn's caller fetches the AudioSource itself.
GameObject* LoopSound(GameObject* parent, const std::string& name, const char* clip) {
  GameObject* g = GameObject::Create(name, parent);
  auto* source = g->AddComponent<AudioSource>();
  source->clip = SoundLibrary::Get(clip);
  source->loop = true;
  return g;
}

// ---- top bar ----

void TopLeft(DrivingSceneManager& m, GameObject* hud, HudTexts& texts) {
  // Offsets run from the anchored corner, so moving inwards from the top left is +x and -y. The
  // button covers 24 to 120 across, which leaves a gap of 16 before the info panel at 136.
  Button* pause = B::IconButton(hud, "Pause", I::Pause, {96, 96}, kTopLeft, {24, -24});
  Bind(pause, B::Op(m, "Pause_fun"));
  GameObject* info = Ui::Create("LevelInfo", hud, B::Corner(kTopLeft, {260, 96}, {136, -24}));
  Ui::AddPanel(info, kGlass, 16.0f);
  B::Label(info, "LevelLabel", "LEVEL", 24, B::Corner(kTopLeft, {120, 40}, {16, -6}), Ui::Hex(0xB0BEC5), true,
        TextAlign::MiddleLeft);
  // The level and timer texts go back to Build's caller through `texts`; they are not stored in
  // the manager.
  texts.level = B::Label(info, "LevelNo", "1", 48, B::Corner(kTopLeft, {110, 56}, {16, -36}), kWhite, true,
                      TextAlign::MiddleLeft);
  B::Label(info, "TimeLabel", "TIME", 24, B::Corner(kTopRight, {120, 40}, {-16, -6}), Ui::Hex(0xB0BEC5), true,
        TextAlign::MiddleRight);
  texts.timer = B::Label(info, "Timer", "00:00", 40, B::Corner(kTopRight, {140, 56}, {-16, -36}), kWhite, true,
                      TextAlign::MiddleRight);
}

// Each marker is two icons on one spot: a grey one that stays and a white one over it, kept in
// countImg. Hiding the white one uncovers the grey.
void HitMarkers(DrivingSceneManager& m, GameObject* hud) {
  GameObject* bar = Ui::Create("Hits", hud, B::Corner(kTop, {440, 96}, {0, -24}));
  Ui::AddPanel(bar, kGlass, 16.0f);
  for (int i = 0; i < 4; ++i) {
    // Steps of 78 put the icons at 28, 106, 184 and 262; the last ends at 326, just before the
    // count at 340.
    const glm::vec2 at{28.0f + 78.0f * static_cast<float>(i), 0.0f};
    B::Icon(bar, "Used" + std::to_string(i), I::CarMarker, {64, 72}, kLeft, at, kGrey);
    m.countImg[static_cast<std::size_t>(i)] =
        &B::Icon(bar, "Marker" + std::to_string(i), I::CarMarker, {64, 72}, kLeft, at, kWhite)->gameObject();
  }
  m.ReMaingHits = B::Label(bar, "ReMaingHits", "0", 48, B::Corner(kLeft, {80, 80}, {340, 0}), kAmber, true);
}

void TopRight(DrivingSceneManager& m, GameObject* hud, const HudOptions& o) {
  // x walks left from the corner by 112 a button, 96 of width and 16 of gap. A button left out
  // takes no step, so the others close up: the camera sits at -136 with the reset button and at
  // -24 without it.
  float x = -24.0f;
  if (o.withReset) {
    Bind(B::IconButton(hud, "Reset", I::Reset, {96, 96}, kTopRight, {x, -24}), B::Op(m, "Reset_fun"));
    x -= 112.0f;
  }
  Bind(B::IconButton(hud, "CameraView", I::Camera, {96, 96}, kTopRight, {x, -24}), B::Op(m, "CamereaChange_fun"));
  x -= 112.0f;
  if (o.withTopView) {
    Bind(B::IconButton(hud, "TopView", I::TopView, {96, 96}, kTopRight, {x, -24}), B::Op(m, "TopView_fun"));
    x -= 112.0f;
  }
  Bind(B::IconButton(hud, "Settings", I::Settings, {96, 96}, kTopRight, {x, -24}), B::Op(m, "Setting_fun"));
}

// ---- steering ----

GameObject* Pedal(GameObject* parent, const std::string& name, I icon, DriveButtonControl::Role role,
                  glm::vec2 size, glm::vec2 anchor, glm::vec2 pos, const char* caption = nullptr) {
  GameObject* g = Ui::Create(name, parent, B::Corner(anchor, size, pos));
  Ui::AddPanel(g, kGlass, 24.0f);
  // With a caption the icon shrinks and moves up by 14 to make room for the text below it.
  if (caption) {
    B::Icon(g, "Icon", icon, size * 0.66f, kCenter, {0, 14}, kWhite);
    B::Label(g, "Caption", caption, 26, B::Corner(kBottom, {size.x, 40}, {0, 8}), Ui::Hex(0xB0BEC5), true);
  } else {
    B::Icon(g, "Icon", icon, size * 0.8f, kCenter, {0, 0}, kWhite);
  }
  auto* drive = g->AddComponent<DriveButtonControl>();
  drive->role = role;
  auto* events = g->AddComponent<PointerEvents>();
  // A pedal has to act for as long as it is held, so it listens to pointer down and up instead of
  // a click: down sends 1 and up sends 0 to the drive control.
  Bind(events->onPointerDown, "DriveButtonControl.SetPressed", {1}, drive);
  Bind(events->onPointerUp, "DriveButtonControl.SetPressed", {0}, drive);
  return g;
}

// Arrows, wheel and tilt hint are all built in the same corner and overlap. None is hidden here;
// SteeringControls is handed all three.
void Steering(GameObject* hud) {
  GameObject* arrows = Ui::Create("Arrows", hud, B::Corner(kBottomLeft, {400, 180}, {40, 40}));
  Pedal(arrows, "Left", I::ArrowLeft, DriveButtonControl::Role::Left, {180, 180}, kBottomLeft, {0, 0});
  Pedal(arrows, "Right", I::ArrowRight, DriveButtonControl::Role::Right, {180, 180}, kBottomLeft, {220, 0});

  // The wheel turns about its own centre, so its pivot is there.
  UiPlace wheelPlace = B::Corner(kBottomLeft, {360, 360}, {40 + 180, 30 + 180});
  // Corner had set the pivot to the bottom left. The position already includes half the size, so
  // with the pivot in the middle the wheel still begins 40 from the left and 30 from the bottom.
  wheelPlace.pivot = kCenter;
  GameObject* wheel = Ui::Create("SteeringWheel", hud, wheelPlace);
  Ui::AddImage(wheel, kWhite, HudIcons::Get(I::SteeringWheel))->preserveAspect = true;
  wheel->AddComponent<PointerEvents>();
  wheel->AddComponent<SteeringWheelControl>();

  GameObject* tilt = Ui::Create("TiltHint", hud, B::Corner(kBottomLeft, {320, 150}, {40, 40}));
  Ui::AddPanel(tilt, kGlass, 16.0f);
  B::Icon(tilt, "Icon", I::Tilt, {110, 110}, kLeft, {20, 0}, kWhite);
  B::Label(tilt, "Hint", "Tilt to steer", 32, B::Corner(kLeft, {180, 80}, {130, 0}), kWhite, false, TextAlign::MiddleLeft);

  auto* view = hud->AddComponent<SteeringControls>();
  view->arrows = arrows;
  view->wheel = wheel;
  view->tilt = tilt;
}

// ---- pedals and gear ----

GameObject* GearHalf(DrivingSceneManager& m, GameObject* toggle, const std::string& name, const char* letter,
                     float y) {
  // Makes one half of the D / R toggle. Its pieces are looked up by number through ChildIndex, so
  // they must be created in this order and a new piece can only go at the end.
  GameObject* half = Ui::Create(name, toggle, B::Corner(kBottom, {120, 100}, {0, y}));
  auto* button = half->AddComponent<Button>();
  Ui::AddPanel(Ui::Create("Face", half, UiPlace::Fill()), kGlass, 16.0f);          // child 0
  Image* lit = Ui::AddPanel(Ui::Create("Lit", half, UiPlace::Fill(4)), kAmber, 14.0f);  // child 1
  button->targetGraphic = lit;
  B::Label(half, "Letter", letter, 56, UiPlace::Fill(), kWhite, true);                 // child 2
  // Half transparent and made after the letter, so it darkens the letter as well as the face.
  Ui::AddPanel(Ui::Create("Dim", half, UiPlace::Fill(4)), Ui::Hex(0x11161C, 0.55f), 14.0f);  // child 3
  Ui::AddPanel(Ui::Create("Dot", half, B::Corner(kTopRight, {18, 18}, {-10, -10})), kWhite, 9.0f);  // child 4
  // Both halves call the same operation, so pressing either one flips the gear.
  Bind(button, B::Op(m, "GearUpDown_fun"));
  return half;
}

void PedalsAndGear(DrivingSceneManager& m, GameObject* hud) {
  Pedal(hud, "Gas", I::GasPedal, DriveButtonControl::Role::Gas, {160, 240}, kBottomRight, {-40, 40}, "GAS");
  // The gas pedal covers 40 to 200 from the right edge, so an offset of 220 leaves a gap of 20
  // between the two.
  Pedal(hud, "Brake", I::BrakePedal, DriveButtonControl::Role::Brake, {160, 240}, kBottomRight, {-220, 40}, "BRAKE");
  GameObject* toggle = Ui::Create("Gear", hud, B::Corner(kBottomRight, {120, 200}, {-60, 300}));
  m.GearUPBtn = GearHalf(m, toggle, "GearUp", "D", 100);
  m.GearDownBtn = GearHalf(m, toggle, "GearDown", "R", 0);
  // Forward at the start.
  for (int i : {ChildIndex::GearLit, ChildIndex::GearDot}) m.GearDownBtn->transform().GetChild(i)->gameObject().SetActive(false);
  // D loses its dim cover here, while R keeps its cover and has lost the lit face and the dot, so
  // the halves show opposite states.
  m.GearUPBtn->transform().GetChild(ChildIndex::GearDim)->gameObject().SetActive(false);

  // Build looks this object up by the name "Horn" directly under the control panel to attach its
  // sound, so keep both name and parent.
  GameObject* horn = Ui::Create("Horn", hud, B::Corner(kBottomRight, {120, 120}, {-400, 60}));
  // A radius of half the 120 size makes the panel a circle.
  Ui::AddPanel(horn, kGlass, 60.0f);
  B::Icon(horn, "Icon", I::Horn, {80, 80}, kCenter, {0, 0}, kWhite);
  auto* handler = horn->AddComponent<HornHandler>();
  auto* events = horn->AddComponent<PointerEvents>();
  Bind(events->onPointerDown, "HornHandler.OnPointerDown", {}, handler);
  Bind(events->onPointerUp, "HornHandler.OnPointerUp", {}, handler);
}

// ---- indicators ----

GameObject* Blinker(DrivingSceneManager& m, GameObject* hud, const std::string& name, I icon, float x,
                    const char* op) {
  Button* b = Ui::CreateButton(name, hud, B::Corner(kBottom, {110, 90}, {x, 30}), Style(kGlass));
  Ui::AddPanel(Ui::Create("Glow", &b->gameObject(), UiPlace::Fill(4)), kAmber, 14.0f)->gameObject().SetActive(false);
  B::Icon(&b->gameObject(), "Icon", icon, {70, 62}, kCenter, {0, 0}, kWhite);
  // The path must match the name of the glow created above. The glow starts hidden and comes
  // before the icon, so the icon stays visible on top of it.
  B::AddBlink(b->gameObject(), "Glow");
  Bind(b, B::Op(m, op));
  return &b->gameObject();
}

void Indicators(DrivingSceneManager& m, GameObject* hud) {
  m.leftBtn = Blinker(m, hud, "LeftIndicator", I::ArrowLeft, -130, "LeftInd_fun");
  m.indiBtn = Blinker(m, hud, "Hazard", I::Hazard, 0, "ParkingModeLight_fun");
  m.rightBtn = Blinker(m, hud, "RightIndicator", I::ArrowRight, 130, "RightInd_fun");
  // The manager gets the icon inside the hazard button, not the button, along with the two
  // pictures for it. Find's result is used at once, so the child must keep the name "Icon" and
  // indiBtn must be set first.
  m.lightModebtn = &m.indiBtn->transform().Find("Icon")->gameObject();
  m.parkingLightUp = HudIcons::Get(I::Hazard);
  m.parkingLightDown = HudIcons::Get(I::HazardOn);
}

// ---- pause panel ----

GameObject* PausePanel(DrivingSceneManager& m, GameObject& canvas, const HudOptions& o) {
  GameObject* shade = Ui::Create("PausePanel", &canvas, UiPlace::Fill());
  // Covers the whole canvas to darken the scene behind the card.
  Ui::AddImage(shade, Ui::Hex(0x000000, 0.45f));
  GameObject* card = B::Card(shade, "Card", "Paused", {1000, 600});
  Bind(B::CardButton(card, "Resume", "Resume", I::Play, {340, 130}, {-40, 40}, B::Look::Primary), B::Op(m, "Resume_fun"));
  // An empty operation leaves the button out, and its place on the card stays blank because the
  // positions are fixed. The string is used as given, without Op, so it must already name its
  // target.
  if (!o.restartOperation.empty())
    Bind(B::CardButton(card, "Restart", "Restart", I::Restart, {240, 110}, {260, 40}, B::Look::Secondary),
         o.restartOperation);
  if (!o.homeOperation.empty())
    Bind(B::CardButton(card, "Home", "Home", I::Home, {200, 110}, {40, 40}, B::Look::Secondary), o.homeOperation);
  shade->SetActive(false);
  return shade;
}

// ---- settings panel ----

GameObject* ChoiceButton(DrivingSceneManager& m, GameObject* card, const std::string& name, const std::string& label,
                         I icon, float x, int value) {
  Button* b = Ui::CreateButton(name, card, B::Corner(kTopLeft, {200, 150}, {x, -500}), Style(Ui::Hex(0x263238)));
  GameObject* g = &b->gameObject();
  // Markers 0 and 1 show together while this type is selected: an amber bar and a check.
  Ui::AddPanel(Ui::Create("Selected", g, B::Corner(kBottom, {170, 8}, {0, 6})), kAmber, 4.0f)->gameObject().SetActive(false);
  B::Icon(g, "Check", I::Check, {44, 44}, kTopRight, {-8, -8}, kAmber)->gameObject().SetActive(false);
  B::Icon(g, "Icon", icon, {80, 80}, kCenter, {0, 18}, kWhite);
  B::Label(g, "Label", label, 28, B::Corner(kBottom, {190, 40}, {0, 18}), kWhite);
  // The value tells Control_fun which way of steering was chosen.
  Bind(b, B::Op(m, "Control_fun"), {value});
  return g;
}

Slider* VolumeRow(GameObject* card, const std::string& name, const std::string& label, float y, const std::string& op) {
  B::Label(card, name + "Label", label, 32, B::Corner(kTopLeft, {220, 60}, {60, y}), kWhite, false, TextAlign::MiddleLeft);
  // The slider is 52 high and the label 60, so starting 4 lower puts both on the same centre line.
  // It runs from 0 to 1 and starts full.
  Slider* s = Ui::CreateSlider(name, card, B::Corner(kTopLeft, {620, 52}, {300, y - 4}), 0.0f, 1.0f, 1.0f);
  Bind(s, op);
  return s;
}

GameObject* SettingsPanel(DrivingSceneManager& m, GameObject& canvas, const HudOptions& o) {
  GameObject* shade = Ui::Create("SettingPanel", &canvas, UiPlace::Fill());
  Ui::AddImage(shade, Ui::Hex(0x000000, 0.45f));
  GameObject* card = B::Card(shade, "Card", "Settings", {1000, 860});
  m.MySlider = VolumeRow(card, "EffectsVolume", "Effects", -140, B::Op(m, "SoundVolme_fun"));
  m.musicSlider = VolumeRow(card, "MusicVolume", "Music", -220, B::Op(m, "MusicVolume_fun"));

  Button* vib = Ui::CreateButton("Vibrate", card, B::Corner(kTopLeft, {120, 120}, {300, -290}), Style(Ui::Hex(0x263238)));
  // Off comes first and stays active; On is the child that ToggleOn refers to and starts hidden,
  // so the order of these two lines matters.
  B::Icon(&vib->gameObject(), "Off", I::VibrateOff, {84, 84}, kCenter, {0, 0}, kGrey);
  B::Icon(&vib->gameObject(), "On", I::VibrateOn, {84, 84}, kCenter, {0, 0}, kAmber);
  vib->gameObject().transform().GetChild(ChildIndex::ToggleOn)->gameObject().SetActive(false);
  Bind(vib, B::Op(m, "Vibrate_fun"));
  m.Vibratebtn = &vib->gameObject();
  B::Label(card, "VibrateLabel", "Vibration", 32, B::Corner(kTopLeft, {220, 60}, {60, -320}), kWhite, false,
        TextAlign::MiddleLeft);
  // The switch and its label share the vibration row, on its right half, so leaving them out moves
  // nothing else.
  if (o.withSoundToggle) {
    Button* sound = Ui::CreateButton("Sound", card, B::Corner(kTopLeft, {120, 120}, {800, -290}), Style(Ui::Hex(0x263238)));
    B::Icon(&sound->gameObject(), "Icon", I::SoundOn, {84, 84}, kCenter, {0, 0}, kWhite);
    Bind(sound, B::Op(m, "Sound_fun"));
    B::Label(card, "SoundLabel", "Sound", 32, B::Corner(kTopLeft, {200, 60}, {560, -320}), kWhite, false,
          TextAlign::MiddleLeft);
  }
  B::Label(card, "ControlLabel", "Steering", 32, B::Corner(kTopLeft, {300, 50}, {60, -440}), kWhite, false,
        TextAlign::MiddleLeft);
  // The last argument is the steering type: 0 arrows, 1 wheel, 2 tilt. Buttons are 200 wide and
  // 230 apart, which leaves gaps of 30.
  m.Arrowbtn = ChoiceButton(m, card, "Arrowbtn", "Arrows", I::ArrowRight, 60, 0);
  m.Steeringbtn = ChoiceButton(m, card, "Steeringbtn", "Wheel", I::SteeringWheel, 290, 1);
  m.Tiltbtn = ChoiceButton(m, card, "Tiltbtn", "Tilt", I::Tilt, 520, 2);
  Bind(B::CardButton(card, "Back", "Back", I::Check, {260, 120}, {-40, 40}, B::Look::Primary),
       B::Op(m, "BackSetting_fun"));
  shade->SetActive(false);
  return shade;
}

}  // namespace

// One point serves as both anchor and pivot, so pos is the distance between matching corners: the
// top right with {-24, -24} puts the element's own top right corner 24 in from both edges.
UiPlace DrivingHudBuilder::Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
  UiPlace p;
  p.anchorMin = p.anchorMax = p.pivot = anchor;
  p.size = size;
  p.pos = pos;
  return p;
}

Text* DrivingHudBuilder::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                               UiPlace place, glm::vec4 color, bool bold, TextAlign align) {
  Text* t = Ui::CreateText(name, parent, place, text, size, color, align);
  t->bold = bold;
  // Text is outlined unless the caller clears it afterwards, as CardButton does for dark ink on
  // amber.
  t->outline = true;
  return t;
}

// ---- shared pieces ----

std::string DrivingHudBuilder::Op(const DrivingSceneManager& m, const char* operation) {
  // Gives strings such as "GameManger.Pause_fun". The class name comes from the manager's profile,
  // so one HUD can serve managers of different classes that offer the same operations.
  return std::string(m.profile().manager) + "." + operation;
}

Image* DrivingHudBuilder::Icon(GameObject* parent, const std::string& name, HudIcons::Icon icon, glm::vec2 size,
                               glm::vec2 anchor, glm::vec2 pos, glm::vec4 color) {
  Image* image = Ui::CreateImage(name, parent, B::Corner(anchor, size, pos), color, HudIcons::Get(icon));
  image->preserveAspect = true;
  // Icons lie on top of buttons and pedals; as a raycast target an icon would take the press meant
  // for the control beneath it.
  image->raycastTarget = false;
  return image;
}

Button* DrivingHudBuilder::IconButton(GameObject* parent, const std::string& name, HudIcons::Icon icon,
                                      glm::vec2 size, glm::vec2 anchorPoint, glm::vec2 pos) {
  Button* b = Ui::CreateButton(name, parent, B::Corner(anchorPoint, size, pos), Style(kGlass));
  Icon(&b->gameObject(), "Icon", icon, size * 0.62f, kCenter, {0, 0}, kWhite);
  return b;
}

GameObject* DrivingHudBuilder::Card(GameObject* parent, const std::string& name, const std::string& title,
                                    glm::vec2 size) {
  GameObject* card = Ui::Create(name, parent, B::Corner(kCenter, size, {0, 0}));
  Ui::AddPanel(card, kGlass, 16.0f);
  B::Label(card, "Title", title, 64, B::Corner(kTop, {size.x - 80, 100}, {0, -24}), kWhite, true);
  return card;
}

Button* DrivingHudBuilder::CardButton(GameObject* card, const std::string& name, const std::string& label,
                                      HudIcons::Icon icon, glm::vec2 size, glm::vec2 pos, Look look) {
  // The sign of x picks the side: -40 hangs the button 40 in from the bottom right, while zero or
  // more measures from the bottom left.
  const glm::vec2 anchor = pos.x < 0 ? kBottomRight : kBottomLeft;
  const glm::vec4 fill = look == Look::Primary ? kAmber : look == Look::Danger ? Ui::Red() : Ui::Hex(0x263238);
  const glm::vec4 ink = look == Look::Primary ? Ui::Hex(0x11161C) : kWhite;
  // A secondary button is a white outline round a dark face.
  Button* b = Ui::CreateButton(name, card, B::Corner(anchor, size, pos),
                               Style(look == Look::Secondary ? Ui::Hex(0xF2F2F2, 0.85f) : fill));
  // The button's own graphic is the pale outline, and this darker face covers all but its rim. It
  // has to be made before the icon and label or it would hide them.
  if (look == Look::Secondary) Ui::AddPanel(Ui::Create("Face", &b->gameObject(), UiPlace::Fill(3)), fill, 14.0f);
  Icon(&b->gameObject(), "Icon", icon, {size.y * 0.42f, size.y * 0.42f}, kLeft, {size.y * 0.24f, 0}, ink);
  // The icon starts at 0.24 of the height and is 0.42 wide, so it ends at 0.66 and the label
  // begins at 0.72. A button 340 by 130 has its text at 93.6 with a width of 234.4.
  const float text = size.y * 0.72f;
  Text* t = B::Label(&b->gameObject(), "Label", label, look == Look::Primary ? 40.0f : 34.0f,
                  B::Corner(kLeft, {size.x - text - 12.0f, size.y}, {text, 0}), ink, true, TextAlign::MiddleLeft);
  t->wrap = false;
  t->outline = look != Look::Primary;
  return b;
}

void DrivingHudBuilder::AddBlink(GameObject& owner, const std::string& path) {
  auto* a = owner.AddComponent<Animator>();
  // Step keys hold their value, so the child is on for 0.4 and off for 0.4 with no blending. The
  // last key repeats the first, which lets the loop close without a jump.
  a->AddState("Blink", AnimationClip::Make({
      .name = "Blink", .length = 0.8f, .loop = true,
      .tracks = {{.path = path, .property = AnimatedProperty::Active,
                  .keys = {{0.0f, 1.0f, KeyEase::Step}, {0.4f, 0.0f, KeyEase::Step}, {0.8f, 1.0f}}}}}));
  // Left off so that nothing blinks until the animator is enabled.
  a->set_enabled(false);
}

// ---- Build ----

HudTexts DrivingHudBuilder::Build(DrivingSceneManager& m, GameObject& canvas, const HudOptions& o) {
  HudTexts texts;
  GameObject* hud = Ui::Create("ControlPanel", &canvas, UiPlace::Fill());
  m.ControlPanel = hud;
  TopLeft(m, hud, texts);
  if (o.withHitMarkers) HitMarkers(m, hud);
  TopRight(m, hud, o);
  Steering(hud);
  PedalsAndGear(m, hud);
  Indicators(m, hud);
  // These loops hang under the canvas, not the control panel, so switching the panel off does not
  // deactivate them.
  m.indecatorSound = LoopSound(&canvas, "IndicatorSound", SoundLibrary::kIndicatorTick);
  m.ReverseCar_sound = LoopSound(&canvas, "ReverseSound", SoundLibrary::kReverseBeeper);
  // Needs PedalsAndGear to have run, since that creates the horn and its handler. This sound sits
  // under the horn, so it is deactivated along with the control panel.
  if (Transform* horn = hud->transform().Find("Horn"))
    horn->gameObject().GetComponent<HornHandler>()->hornCar =
        LoopSound(&horn->gameObject(), "HornSound", SoundLibrary::kHorn)->GetComponent<AudioSource>();
  hud->SetActive(false);  // the intro shows it
  m.gameObject().AddComponent<HudKeys>()->manager = m.profile().manager;
  // Placed on the canvas so that it keeps updating while the control panel is hidden.
  canvas.AddComponent<BrakeToReverse>()->manager = m.profile().manager;
  // Created after the control panel under the same canvas, so the panels lie over it, with
  // settings above pause.
  m.PausePanel = PausePanel(m, canvas, o);
  m.SettingPanel = SettingsPanel(m, canvas, o);
  return texts;
}

}  // namespace parkade
