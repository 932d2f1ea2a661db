#include "content/GamePlayScene.h"

// Sections: services · world · camera rig · outcome panels · loading and dialogs · wiring ·
// registration

#include "content/StartUpScene.h"
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelPieces.h"
#include "controls/DismissPanel.h"
#include "controls/DrivingHudBuilder.h"
#include "controls/HornHandler.h"
#include "controls/RaceTweak.h"
#include "core/AdsManager.h"
#include "core/CameraShake.h"
#include "core/RewardKind.h"
#include "core/RotateCamera.h"
#include "core/SoundManager.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "parking/Splash.h"
#include "parking/StartCamAnim.h"
#include "parking/timerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/vehicle/DriveButtonControl.h"
#include "platform/vehicle/VehicleCamera.h"

namespace parkade {

namespace {

using I = HudIcons::Icon;
using B = DrivingHudBuilder;

constexpr float kGroundSize = 600.0f;

UiPlace Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
  UiPlace p;
  p.anchorMin = p.anchorMax = p.pivot = anchor;
  p.size = size;
  p.pos = pos;
  return p;
}

constexpr glm::vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, UiPlace place,
            glm::vec4 color = Ui::White(), bool bold = false) {
  Text* t = Ui::CreateText(name, parent, place, text, size, color);
  t->bold = bold;
  t->outline = true;
  return t;
}

// ---- services ----

// The audio manager and the ad service, for a run that starts right here; in a run that came
// through the start-up scene they exist already.
void BuildServices(Scene& s) {
  if (SoundManager::Instance && AdsManager::Instance) return;
  StartUpScene::BuildServices(s);
}

// ---- world ----

void BuildWorld(Scene& s, GameManger& m) {
  GameObject* sun = s.Create("Sun");
  sun->transform().set_eulerAngles({40.0f, -35.0f, 0.0f});
  sun->AddComponent<Light>();

  GameObject* ground = s.Create("Ground");
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = LevelPieces::Plane({kGroundSize, kGroundSize}, 0.12f);
  r->castShadows = false;
  auto* box = ground->AddComponent<BoxCollider>();
  box->set_size({kGroundSize, 1.0f, kGroundSize});
  box->set_center({0.0f, -0.5f, 0.0f});
  m.Ground = ground;
  auto dark = Material::Create("GroundAsphaltGrey", LevelPieces::Hex(0xB9BEC4), TextureLibrary::Asphalt());
  auto warm = Material::Create("GroundAsphaltWarm", LevelPieces::Hex(0xCDC4B8), TextureLibrary::Asphalt());
  auto grass = Material::Create("GroundGrass", LevelPieces::Hex(0xE0F0D8), TextureLibrary::Grass());
  for (const MaterialRef& g : {dark, warm, grass}) g->glossiness = 0.05f;
  m.GroundMaterial = {dark, warm, grass};
  r->material = dark;

  m.StarterMode_Parent = s.Create("StarterMode_Parent");
  m.ProMode_Parent = s.Create("ProMode_Parent");
  m.ModernMode_Parent = s.Create("ModernMode_Parent");
  m.ArcadeMode_Parent = s.Create("ArcadeMode_Parent");

  GameObject* confetti = s.Create("CompleteParticles");
  confetti->AddComponent<ParticleEffect>();
  m.particles_ = confetti;

  m.ResetPostion = &s.Create("ResetPoint")->transform();
  m.Timer_ = s.Create("LevelTimer")->AddComponent<timerScript>();
}

// ---- camera rig ----

void BuildCameraRig(Scene& s, GameManger& m) {
  GameObject* rig = s.Create("PlayerCamera");
  auto* follow = rig->AddComponent<VehicleCamera>();
  // High and looking a little ahead of the car: the car sits in the middle of the view, clear
  // of the pedals and arrows, with the space it drives into above it; a quick turn rate keeps
  // the parking place in view through a turn.
  follow->distance = 7.8f;
  follow->height = 4.3f;
  follow->lookHeight = -0.6f;
  follow->lookAhead = 3.5f;
  follow->turnRate = 4.0f;
  follow->set_enabled(false);
  auto* intro = rig->AddComponent<StartCamAnim>();
  intro->moveSpeed = GamePlayScene::kIntroSpeed;
  intro->rotSpeed = GamePlayScene::kIntroTurnRate;
  auto* orbit = rig->AddComponent<RotateCamera>();
  orbit->speed = GamePlayScene::kOrbitSpeed;
  orbit->set_enabled(false);
  GameObject* pivot = GameObject::Create("Pivot", rig);
  GameObject* cam = GameObject::Create("Main Camera", pivot);
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 58.0f;
  cam->AddComponent<CameraShake>();
  GameObject* back = GameObject::Create("BackCamera", rig);
  back->transform().set_localEulerAngles({0.0f, 180.0f, 0.0f});
  back->SetActive(false);
  m.PlayerCamera = rig;
  m.BackCamera = back;
}

// ---- outcome panels ----

GameObject* Shade(GameObject* canvas, const std::string& name, float alpha) {
  GameObject* g = Ui::Create(name, canvas, UiPlace::Fill());
  Ui::AddImage(g, Ui::Hex(0x000000, alpha));
  return g;
}

Text* TimeLine(GameObject* card, const std::string& name, float y) {
  B::Icon(card, name + "Icon", I::Flag, {56, 56}, kTop, {-120, y}, Ui::Hex(0xB0BEC5));
  return Label(card, name, "00:00", 48, Corner(kTop, {220, 70}, {40, y}), Ui::White(), true);
}

void BuildFailPanel(GameObject* canvas, GameManger& m) {
  GameObject* shade = Shade(canvas, "FailPanel", 0.5f);
  GameObject* card = B::Card(shade, "Card", "Level failed");
  B::Icon(card, "Crash", I::CarMarker, {120, 140}, kTop, {0, -150}, Ui::Red());
  m.FailTimer = TimeLine(card, "FailTimer", -320);
  Label(card, "Hint", "Four touches and the level is over.", 32, Corner(kTop, {900, 60}, {0, -400}),
        Ui::Hex(0xB0BEC5));
  Bind(B::CardButton(card, "Home", "Home", I::Home, {200, 110}, {40, 40}, B::Look::Secondary), "GameManger.Home_fun");
  Bind(B::CardButton(card, "Restart", "Restart", I::Restart, {240, 110}, {260, 40}, B::Look::Secondary),
       "GameManger.ReStart_fun");
  Button* next = B::CardButton(card, "NextBtnFail", "Next", I::Next, {340, 130}, {-40, 40}, B::Look::Primary);
  Bind(next, "GameManger.Next_fun");
  next->gameObject().SetActive(false);
  Button* skip = B::CardButton(card, "SkipFail", "Skip", I::Video, {340, 130}, {-40, 40}, B::Look::Primary);
  Bind(skip, "GameManger.ShowRewarded", RewardArgs(RewardKind::SkipLevel));
  m.NextBtnFail = &next->gameObject();
  m.SkipFail = &skip->gameObject();
  shade->SetActive(false);
  m.FailPanel = shade;
}

void BuildBeforeComplete(GameObject* canvas, GameManger& m) {
  GameObject* banner = Ui::Create("BeforeCompletePanel", canvas, Corner(kTop, {900, 150}, {0, -40}));
  Ui::AddPanel(banner, Ui::PanelColor(), 16.0f);
  Label(banner, "Title", "Parked!", 64, Corner(kTop, {860, 90}, {0, -8}), Ui::Hex(0x3DDC84), true);
  B::Icon(banner, "Coin", I::Coin, {44, 44}, kBottom, {-60, 14}, Ui::Amber());
  Label(banner, "Reward", "+100", 40, Corner(kBottom, {160, 56}, {30, 8}), Ui::Amber(), true);
  banner->AddComponent<Splash>();
  banner->SetActive(false);
  m.BeforeCompletePanel = banner;
}

void BuildCompletePanel(GameObject* canvas, GameManger& m) {
  GameObject* shade = Shade(canvas, "CompletePanel", 0.45f);
  GameObject* card = B::Card(shade, "Card", "Level complete", {1100, 700});
  for (int i = 0; i < 3; ++i)
    m.completeStars[static_cast<std::size_t>(i)] = B::Icon(
        card, "Star" + std::to_string(i), I::Star, {90, 90}, kTop, {-110.0f + 110.0f * static_cast<float>(i), -130},
        Ui::Amber());
  m.starSummary = Label(card, "StarSummary", "", 28, Corner(kTop, {1000, 50}, {0, -440}), Ui::Hex(0xB0BEC5));
  B::Icon(card, "Coin", I::Coin, {72, 72}, kTop, {-150, -250}, Ui::Amber());
  m.CompleteReward = Label(card, "CompleteReward", "0", 64, Corner(kTop, {320, 90}, {40, -240}), Ui::White(), true);
  m.CompleteTimer = TimeLine(card, "CompleteTimer", -350);
  Bind(B::CardButton(card, "Home", "Home", I::Home, {190, 110}, {40, 40}, B::Look::Secondary), "GameManger.Home_fun");
  Bind(B::CardButton(card, "Restart", "Restart", I::Restart, {230, 110}, {250, 40}, B::Look::Secondary),
       "GameManger.ReStart_fun");
  Button* twice = B::CardButton(card, "Double_RewardBtn", "+200", I::Video, {210, 110}, {500, 40}, B::Look::Secondary);
  Bind(twice, "GameManger.ShowRewarded", RewardArgs(RewardKind::LevelCoins));
  m.Double_RewardBtn = &twice->gameObject();
  Bind(B::CardButton(card, "Next", "Next", I::Next, {300, 130}, {-40, 40}, B::Look::Primary), "GameManger.Next_fun");
  shade->SetActive(false);
  m.CompletePanel = shade;
}

void BuildRateUs(GameObject* canvas, GameManger& m) {
  GameObject* shade = Shade(canvas, "RateUsPanel", 0.6f);
  GameObject* card = B::Card(shade, "Card", "Enjoying Parkade?", {860, 520});
  card->GetComponent<Image>()->color = Ui::Hex(0x11161C);  // over another card: solid, so the two do not mix
  for (int i = 0; i < 5; ++i)
    B::Icon(card, "Star" + std::to_string(i), I::Star, {80, 80}, kTop, {-200.0f + 100.0f * static_cast<float>(i), -150},
            Ui::Amber());
  Label(card, "Ask", "A rating helps other drivers find the game.", 30, Corner(kTop, {800, 60}, {0, -250}),
        Ui::Hex(0xB0BEC5));
  Bind(B::CardButton(card, "Rate", "Rate", I::Star, {280, 120}, {-40, 40}, B::Look::Primary), "GameManger.Link_fun",
       {std::string(GamePlayScene::kRateUsUrl)});
  Button* later = B::CardButton(card, "Later", "Not now", I::Play, {280, 110}, {40, 40}, B::Look::Secondary);
  auto* dismiss = later->gameObject().AddComponent<DismissPanel>();
  dismiss->panel = shade;
  Bind(later, "DismissPanel.Dismiss", {}, dismiss);
  shade->SetActive(false);
  m.rateUaPanel = shade;
}

// ---- loading and dialogs ----

void BuildLoading(GameObject* canvas, GameManger& m) {
  GameObject* bg = Ui::Create("LoadingBg", canvas, UiPlace::Fill());
  Ui::AddImage(bg, Ui::Hex(0x11161C));                                                         // the overlay
  Ui::CreateImage("Background", bg, UiPlace::Fill(), glm::vec4(1.0f), StartUpScene::LoadingBackground(0));  // child 1
  Ui::AddPanel(Ui::Create("BarFrame", bg, Corner(kBottom, {1000, 44}, {0, 180})), Ui::PanelColor(), 12.0f);
  Image* bar = Ui::CreateImage("LoadingBar", bg, Corner(kBottom, {984, 28}, {0, 188}), Ui::Amber());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  Text* percent = Label(bg, "LoadingPercentage", "0 %", 32, Corner(kBottom, {400, 60}, {0, 240}));
  Label(bg, "Title", "Parkade", 64, Corner(kCenter, {1200, 160}, {0, 140}), Ui::White(), true);
  m.LoadingBg = bg;
  m.LoadingBar = bar;
  m.LoadingPercentage = percent;
  m.LoadingSprite = {StartUpScene::LoadingBackground(0), StartUpScene::LoadingBackground(1)};
  bg->SetActive(false);
}

void BuildInternetDialog(GameObject* canvas, GameManger& m) {
  GameObject* card = B::Card(canvas, "InternetDialog", "No connection", {760, 420});
  card->GetComponent<Image>()->color = Ui::Hex(0x11161C);  // it opens over other cards
  B::Icon(card, "Icon", I::NoSignal, {110, 110}, kTop, {0, -140}, Ui::Red());
  Label(card, "Text", "Connect to the internet to watch the video.", 30, Corner(kTop, {700, 60}, {0, -290}),
        Ui::Hex(0xB0BEC5));
  card->SetActive(false);
  m.ads.InternetDialog = card;
}

// When the level file is bad: which file and field, and the way home. Built last, so it
// opens over everything else.
void BuildBrokenLevelCard(GameObject* canvas, GameManger& m) {
  GameObject* shade = Shade(canvas, "BrokenLevelPanel", 0.6f);
  GameObject* card = B::Card(shade, "Card", "This level could not be loaded", {1300, 620});
  B::Icon(card, "Icon", I::Flag, {110, 110}, kTop, {0, -150}, Ui::Red());
  m.BrokenLevelText = Label(card, "Problem", "", 30, Corner(kTop, {1200, 120}, {0, -290}), Ui::Hex(0xB0BEC5));
  Bind(B::CardButton(card, "Home", "Home", I::Home, {240, 110}, {530, 40}, B::Look::Primary), "GameManger.Home_fun");
  shade->SetActive(false);
  m.BrokenLevelPanel = shade;
}

// ---- wiring ----

void WireHud(GameManger& m, GameObject* canvas, const HudTexts& texts) {
  m.LevelNo = texts.level;
  if (m.Timer_) m.Timer_->timeText = texts.timer;
  if (Transform* wheel = m.ControlPanel->transform().Find("SteeringWheel")) m.SteeringWheel = &wheel->gameObject();
  m.SteeringSprite = {HudIcons::Get(I::SteeringWheel), HudIcons::Get(I::SteeringWheelSport),
                      HudIcons::Get(I::SteeringWheelClassic)};
  // The reverse-braking assist rides on the brake pedal.
  if (Transform* brake = m.ControlPanel->transform().Find("Brake")) {
    auto* tweak = canvas->AddComponent<RaceTweak>();
    tweak->btn = brake->gameObject().GetComponent<DriveButtonControl>();
    m.raceTweak = tweak;
  }
}

// Over the intro flight: the level's title at the top, how to skip at the bottom.
void BuildIntroCaption(GameObject* canvas, GameManger& m) {
  auto* intro = m.PlayerCamera ? m.PlayerCamera->GetComponent<StartCamAnim>() : nullptr;
  if (!intro) return;
  GameObject* caption = Ui::Create("IntroCaption", canvas, UiPlace::Fill());
  GameObject* band = Ui::Create("TitleBand", caption, Corner(kTop, {1100, 110}, {0, -40}));
  Ui::AddPanel(band, Ui::PanelColor(), 16.0f);
  intro->titleText = Label(band, "Title", "", 56, UiPlace::Fill(), Ui::White(), true);
  Label(caption, "SkipHint", "Tap or press Space to skip", 32, Corner(kBottom, {900, 60}, {0, 60}));
  caption->SetActive(false);
  intro->caption = caption;
}

void BuildInterface(GameManger& m) {
  GameObject* canvas = Ui::CreateCanvas("Canvas", 0);
  const HudTexts texts = B::Build(m, *canvas, {.withReset = true,
                                               .withHitMarkers = true,
                                               .withSoundToggle = true,
                                               .restartOperation = "GameManger.ReStart_fun",
                                               .homeOperation = "GameManger.Home_fun"});
  WireHud(m, canvas, texts);
  BuildFailPanel(canvas, m);
  BuildBeforeComplete(canvas, m);
  BuildCompletePanel(canvas, m);
  BuildRateUs(canvas, m);
  BuildIntroCaption(canvas, m);
  BuildLoading(canvas, m);
  BuildInternetDialog(canvas, m);
  BuildBrokenLevelCard(canvas, m);
}

}  // namespace

void GamePlayScene::Build(SceneBuild& build) {
  build.Step([](Scene& s) {
    BuildServices(s);
    GameObject* manager = s.Create("GameManger");
    auto* m = manager->AddComponent<GameManger>();
    m->starterModepath = LevelLibrary::PathPrefix(0);
    m->proModePath = LevelLibrary::PathPrefix(1);
    m->modernModePath = LevelLibrary::PathPrefix(2);
    m->arcadeModePath = LevelLibrary::PathPrefix(3);
    BuildWorld(s, *m);
    BuildCameraRig(s, *m);
  });
  build.Step([](Scene& s) {
    GameObject* manager = s.FindRoot("GameManger");
    BuildInterface(*manager->GetComponent<GameManger>());
  });
}

// ---- registration ----

void GamePlayScene::Register() {
  static const bool once = [] {
    GameManger::RegisterOperations();
    Operations::Register<StartCamAnim>("Delay", &StartCamAnim::Delay);
    Operations::Register<StartCamAnim>("Delay_Call", &StartCamAnim::Delay_Call);
    Operations::Register<HornHandler>("OnPointerDown", &HornHandler::OnPointerDown);
    Operations::Register<HornHandler>("OnPointerUp", &HornHandler::OnPointerUp);
    Operations::Register<DismissPanel>("Dismiss", &DismissPanel::Dismiss);
    Operations::Register<DriveButtonControl, bool>("SetPressed", &DriveButtonControl::SetPressed);
    Autopilot::RegisterScriptCommands();
    return true;
  }();
  (void)once;
  LevelLibrary::RegisterAll();
}

}  // namespace parkade
