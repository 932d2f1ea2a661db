/*
 * Builds the scene a city level is played in and registers what it needs by name. Build works in
 * two steps: the first creates the CityManger, the streets with their traffic and the camera rig,
 * the second finds that manager again and lays the interface over it. The builders hand over their
 * results by storing objects in the manager's fields, so the manager is the state they all share.
 * Buttons reach it through operations bound by name, which Register sets up. The interface comes
 * second because it uses what the world step left in the manager, such as the timer.
 */
#include "content/CityModeScene.h"

// Sections: world · camera rig · city HUD · messages · end panels · loading and
// dialogs · wiring · registration

#include "city/CityAutopilot.h"
#include "city/CityHudReadouts.h"
#include "city/CityManger.h"
#include "city/RouteMap.h"
#include "city/CitySplash.h"
#include "content/DrivingPanels.h"
#include "content/StartUpScene.h"
#include "content/city/CityChunkCulling.h"
#include "content/city/CityLevelLibrary.h"
#include "content/city/CityTrafficHookup.h"
#include "content/city/CityView.h"
#include "content/city/CityWorldBuilder.h"
#include "content/city/TrafficCarTemplates.h"
#include "content/levels/LevelPieces.h"
#include "controls/DismissPanel.h"
#include "controls/DrivingHudBuilder.h"
#include "core/CameraShake.h"
#include "core/RewardKind.h"
#include "core/StoreKeys.h"
#include "platform/store/SettingsStore.h"
#include "parking/Autopilot.h"
#include "parking/TargetArrow.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/traffic/TrafficSystem.h"
#include "parking/timerScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/vehicle/VehicleCamera.h"

namespace parkade {

namespace {

using I = HudIcons::Icon;
using B = DrivingHudBuilder;
using P = DrivingPanels;

// Anchors run from 0 to 1 with y upwards, so {0, 1} is the top left. Offsets follow the same axes:
// {24, -136} from there means 24 to the right and 136 down.
constexpr glm::vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f},
    kTopLeft{0, 1}, kRight{1, 0.5f}, kBottomLeft{0, 0};

// Bind looks an operation up by this text, so a misspelt name still compiles.
std::string Op(const char* operation) { return std::string("CityManger.") + operation; }

// ---- world ----

// The streets the levels are laid on, and their traffic.
void BuildWorld(Scene& s, CityManger& m) {
  GameObject* sun = s.Create("Sun");
  sun->transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
  // The city's casters are its chunks in sight, a set that changes as the car drives: a map
  // kept over them would be fitted anew (at twice the side) wherever few are in sight, as at
  // the city's edge, so its map follows the camera.
  sun->AddComponent<Light>()->keepStillShadows = false;
  GameObject* city = s.Create("City");
  // The builder takes the light's direction as a value, so the sun has to be turned before this
  // call; turning it later would not reach the city already built.
  CityWorldBuilder::Build(*city, CityNetwork::Shared(), {.sun = sun->transform().forward()});
  // Skipped when the engine runs without a render system; the rest of the world is built all the
  // same.
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->Upload(*city);
  // The level's own traffic: its number of cars and a seed of its own, so that a level's
  // traffic is the same every time it is played.
  GameObject* streets = s.Create("Traffic");
  auto* traffic = streets->AddComponent<TrafficSystem>();
  traffic->network = CityNetwork::Shared();
  traffic->templates = TrafficCarTemplates::Load();
  const int level = SettingsStore::Current().GetInt(StoreKeys::levelID);
  // The clamp keeps a negative level from wrapping: level 4 gives seed 5, level 0 gives 1, and -1
  // also gives 1 where the plain sum would come to 0.
  traffic->seed = 1u + static_cast<std::uint32_t>(std::max(level, 0));
  // A level without a description leaves the traffic system's own default count in place.
  if (const CityLevelDesc* desc = CityLevelLibrary::Desc(level)) traffic->targetCount = desc->trafficCars;
  streets->AddComponent<CityTrafficHookup>()->manager = &m;
  // CityWorldBuilder::Build must have put the culling component on the city by now, as the result
  // is used unchecked. It is told of the traffic object because the cars are not part of the
  // city's own chunks.
  city->GetComponent<CityChunkCulling>()->movers = streets;
  m.cityLevel_parent = s.Create("CityLevel_parent");
  GameObject* confetti = s.Create("CompleteParticles");
  confetti->AddComponent<ParticleEffect>();
  m.particles_ = confetti;
  // The timer has no text to write to yet; BuildInterface connects it once the HUD exists.
  m.timeScript = s.Create("LevelTimer")->AddComponent<timerScript>();
}

// ---- camera rig ----

void BuildArrow(GameObject* cam) {
  GameObject* arrow = GameObject::Create("Arrow", cam);
  // As a child of the camera the arrow keeps this place in the view, above the middle, however the
  // rig moves.
  arrow->transform().set_localPosition({0.0f, 1.55f, 6.0f});
  auto* pointer = arrow->AddComponent<TargetArrow>();
  pointer->speed = 4.0f;
  auto paint = Material::Create("CityArrowPaint", LevelPieces::Hex(0x3DDC84));
  paint->emission = glm::vec3(0.1f, 0.45f, 0.25f);
  // The tip sits on -Z: the arrow's back shows the way.
  LevelPieces::Visual(*arrow, "Shaft", LevelPieces::Box({0.16f, 0.08f, 0.6f}), paint, {0.0f, 0.0f, 0.25f});
  // Turning by -90 degrees about X takes +Y onto -Z, the side the tip has to be on. The z of -0.05
  // is the shaft's end: its centre at 0.25 less half its length of 0.6.
  LevelPieces::Visual(*arrow, "Head", LevelPieces::Cone(0.5f, 0.01f, 0.45f), paint, {0.0f, 0.0f, -0.05f},
                      {-90.0f, 0.0f, 0.0f});
}

// The follow camera works on the root of the rig while the shake sits on the camera two levels
// below, so the two act on different objects. The manager is given the root, so switching or
// moving it takes the whole rig along.
void BuildCameraRig(Scene& s, CityManger& m) {
  GameObject* rig = s.Create("PlayerCamera");
  auto* follow = rig->AddComponent<VehicleCamera>();
  follow->distance = 8.5f;
  follow->height = 3.4f;
  follow->lookHeight = 0.2f;
  GameObject* pivot = GameObject::Create("Pivot", rig);
  GameObject* cam = GameObject::Create("Main Camera", pivot);
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 60.0f;
  cam->AddComponent<CityView>();
  cam->AddComponent<CameraShake>();
  BuildArrow(cam);
  m.PlayerCamera = rig;
}

// ---- city HUD ----

// The pedals and the gear toggle appear with the engine.
void GroupDriveButtons(CityManger& m) {
  // Needs the ControlPanel with its buttons already built. The group fills the panel, so its
  // rectangle equals the panel's.
  GameObject* group = Ui::Create("DriveButtons", m.ControlPanel.get(), UiPlace::Fill());
  // Passing false keeps each button's local placement, which still lands on the same spot because
  // the new parent has the same rectangle. Names the panel does not have are skipped.
  for (const char* name : {"Gas", "Brake", "Gear", "Horn", "Indicators", "LeftInd", "RightInd", "Hazard"})
    if (Transform* t = m.ControlPanel->transform().Find(name)) t->SetParent(&group->transform(), false);
  group->SetActive(false);
  m.hideBtns = group;
}

// The engine and belt buttons, with the belt's warning sound. The belt's children are numbered at
// the line ends by their order of creation; adding one before them or reordering them would shift
// those positions.
void BuildEngineAndBelt(CityManger& m, GameObject* hud) {
  Button* engine = Ui::CreateButton("EngineButton", hud, B::Corner(kBottomRight, {300, 300}, {-80, 80}),
                                    {.label = "", .color = Ui::Hex(0xC62828)});
  B::Icon(&engine->gameObject(), "Icon", I::Play, {120, 120}, kCenter, {0, 30}, Ui::White());
  B::Label(&engine->gameObject(), "Caption", "START ENGINE", 30, B::Corner(kBottom, {290, 60}, {0, 40}), Ui::White(), true);
  Bind(engine, Op("EngineON_OFF_fun"));
  m.enhine_Btn = &engine->gameObject();

  Button* belt = Ui::CreateButton("SeatBelt", hud, B::Corner(kLeft, {150, 150}, {40, 120}),
                                  {.label = "", .color = Ui::Hex(0xFFB300)});
  GameObject* g = &belt->gameObject();
  B::Label(g, "Open", "BELT", 34, UiPlace::Fill(), Ui::Hex(0x11161C), true);               // child 0
  B::Label(g, "Fastened", "BELT ON", 28, UiPlace::Fill(), Ui::Hex(0x11161C), true)->gameObject().SetActive(false);  // 1
  // The negative margin lets the glow reach 8 units past each edge, 166 across on a button of 150.
  // It covers the button, so it must not be a raycast target or it would take the presses.
  Ui::AddPanel(Ui::Create("Glow", g, UiPlace::Fill(-8)), Ui::Hex(0xFFFFFF, 0.35f), 20.0f)->raycastTarget = false;  // 2
  B::AddBlink(*g, "Glow");  // the attention pulse, switched on with the engine
  Bind(belt, Op("SeatBelt_fun"));
  m.seatBelt_Btn = g;
  GameObject* beep = GameObject::Create("SeatBeltBeep", hud);
  auto* source = beep->AddComponent<AudioSource>();
  source->clip = SoundLibrary::Get(SoundLibrary::kCountdown);
  source->loop = true;
  source->playOnAwake = true;
  m.beepSound = beep;
}

// Top right, under the settings and camera buttons.
void BuildRouteMap(GameObject* hud) {
  GameObject* frame = Ui::Create("RouteMap", hud, B::Corner({1, 1}, {320, 320}, {-24, -136}));
  // A corner radius of 160 is half the side of 320, which makes the frame a circle.
  Ui::AddPanel(frame, Ui::Hex(0x11161C, 0.6f), 160.0f)->raycastTarget = false;
  Image* picture = Ui::CreateImage("Map", frame, UiPlace::Fill(6), glm::vec4(1.0f));
  picture->raycastTarget = false;
  // RouteMap draws into the picture, which is 6 units smaller on each side so that the frame shows
  // as a rim.
  auto* map = frame->AddComponent<RouteMap>();
  map->image = picture;
  map->roads = CityLevelLibrary::Streets();
}

void BuildSpeedAndHealth(CityManger& m, GameObject* hud) {
  GameObject* gauge = Ui::Create("Speedometer", hud, B::Corner(kTopLeft, {260, 130}, {24, -136}));
  Ui::AddPanel(gauge, Ui::PanelColor(), 16.0f);
  auto* meter = gauge->AddComponent<CitySpeedometer>();
  meter->reading = B::Label(gauge, "Reading", "0", 64, B::Corner(kTopLeft, {140, 80}, {8, -6}), Ui::White(), true);
  B::Label(gauge, "Unit", "km/h", 26, B::Corner(kBottomLeft, {140, 40}, {8, 6}), Ui::Hex(0xB0BEC5));
  GameObject* sign = Ui::Create("Limit", gauge, B::Corner(kRight, {100, 100}, {-10, 0}));
  Ui::AddPanel(sign, Ui::Red(), 50.0f);
  // The white face is inset by 10, so it measures 80 and its radius of 40 keeps it round; what
  // remains of the red disc is the ring of a speed limit sign.
  Ui::AddPanel(Ui::Create("Face", sign, UiPlace::Fill(10)), Ui::White(), 40.0f);
  meter->limit = B::Label(sign, "Value", "50", 36, UiPlace::Fill(12), Ui::Hex(0x11161C), true);

  GameObject* bar = Ui::Create("Health", hud, B::Corner(kTop, {520, 70}, {0, -36}));
  Ui::AddPanel(bar, Ui::PanelColor(), 16.0f);
  B::Icon(bar, "Icon", I::CarMarker, {44, 52}, kLeft, {16, 0}, Ui::White());
  Ui::AddPanel(Ui::Create("Track", bar, B::Corner(kLeft, {420, 28}, {80, 0})), Ui::Hex(0x37474F), 10.0f);
  // Has the same rectangle as the track and is created after it, so it lies on top. At a
  // fillAmount of 0.5 it covers 210 of the 420 units and the dark track shows in the rest.
  Image* fill = Ui::CreateImage("HealthFill", bar, B::Corner(kLeft, {420, 28}, {80, 0}), Ui::Hex(0x3DDC84));
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 1.0f;
  m.healthBar = fill;
}

// ---- messages ----

GameObject* Message(GameObject* hud, const std::string& name, glm::vec2 size, float y) {
  // Every message hangs from the top centre and starts hidden. Those at y -130 are 130 high and
  // end at -260, just above the row at -270, so one from each row can be shown together without
  // overlapping.
  GameObject* g = Ui::Create(name, hud, B::Corner(kTop, size, {0, y}));
  Ui::AddPanel(g, Ui::Hex(0x11161C), 16.0f);
  g->SetActive(false);
  return g;
}

// The numbers at the line ends are child positions, so keep the order of creation and append new
// children at the end.
void BuildMessages(CityManger& m, GameObject* hud) {
  GameObject* dialog = Message(hud, "DialogImg", {760, 130}, -130);
  m.dialogTxt = B::Label(dialog, "DialogTxt", "Engine on:", 40, B::Corner(kLeft, {420, 80}, {130, 0}), Ui::White(), true);  // 0
  m.scoreAdTxt = B::Label(dialog, "ScoreAdTxt", " + 35", 44, B::Corner(kRight, {180, 80}, {-80, 0}), Ui::Amber(), true);  // 1
  B::Icon(dialog, "Coin", I::Coin, {52, 52}, kRight, {-24, 0}, Ui::Amber());                                  // 2
  B::Icon(dialog, "EngineFace", I::Play, {90, 90}, kLeft, {20, 0}, Ui::Hex(0xE53935));                      // 3
  // Lies exactly over EngineFace, so it starts inactive and only one of the two faces is seen.
  B::Icon(dialog, "BeltFace", I::Check, {90, 90}, kLeft, {20, 0}, Ui::Amber())->gameObject().SetActive(false);  // 4
  m.dialogImg = dialog;

  GameObject* lights = Message(hud, "TrafficLights", {760, 130}, -130);
  // Stop and Go share one place, as do the two texts below, and all four start active inside the
  // hidden panel. One pair has to be switched off before the panel is shown.
  B::Icon(lights, "Stop", I::Lock, {90, 90}, kLeft, {20, 0}, Ui::Red());                        // 0
  B::Icon(lights, "Go", I::Check, {90, 90}, kLeft, {20, 0}, Ui::Hex(0x3DDC84));                 // 1
  B::Label(lights, "RedText", "Red light!  -35", 44, B::Corner(kLeft, {560, 80}, {140, 0}), Ui::Red(), true);  // 2
  B::Label(lights, "GreenText", "Green light  +35", 44, B::Corner(kLeft, {560, 80}, {140, 0}), Ui::Hex(0x3DDC84), true);  // 3
  m.trafficlights = lights;

  GameObject* stop = Message(hud, "StopSign", {760, 130}, -130);
  B::Label(stop, "Text", "Stop!", 48, UiPlace::Fill(), Ui::Red(), true);
  m.stopsign = stop;

  GameObject* hit = Message(hud, "VehicleHit", {760, 130}, -270);
  B::Icon(hit, "Icon", I::CarMarker, {80, 90}, kLeft, {24, 0}, Ui::Red());
  B::Label(hit, "Text", "You hit a car!", 44, B::Corner(kLeft, {560, 80}, {140, 0}), Ui::Red(), true);
  m.vehicleHit = hit;

  GameObject* shape = Message(hud, "ShapPanel", {900, 150}, -270);
  B::Label(shape, "LevelText", "", 34, B::Corner(kLeft, {700, 120}, {170, 0}), Ui::White(), true);  // 0
  Ui::CreateImage("LevelPicture", shape, B::Corner(kLeft, {130, 130}, {14, 0}), glm::vec4(1.0f));  // 1
  m.shapPanel = shape;

  // Unlike the messages this panel itself stays active, with its three lamps switched off. Its
  // right edge is 360 from the screen's, 16 clear of the route map, which reaches to 344.
  GameObject* lamp = Ui::Create("TrafficPanel", hud, B::Corner({1, 1}, {90, 230}, {-360, -136}));
  const unsigned colors[] = {0xE53935, 0xFFB300, 0x3DDC84};
  for (int i = 0; i < 3; ++i) {
    // The lamps start at -6, -80 and -154; the last ends at -224, leaving the same margin of 6 at
    // the bottom of the 230 high panel.
    Image* on = Ui::AddPanel(Ui::Create(i == 0 ? "Red" : i == 1 ? "Yellow" : "Green", lamp,
                                        B::Corner(kTop, {70, 70}, {0, -6.0f - 74.0f * static_cast<float>(i)})),
                             Ui::Hex(colors[i]), 35.0f);
    on->gameObject().SetActive(false);
  }
  m.trafficPanel = lamp;
}

// ---- end panels ----

// The offence log: a map of the route with every entry on it, and a row per entry beside it;
// a row pressed rings its entry on the map.
void OffenceList(GameObject* card, float y) {
  // Each end card gets its own view, with its own map and rows.
  auto* view = card->AddComponent<OffenceListView>();
  view->roads = CityLevelLibrary::Streets();
  Image* map = Ui::CreateImage("OffenceMap", card, B::Corner(kTopLeft, {300, 300}, {50, y}), glm::vec4(1.0f));
  map->raycastTarget = false;
  view->map = map;
  view->list = B::Label(card, "Offences", "", 30, B::Corner(kTopLeft, {640, 44}, {380, y}), Ui::Hex(0xCFD8DC));
  // Six rows are made once and start hidden. With y at -200 they begin at -250 and the last ends
  // at -510, about level with the foot of the map beside them.
  for (int i = 0; i < 6; ++i) {
    Button* row = Ui::CreateButton("Entry" + std::to_string(i), card,
                                   B::Corner(kTopLeft, {640, 40}, {380, y - 50.0f - 44.0f * static_cast<float>(i)}),
                                   {.label = "", .color = Ui::Hex(0x263238)});
    Ui::CreateText("Line", &row->gameObject(), UiPlace::Fill(), "", 26, Ui::White());  // child 0
    // The view is named as the target because the fail and complete cards each have one. The
    // argument i equals the row's position in view->rows, as rows are pushed in the same order.
    Bind(row, "OffenceListView.ShowEntry", {i}, view);
    row->gameObject().SetActive(false);
    view->rows.push_back(&row->gameObject());
  }
}

void EndButtons(GameObject* card, const CityManger& m, bool withSkip) {
  P::HomeAndRestart(card, m);
  // Skip does not move on directly: it asks for a rewarded video, and the reward kind passed along
  // says what watching it earns.
  if (withSkip)
    Bind(B::CardButton(card, "Skip", "Skip", I::Video, {200, 110}, {520, 40}, B::Look::Secondary), Op("ShowRewarded"),
         RewardArgs(RewardKind::SkipCityLevel));
  Bind(B::CardButton(card, "Next", "Next", I::Next, {300, 130}, {-40, 40}, B::Look::Primary), Op("Next_fun"));
}

void BuildFailPanel(GameObject* canvas, CityManger& m) {
  const P::EndPanel fail = P::EndCard(canvas, "FailPanel", 0.5f, "Too many crashes", {1100, 860});
  m.FailTimer = P::TimeLine(fail.card, "FailTimer", -120);
  OffenceList(fail.card, -200);
  EndButtons(fail.card, m, true);
  P::Hide(fail.shade, m.FailPanel);
}

// A banner rather than a card. It hangs on the canvas and not on the HUD, so hiding the
// ControlPanel leaves it visible. CitySplash is given the bar, which starts empty.
void BuildBeforeComplete(GameObject* canvas, CityManger& m) {
  GameObject* banner = Ui::Create("BeforeCompletePanel", canvas, B::Corner(kTop, {900, 170}, {0, -40}));
  Ui::AddPanel(banner, Ui::PanelColor(), 16.0f);
  B::Label(banner, "Title", "Destination reached!", 56, B::Corner(kTop, {860, 80}, {0, -10}), Ui::Hex(0x3DDC84), true);
  Ui::AddPanel(Ui::Create("FillTrack", banner, B::Corner(kBottom, {800, 26}, {0, 24})), Ui::Hex(0x37474F), 10.0f);
  Image* fill = Ui::CreateImage("Filler", banner, B::Corner(kBottom, {800, 26}, {0, 24}), Ui::Amber());
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  auto* splash = banner->AddComponent<CitySplash>();
  splash->fillerImg = fill;
  P::Hide(banner, m.BeforeCompletePanel);
}

// The coin line takes the place the time line has on the fail card, so the time line and the
// offence list sit lower here, at -220 and -320 instead of -120 and -200.
void BuildCompletePanel(GameObject* canvas, CityManger& m) {
  const P::EndPanel done = P::EndCard(canvas, "CompletePanel", 0.45f, "Level complete", {1200, 860});
  GameObject* card = done.card;
  m.lvlShape = Ui::CreateImage("LevelShape", card, B::Corner({1, 1}, {190, 190}, {-50, -100}), glm::vec4(1.0f));
  P::CoinLine(card, m, {-100, -130});
  m.CompleteTimer = P::TimeLine(card, "CompleteTimer", -220);
  OffenceList(card, -320);
  EndButtons(card, m, false);
  P::Hide(done.shade, m.CompletePanel);
}

// ---- wiring ----

void BuildInterface(CityManger& m) {
  GameObject* canvas = Ui::CreateCanvas("Canvas", 0);
  // Has to come first: the calls below read m.ControlPanel and regroup the buttons made here.
  const HudTexts texts = B::Build(m, *canvas, {.withReset = false,
                                               .withHitMarkers = false,
                                               .withSoundToggle = false,
                                               .restartOperation = Op("ReStart_fun"),
                                               .homeOperation = Op("Home_fun")});
  if (m.timeScript) m.timeScript->timeText = texts.timer;
  m.LevelNo = texts.level;
  GameObject* hud = m.ControlPanel.get();
  GroupDriveButtons(m);
  BuildEngineAndBelt(m, hud);
  BuildSpeedAndHealth(m, hud);
  BuildRouteMap(hud);
  BuildMessages(m, hud);
  // The panels from here on are children of the canvas created after the HUD, so they are drawn
  // over it.
  BuildFailPanel(canvas, m);
  BuildBeforeComplete(canvas, m);
  BuildCompletePanel(canvas, m);
  P::RateUs(canvas, m, CityModeScene::kRateUsUrl, "");
  P::Loading(canvas, m, {.title = true, .sprites = false});
  P::InternetDialog(canvas, m, true);
  P::BrokenLevelCard(canvas, m, m.BrokenLevelPanel, m.BrokenLevelText);
}

}  // namespace

void CityModeScene::Build(SceneBuild& build) {
  build.Step([](Scene& s) {
    StartUpScene::BuildMissingServices(s);
    auto* m = s.Create("CityManger")->AddComponent<CityManger>();
    m->cityLevelPath = CityLevelLibrary::kPathPrefix;
    // Pictures are pushed in level order, so the index into shapePng is the level's index in the
    // library.
    for (int i = 0; i < CityLevelLibrary::kLevels; ++i) m->shapePng.push_back(CityLevelLibrary::Picture(i));
    BuildWorld(s, *m);
    BuildCameraRig(s, *m);
  });
  // A step receives only the scene, so the manager is looked up by name; it must match the name
  // given in the first step, since the result is used unchecked.
  build.Step([](Scene& s) { BuildInterface(*s.FindRoot("CityManger")->GetComponent<CityManger>()); });
}

// ---- registration ----

void CityModeScene::Register() {
  // The initialiser of a static local runs a single time, so repeated calls to Register do not add
  // the operations or the command twice. The levels' registration at the end is outside it and
  // runs on each call.
  static const bool once = [] {
    CityManger::RegisterOperations();
    Operations::Register<OffenceListView, int>("ShowEntry", &OffenceListView::ShowEntry);
    TrafficCarTemplates::RegisterAll();
    // One "autopilot" for both driving runs: the city's when a city level runs.
    ScriptCommands::AddCommand("autopilot", "autopilot on|off", [](ScriptContext&, const ScriptArgs& a) {
      ScriptCommands::NeedArgs(a, 1, 1, "autopilot");
      if (a[0] != "on" && a[0] != "off") throw ScriptError("autopilot takes on or off, not \"" + a[0] + "\"");
      std::string why;
      // Instance is tested before it is used, as there may be no city manager. With a parking
      // level running this is false, and "autopilot on" goes to Autopilot instead of
      // CityAutopilot.
      const bool city = CityManger::Instance && DrivingSceneManager::Running() == CityManger::Instance.get();
      // Either switch reports a refusal by returning false and filling why, which becomes the
      // script's error text.
      if (!(city ? CityAutopilot::Switch(a[0] == "on", &why) : Autopilot::Switch(a[0] == "on", &why)))
        throw ScriptError(why);
    });
    return true;
  }();
  (void)once;
  CityLevelLibrary::RegisterAll();
}

}  // namespace parkade
