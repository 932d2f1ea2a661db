/*
 * Builds the parking scene in two steps around one GameManger. The first step creates the manager,
 * the world and the camera rig and stores them in its fields; the second builds the canvas and
 * reads some of those fields back, such as the timer and the camera rig, to connect them to their
 * labels. Buttons are bound by operation name, so Register has to run before the scene is used.
 */
#include "content/GamePlayScene.h"

// Sections: world · camera rig · outcome panels · loading and dialogs · wiring ·
// registration

#include <algorithm>

#include "content/DrivingPanels.h"
#include "content/StartUpScene.h"
#include "content/levels/GroundAroundPad.h"
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelPieces.h"
#include "controls/DismissPanel.h"
#include "controls/DrivingHudBuilder.h"
#include "controls/HornHandler.h"
#include "controls/RaceTweak.h"
#include "core/CameraShake.h"
#include "core/RewardKind.h"
#include "core/RotateCamera.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "parking/Splash.h"
#include "parking/StartCamAnim.h"
#include "parking/TopViewCamera.h"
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
using P = DrivingPanels;

constexpr float kGroundSize = 600.0f;
constexpr float kGroundTiles = 0.12f;  // texture repeats a metre
constexpr glm::vec2 kTop = P::kTop, kBottom = P::kBottom;

// ---- world ----

void BuildWorld(Scene& s, GameManger& m) {
  GameObject* sun = s.Create("Sun");
  sun->transform().set_eulerAngles({40.0f, -35.0f, 0.0f});
  sun->AddComponent<Light>();

  GameObject* ground = s.Create("Ground");
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = LevelPieces::Plane({kGroundSize, kGroundSize}, kGroundTiles);
  r->castShadows = false;
  // GroundAroundPad gets the same size and tiling as the plane above. Change them through the
  // constants, so that the two keep matching.
  auto* around = ground->AddComponent<GroundAroundPad>();
  around->size = glm::vec2(kGroundSize);
  around->tilesPerMetre = kGroundTiles;
  auto* box = ground->AddComponent<BoxCollider>();
  // The box is 1 m thick and its centre lies half a metre down, which puts its top face at y = 0.
  box->set_size({kGroundSize, 1.0f, kGroundSize});
  box->set_center({0.0f, -0.5f, 0.0f});
  m.Ground = ground;
  auto dark = Material::Create("GroundAsphaltGrey", LevelPieces::Hex(0xB9BEC4), TextureLibrary::Asphalt());
  auto warm = Material::Create("GroundAsphaltWarm", LevelPieces::Hex(0xCDC4B8), TextureLibrary::Asphalt());
  auto grass = Material::Create("GroundGrass", LevelPieces::Hex(0xE0F0D8), TextureLibrary::Grass());
  // The loop copies handles, not materials, so the change reaches the three materials that go into
  // GroundMaterial.
  for (const MaterialRef& g : {dark, warm, grass}) g->glossiness = 0.05f;
  m.GroundMaterial = {dark, warm, grass};
  // The renderer starts with the first of the three, so the ground has a material before another
  // is chosen.
  r->material = dark;

  m.StarterMode_Parent = s.Create("StarterMode_Parent");
  m.ProMode_Parent = s.Create("ProMode_Parent");
  m.ModernMode_Parent = s.Create("ModernMode_Parent");
  m.ArcadeMode_Parent = s.Create("ArcadeMode_Parent");

  GameObject* confetti = s.Create("CompleteParticles");
  confetti->AddComponent<ParticleEffect>();
  m.particles_ = confetti;

  // The manager keeps the Transform here, not the object as with the fields above.
  m.ResetPostion = &s.Create("ResetPoint")->transform();
  m.Timer_ = s.Create("LevelTimer")->AddComponent<timerScript>();
}

// ---- camera rig ----

void BuildCameraRig(Scene& s, GameManger& m) {
  // Three components that steer the view share this one object. VehicleCamera and RotateCamera are
  // switched off as soon as they are set up, so that only StartCamAnim is enabled at the start;
  // with two enabled at once they would compete for the rig.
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
  // The camera sits two levels below the rig. CameraShake goes on the camera object itself, apart
  // from the components that steer the rig.
  GameObject* pivot = GameObject::Create("Pivot", rig);
  GameObject* cam = GameObject::Create("Main Camera", pivot);
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 58.0f;
  cam->AddComponent<CameraShake>();
  // The top view: drawn over the chase and car-mounted views while it is switched on.
  GameObject* back = GameObject::Create("BackCamera", rig);
  auto* top = back->AddComponent<Camera>();
  top->depth = TopViewCamera::kDepth;
  top->fieldOfView = 50.0f;
  top->farClip = 120.0f;
  back->AddComponent<TopViewCamera>();
  // Switched off only after its components are on it. Until the manager's BackCamera is activated,
  // this camera draws nothing.
  back->SetActive(false);
  m.PlayerCamera = rig;
  m.BackCamera = back;
}

// ---- outcome panels ----

void BuildFailPanel(GameObject* canvas, GameManger& m) {
  const P::EndPanel fail = P::EndCard(canvas, "FailPanel", 0.5f, "Level failed");
  GameObject* card = fail.card;
  m.FailTimer = P::CrashLines(card, "FailTimer", true, "Four touches and the level is over.");
  P::HomeAndRestart(card, m);
  // Next and Skip have the same size and place, so only one may be active at a time. Skip is the
  // one showing at first; whoever activates Next must hide Skip.
  Button* next = B::CardButton(card, "NextBtnFail", "Next", I::Next, {340, 130}, {-40, 40}, B::Look::Primary);
  Bind(next, "GameManger.Next_fun");
  next->gameObject().SetActive(false);
  Button* skip = B::CardButton(card, "SkipFail", "Skip", I::Video, {340, 130}, {-40, 40}, B::Look::Primary);
  // ShowRewarded serves more than one button. The argument tells it which reward is meant:
  // SkipLevel here, LevelCoins on the completion card.
  Bind(skip, "GameManger.ShowRewarded", RewardArgs(RewardKind::SkipLevel));
  m.NextBtnFail = &next->gameObject();
  m.SkipFail = &skip->gameObject();
  P::Hide(fail.shade, m.FailPanel);
}

void BuildBeforeComplete(GameObject* canvas, GameManger& m) {
  GameObject* banner = P::ParkedBanner(canvas);
  // Splash is added while the banner is still shown, so it has to come before Hide.
  banner->AddComponent<Splash>();
  P::Hide(banner, m.BeforeCompletePanel);
}

void BuildCompletePanel(GameObject* canvas, GameManger& m) {
  const P::EndPanel done = P::EndCard(canvas, "CompletePanel", 0.45f, "Level complete", {1100, 700});
  GameObject* card = done.card;
  const auto stars = P::Stars(card);
  // std::copy does not check the destination, so completeStars needs room for the three stars that
  // P::Stars returns.
  std::copy(stars.begin(), stars.end(), m.completeStars.begin());
  m.starSummary = B::Label(card, "StarSummary", "", 28, B::Corner(kTop, {1000, 50}, {0, -440}), Ui::Hex(0xB0BEC5));
  P::CoinLine(card, m, {-150, -250});
  m.CompleteTimer = P::TimeLine(card, "CompleteTimer", -350);
  // The narrower Home makes room for a fourth button. On the 1100 wide card, Home covers 40 to
  // 230, Restart 250 to 480, the reward button 500 to 710, and Next, 40 from the right edge, 760
  // to 1060.
  P::HomeAndRestart(card, m, 190);
  Button* twice = B::CardButton(card, "Double_RewardBtn", "+200", I::Video, {210, 110}, {500, 40}, B::Look::Secondary);
  Bind(twice, "GameManger.ShowRewarded", RewardArgs(RewardKind::LevelCoins));
  m.Double_RewardBtn = &twice->gameObject();
  Bind(B::CardButton(card, "Next", "Next", I::Next, {300, 130}, {-40, 40}, B::Look::Primary), "GameManger.Next_fun");
  P::Hide(done.shade, m.CompletePanel);
}

// ---- wiring ----

void WireHud(GameManger& m, GameObject* canvas, const HudTexts& texts) {
  // Runs after B::Build, because it looks up parts of the ControlPanel by child name. If a wheel
  // or brake of that name is not found, its field is simply left unset, so a renamed child loses
  // its wiring without an error.
  m.LevelNo = texts.level;
  if (m.Timer_) m.Timer_->timeText = texts.timer;
  if (Transform* wheel = m.ControlPanel->transform().Find("SteeringWheel")) m.SteeringWheel = &wheel->gameObject();
  m.SteeringSprite = {HudIcons::Get(I::SteeringWheel), HudIcons::Get(I::SteeringWheelSport),
                      HudIcons::Get(I::SteeringWheelClassic)};
  // The reverse-braking assist rides on the brake pedal.
  if (Transform* brake = m.ControlPanel->transform().Find("Brake")) {
    // The component lives on the canvas and only points at the brake's control.
    auto* tweak = canvas->AddComponent<RaceTweak>();
    tweak->btn = brake->gameObject().GetComponent<DriveButtonControl>();
    m.raceTweak = tweak;
  }
}

// Over the intro flight: the level's title at the top, how to skip at the bottom.
void BuildIntroCaption(GameObject* canvas, GameManger& m) {
  // The caption belongs to the intro, not to the manager: StartCamAnim holds both the panel and
  // its title. A rig without that component gets no caption at all.
  auto* intro = m.PlayerCamera ? m.PlayerCamera->GetComponent<StartCamAnim>() : nullptr;
  if (!intro) return;
  GameObject* caption = Ui::Create("IntroCaption", canvas, UiPlace::Fill());
  GameObject* band = Ui::Create("TitleBand", caption, B::Corner(kTop, {1100, 110}, {0, -40}));
  Ui::AddPanel(band, Ui::PanelColor(), 16.0f);
  // The title starts empty; the intro holds the label so that the level's name can be put in.
  intro->titleText = B::Label(band, "Title", "", 56, UiPlace::Fill(), Ui::White(), true);
  B::Label(caption, "SkipHint", "Tap or press Space to skip", 32, B::Corner(kBottom, {900, 60}, {0, 60}));
  caption->SetActive(false);
  intro->caption = caption;
}

// The order of the calls matters twice. B::Build comes first because WireHud uses the
// ControlPanel, and later panels open over earlier ones: rate-us over the completion card, the
// loading overlay over the cards, the broken-level card over everything.
void BuildInterface(GameManger& m) {
  GameObject* canvas = Ui::CreateCanvas("Canvas", 0);
  const HudTexts texts = B::Build(m, *canvas, {.withReset = true,
                                               .withTopView = true,
                                               .withHitMarkers = true,
                                               .withSoundToggle = true,
                                               .restartOperation = "GameManger.ReStart_fun",
                                               .homeOperation = "GameManger.Home_fun"});
  WireHud(m, canvas, texts);
  BuildFailPanel(canvas, m);
  BuildBeforeComplete(canvas, m);
  BuildCompletePanel(canvas, m);
  P::RateUs(canvas, m, GamePlayScene::kRateUsUrl, "A rating helps other drivers find the game.");
  BuildIntroCaption(canvas, m);
  P::Loading(canvas, m, {.title = true, .sprites = true});
  P::InternetDialog(canvas, m, true);
  P::BrokenLevelCard(canvas, m, m.BrokenLevelPanel, m.BrokenLevelText);
}

}  // namespace

void GamePlayScene::Build(SceneBuild& build) {
  // The services come first, then the manager, because BuildWorld and BuildCameraRig write into
  // its fields.
  build.Step([](Scene& s) {
    StartUpScene::BuildMissingServices(s);
    GameObject* manager = s.Create("GameManger");
    auto* m = manager->AddComponent<GameManger>();
    // The index given to PathPrefix is the mode: 0 starter, 1 pro, 2 modern, 3 arcade.
    m->starterModepath = LevelLibrary::PathPrefix(0);
    m->proModePath = LevelLibrary::PathPrefix(1);
    m->modernModePath = LevelLibrary::PathPrefix(2);
    m->arcadeModePath = LevelLibrary::PathPrefix(3);
    BuildWorld(s, *m);
    BuildCameraRig(s, *m);
  });
  build.Step([](Scene& s) {
    // The steps share no variables, so the manager is found again by its name. The name here and
    // in the first step must stay the same, and the object must stay a root.
    GameObject* manager = s.FindRoot("GameManger");
    BuildInterface(*manager->GetComponent<GameManger>());
  });
}

// ---- registration ----

void GamePlayScene::Register() {
  // The initialiser of a function's static variable runs on the first call only, so repeated calls
  // do not register the operations twice. LevelLibrary::RegisterAll stands outside it and runs on
  // each call.
  static const bool once = [] {
    GameManger::RegisterOperations();
    Operations::Register<StartCamAnim>("Delay", &StartCamAnim::Delay);
    Operations::Register<StartCamAnim>("Delay_Call", &StartCamAnim::Delay_Call);
    Operations::Register<HornHandler>("OnPointerDown", &HornHandler::OnPointerDown);
    Operations::Register<HornHandler>("OnPointerUp", &HornHandler::OnPointerUp);
    // The type and this string together form the name used in bindings, such as
    // "DismissPanel.Dismiss" on the rate-us card. Rename both sides together.
    Operations::Register<DismissPanel>("Dismiss", &DismissPanel::Dismiss);
    Operations::Register<DriveButtonControl, bool>("SetPressed", &DriveButtonControl::SetPressed);
    Autopilot::RegisterScriptCommands();
    return true;
  }();
  (void)once;
  LevelLibrary::RegisterAll();
}

}  // namespace parkade
