/*
 * Builds the course builder and the drive that follows it as one scene, in two steps. The first
 * step makes the CustomManger, the ground with the start piece, and both cameras; the second finds
 * that manager again and adds the two canvases. The manager is the shared state: each builder
 * function stores what it made in the manager's fields, and later ones read them back, so the
 * order of calls matters. The builder camera needs the start piece, and the start set needs the
 * finished grid. The driving camera and canvas are built complete but left inactive.
 */
#include "content/CustomScene.h"

// Sections: world · cameras · builder interface · driving interface · registration

#include "content/DrivingPanels.h"
#include "content/StartUpScene.h"
#include "content/course/CourseLockouts.h"
#include "content/course/CoursePieceBuilder.h"
#include "content/course/CourseShapes.h"
#include "content/course/PiecePicture.h"
#include "content/levels/LevelPieces.h"
#include "controls/DrivingHudBuilder.h"
#include "controls/RaceTweak.h"
#include "core/CameraShake.h"
#include "core/RotateCamera.h"
#include "custom/CourseAutopilot.h"
#include "custom/CustomLoading.h"
#include "custom/CustomManger.h"
#include "custom/HideButtons.h"
#include "custom/LockBadge.h"
#include "custom/PatchHandler.h"
#include "custom/SplashCustom.h"
#include "parking/SmothCamerFollow.h"
#include "parking/timerScript.h"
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
#include "platform/ui/FocusScope.h"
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
using S = CourseShapes;

// Anchor points as fractions of the parent, with y = 1 at the top. An offset from a top corner
// therefore needs a negative y to move down into the parent, as in {24, -24} for the Home button.
constexpr glm::vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0},
    kBottomRight{1, 0}, kLeft{0, 0.5f};

const char* PieceTitle(int n) {
  static const char* titles[] = {"Straight", "Gentle left", "Gentle right", "Sharp left", "Sharp right",
                                 "S-bend",   "Ramp",        "Narrow gate",  "Cone slalom", "Bridge", "Finish"};
  // The clamp keeps the index inside the eleven titles: -1 gives "Straight" and 11 gives "Finish".
  return titles[std::clamp(n, 0, 10)];
}

// ---- world ----

void BuildWorld(Scene& s, CustomManger& m) {
  GameObject* sun = s.Create("Sun");
  sun->transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>();

  GameObject* ground = s.Create("Ground");
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = LevelPieces::Plane({CustomScene::kGroundSize, CustomScene::kGroundSize}, 0.12f);
  r->castShadows = false;
  auto grass = Material::Create("CourseLawn", LevelPieces::Hex(0xD4ECC8), TextureLibrary::Grass());
  grass->glossiness = 0.05f;
  r->material = grass;
  auto* box = ground->AddComponent<BoxCollider>();
  box->set_size({CustomScene::kGroundSize, 1.0f, CustomScene::kGroundSize});
  // The box is 1 thick and its centre lies 0.5 below the origin, so its upper face is at y = -0.5
  // + 0.5 = 0, level with the drawn plane.
  box->set_center({0.0f, -0.5f, 0.0f});

  GameObject* start = s.Create("StartPiece");
  // The piece is built before CarPos is added, because BuildCameras takes child 0 of this object
  // as the exit. Adding CarPos first would put the car's starting point in that place.
  CoursePieceBuilder::Build(S::kStart, *start);
  GameObject* carPos = GameObject::Create("CarPos", start);
  carPos->transform().set_localPosition({0.0f, 0.0f, S::kStartCarAt});
  m.CarPos = &carPos->transform();
  // The start piece is entry 0 of the course. BuildCameras reads it through front(), so the list
  // must not be empty when that runs.
  m.levelDesign = {start};
  m.Obj = start;

  GameObject* confetti = s.Create("CompleteParticles");
  confetti->AddComponent<ParticleEffect>();
  confetti->SetActive(false);
  m.particles_ = confetti;

  m.timeScript = s.Create("LevelTimer")->AddComponent<timerScript>();
}

// ---- cameras ----

void BuildCameras(Scene& s, CustomManger& m) {
  GameObject* builder = s.Create("BuilderCamera");
  builder->set_tag("MainCamera");
  builder->AddComponent<Camera>()->fieldOfView = 55.0f;
  auto* follow = builder->AddComponent<SmothCamerFollow>();
  // High over the course and a little behind, so the pieces before the last stay in view.
  follow->offset = {-6.0f, 46.0f, -18.0f};
  follow->smothSpeed = 2.0f;
  follow->smothRotation = 3.0f;
  Transform* exit = m.levelDesign.front()->transform().GetChild(0);
  follow->target = exit;
  // The camera begins at the place the follow offset asks for, already facing the exit, so the
  // view opens on the start piece. For an exit at (0, 0, 10) it stands at (-6, 46, -8).
  builder->transform().set_position(exit->position() + follow->offset);
  builder->transform().LookAt(exit->position());
  m.follow = follow;
  m.myCamera = builder;

  GameObject* rig = s.Create("DriveCamera");
  auto* chase = rig->AddComponent<VehicleCamera>();
  chase->distance = 7.6f;
  chase->height = 3.2f;
  chase->lookHeight = -0.35f;
  auto* orbit = rig->AddComponent<RotateCamera>();
  orbit->speed = CustomScene::kOrbitSpeed;
  // Off from the start, so that the orbit does not turn the rig while VehicleCamera is chasing the
  // car.
  orbit->set_enabled(false);
  GameObject* pivot = GameObject::Create("Pivot", rig);
  GameObject* cam = GameObject::Create("Main Camera", pivot);
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 58.0f;
  cam->AddComponent<CameraShake>();
  // Both cameras carry the MainCamera tag, so the driving rig stays inactive while the builder
  // camera is in use.
  rig->SetActive(false);
  m.drvCamera = rig;
}

// ---- builder interface ----

constexpr float kCell = 180.0f;

// Makes one grid button and returns its object, so that BuildGrid can attach the lock-out rules
// afterwards. It serves the ten pieces and the finish alike; n is both the position in the grid
// and the argument sent to the manager.
GameObject* PieceButton(GameObject* grid, int n, glm::vec4 face) {
  UiButtonStyle style;
  style.color = face;
  // Column is n % 3 and row is n / 3, with y going down from the grid's top. Piece 4 falls in
  // column 1, row 1, at (20 + 180, -64 - 180) = (200, -244). The button is 12 smaller than its
  // cell, which leaves the gap between neighbours.
  const glm::vec2 at{20.0f + kCell * static_cast<float>(n % 3), -64.0f - kCell * static_cast<float>(n / 3)};
  // BuildStartSet looks the buttons up by these names, so the "Piece" prefix must be the same in
  // both places.
  const std::string name = n == S::kFinish ? "Finish" : "Piece" + std::to_string(n);
  Button* b = Ui::CreateButton(name, grid, B::Corner(kTopLeft, {kCell - 12.0f, kCell - 12.0f}, at), style);
  GameObject* g = &b->gameObject();
  auto* lock = g->AddComponent<LockBadge>();
  // When no template is found under this path, the button keeps its title and padlock but has no
  // picture, and lock->picture is not set.
  if (const GameObject* piece = Resources::Load(CoursePieceBuilder::Path(n))) {
    Image* picture = Ui::CreateImage("Picture", g, B::Corner(kTop, {124, 124}, {0, -4}), glm::vec4(1.0f),
                                     PiecePicture::Draw(*piece, "Piece picture " + std::to_string(n)));
    picture->preserveAspect = true;
    // The picture takes no pointer hits, so a press on it goes to the button underneath. The title
    // is set the same way.
    picture->raycastTarget = false;
    lock->picture = picture;
  }
  B::Label(g, "Title", PieceTitle(n), 22, B::Corner(kBottom, {kCell - 16.0f, 36}, {0, 4}), Ui::White(), true)->raycastTarget =
      false;
  Image* padlock = B::Icon(g, "Locked", I::Lock, {64, 64}, kCenter, {0, 14}, Ui::White());
  // The padlock starts hidden, and LockBadge receives the object through its badge field.
  padlock->gameObject().SetActive(false);
  lock->badge = &padlock->gameObject();
  Bind(b, "CustomManger.StateShape_fun", {n});
  if (n != S::kFinish) b->focusPriority = 1;  // the keys start on the first piece that can follow
  return g;
}

// Three columns: the ten pieces, then the finish, which can be asked for at any time.
void BuildGrid(GameObject* canvas, CustomManger& m) {
  GameObject* grid = Ui::Create("customDesignGrid", canvas, B::Corner(kLeft, {3 * kCell + 28, 4 * kCell + 80}, {20, -40}));
  Ui::AddPanel(grid, Ui::PanelColor(), 16.0f);
  B::Label(grid, "Title", "Pieces", 36, B::Corner(kTop, {400, 56}, {0, -4}), Ui::Amber(), true);
  // Index n holds the button of piece n, which lets the lock-out lists name buttons by piece
  // number. The finish button is not put in here, so it gets no HideButtons and no lock-out list
  // can refer to it.
  std::vector<Ref<GameObject>> buttons;
  for (int n = 0; n < S::kPieces; ++n) buttons.emplace_back(PieceButton(grid, n, Ui::Hex(0x263238, 0.92f)));
  PieceButton(grid, S::kFinish, Ui::Hex(0x1B5E20, 0.95f));
  // Each button's lock-outs (the set allowed right after the start piece is made last).
  for (int n = 0; n < S::kPieces; ++n) {
    // This needs a second loop, because the rules of an early piece may refer to buttons made
    // after it. The numbers from CourseLockouts index the vector without a check, so they must
    // stay between 0 and kPieces - 1.
    auto* rules = buttons[static_cast<std::size_t>(n)]->AddComponent<HideButtons>();
    for (int k : CourseLockouts::Off(n)) rules->button_OFF.push_back(buttons[static_cast<std::size_t>(k)]);
    for (int k : CourseLockouts::On(n)) rules->button_ON.push_back(buttons[static_cast<std::size_t>(k)]);
    // The rules object is passed as the target because each piece button has a HideButtons of its
    // own, and the press must run the one belonging to that button.
    Bind(buttons[static_cast<std::size_t>(n)]->GetComponent<Button>(), "HideButtons.OnClicked_fun", {}, rules);
  }
  m.customDesignGrid = grid;
}

// The title takes the room between the home button and Clear, so the narrower top of a 4:3
// window shortens its panel rather than hiding the end of its line under Clear.
UiPlace TitleBand() {
  constexpr float kLeft = 24.0f + 96.0f + 24.0f;     // past the home button
  // These numbers repeat Clear's offset and width from BuildTopPanel plus a gap of 24. Moving or
  // resizing Clear there means changing them here too.
  constexpr float kRight = 320.0f + 220.0f + 24.0f;  // short of Clear
  UiPlace p;
  p.anchorMin = {0.0f, 1.0f};
  p.anchorMax = {1.0f, 1.0f};
  p.pivot = {0.5f, 1.0f};
  // The anchors span the parent's full width, so a negative width is the amount taken off it. The
  // sides lose 144 and 564: on a parent 1920 wide the band is 1920 - 708 = 1212 wide, and its
  // centre moves by (144 - 564) / 2 = -210 to x = 750. It then runs from 144 to 1356, which is 564
  // short of the right edge.
  p.size = {-(kLeft + kRight), 96.0f};
  p.pos = {(kLeft - kRight) * 0.5f, -24.0f};
  return p;
}

void BuildTopPanel(GameObject* canvas, CustomManger& m) {
  GameObject* top = Ui::Create("topPanel", canvas, UiPlace::Fill());
  Bind(B::IconButton(top, "Home", I::Home, {96, 96}, kTopLeft, {24, -24}), "CustomManger.Home_fun");
  GameObject* title = Ui::Create("Title", top, TitleBand());
  Ui::AddPanel(title, Ui::PanelColor(), 16.0f);
  B::Label(title, "Text", "Lay your course: up to three pieces, then the finish", 30, UiPlace::Fill(), Ui::White(), true);
  GameObject* coins = Ui::Create("Coins", top, B::Corner(kTopRight, {280, 96}, {-24, -24}));
  Ui::AddPanel(coins, Ui::PanelColor(), 16.0f);
  B::Icon(coins, "Coin", I::Coin, {64, 64}, kLeft, {20, 0}, Ui::Amber());
  m.TotalCointTop = B::Label(coins, "TotalCointTop", "0", 44, B::Corner(kLeft, {170, 80}, {96, 0}), Ui::White(), true);
  Button* clear = B::CardButton(top, "generateButton", "Clear", I::Restart, {220, 96}, {-320, 0}, B::Look::Secondary);
  // This placement replaces the one CardButton made, moving Clear to the top right corner beside
  // the coins.
  Ui::Place(&clear->gameObject(), B::Corner(kTopRight, {220, 96}, {-320, -24}));
  Bind(clear, "CustomManger.CreateNew_fun");
  m.generateButton = &clear->gameObject();
  m.topPanel = top;
}

void BuildCreatePanel(GameObject* canvas, CustomManger& m) {
  GameObject* panel = Ui::Create("createButtonPanel", canvas, UiPlace::Fill());
  Button* remove = B::CardButton(panel, "Remove", "Remove", I::Restart, {280, 120}, {-360, 40}, B::Look::Danger);
  // The offset given here is the one that counts, not the one passed to CardButton. Drive is 320
  // wide and ends 40 from the right, so it begins 360 from it; Remove ends at 380, leaving a gap
  // of 20.
  Ui::Place(&remove->gameObject(), B::Corner(kBottomRight, {280, 120}, {-380, 40}));
  Bind(remove, "CustomManger.Remove_fun");
  m.removeButtons = &remove->gameObject();
  Button* play = B::CardButton(panel, "Drive", "Drive", I::Play, {320, 130}, {-40, 40}, B::Look::Primary);
  Ui::Place(&play->gameObject(), B::Corner(kBottomRight, {320, 130}, {-40, 40}));
  // Drive sends the finish number through the same operation as the grid buttons, so asking to
  // drive is handled as laying the last piece.
  Bind(play, "CustomManger.StateShape_fun", {CustomManger::kFinishPiece});
  // Ranks above the 1 given to the piece buttons.
  play->focusPriority = 2;
  m.playButton = &play->gameObject();
  // Both buttons start hidden, as the course holds only the start piece; the manager keeps
  // pointers to them.
  m.removeButtons->SetActive(false);
  m.playButton->SetActive(false);
  m.createButtonPanel = panel;
}

void BuildTransition(GameObject* canvas, CustomManger& m) {
  GameObject* bg = Ui::Create("loadBg", canvas, UiPlace::Fill());
  Ui::AddImage(bg, Ui::Hex(0x11161C, 0.9f));
  B::Label(bg, "Title", "Your course is ready", 64, B::Corner(kCenter, {1200, 120}, {0, 120}), Ui::White(), true);
  B::Label(bg, "Hint", "Drive it to the green place without touching kerbs or cones", 34,
        B::Corner(kCenter, {1400, 80}, {0, 20}), Ui::Hex(0xB0BEC5));
  Ui::AddPanel(Ui::Create("BarFrame", bg, B::Corner(kBottom, {1000, 44}, {0, 260})), Ui::PanelColor(), 12.0f);
  // The bar sits inside its frame with a margin of 8 all round: (1000 - 984) / 2 at the sides, 268
  // - 260 below and 44 - 28 - 8 above. Change the two sizes and offsets together.
  Image* bar = Ui::CreateImage("LoadingBar", bg, B::Corner(kBottom, {984, 28}, {0, 268}), Ui::Amber());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  auto* loading = bg->AddComponent<CustomLoading>();
  loading->LoadingBar = bar;
  bg->SetActive(false);
  m.loadBg = bg;
}

// The grid has to be made here before BuildStartSet runs, since that function adds its holder to
// m.customDesignGrid and searches it for the piece buttons.
void BuildBuilderInterface(Scene&, CustomManger& m) {
  GameObject* canvas = Ui::CreateCanvas("BuilderCanvas", 1);
  canvas->AddComponent<FocusScope>();
  BuildTopPanel(canvas, m);
  BuildGrid(canvas, m);
  BuildCreatePanel(canvas, m);
  BuildTransition(canvas, m);
  P::Loading(canvas, m, {.title = false, .sprites = true});
}

// The object tagged "HideButtons": made after every piece button, so that it wakes last and
// is the Instance; its button_ON list is what may follow the start piece.
void BuildStartSet(CustomManger& m) {
  GameObject* holder = GameObject::Create("HideButtons", m.customDesignGrid.get());
  holder->set_tag("HideButtons");
  auto* rules = holder->AddComponent<HideButtons>();
  // Only button_ON is filled. A number with no button of that name is skipped without a message,
  // so a changed name in PieceButton would leave the list empty.
  for (int n : CourseLockouts::AfterStart())
    if (Transform* b = m.customDesignGrid->transform().Find("Piece" + std::to_string(n)))
      rules->button_ON.emplace_back(&b->gameObject());
}

// ---- driving interface ----

void EndButtons(GameObject* card) {
  Bind(B::CardButton(card, "Home", "Home", I::Home, {200, 110}, {40, 40}, B::Look::Secondary), "CustomManger.Home_fun");
  Bind(B::CardButton(card, "NewCourse", "New course", I::Flag, {300, 110}, {260, 40}, B::Look::Secondary),
       "CustomManger.CreateNew_fun");
  Bind(B::CardButton(card, "Restart", "Drive again", I::Restart, {340, 130}, {-40, 40}, B::Look::Primary),
       "CustomManger.ReStart_fun");
}

void BuildDrivePanels(GameObject* canvas, CustomManger& m) {
  // The contents go on the card, while Hide is given the shade with the manager's field. It is
  // called once the card is filled.
  const P::EndPanel fail = P::EndCard(canvas, "FailPanel", 0.5f, "Course failed");
  m.FailTimer = P::CrashLines(fail.card, "FailTimer", false, "Four touches and the run is over.");
  EndButtons(fail.card);
  P::Hide(fail.shade, m.FailPanel);

  GameObject* banner = P::ParkedBanner(canvas);
  banner->AddComponent<SplashCustom>();
  P::Hide(banner, m.BeforeCompletePanel);

  // The completion card is given its own size to hold the stars, the coin line and the time above
  // the row of buttons.
  const P::EndPanel done = P::EndCard(canvas, "CompletePanel", 0.45f, "Course complete", {1100, 700});
  P::Stars(done.card);
  P::CoinLine(done.card, m, {-150, -250});
  m.CompleteTimer =
      B::Label(done.card, "CompleteTimer", "00:00", 48, B::Corner(kTop, {220, 70}, {0, -350}), Ui::White(), true);
  EndButtons(done.card);
  P::Hide(done.shade, m.CompletePanel);

  P::InternetDialog(canvas, m, false);
}

void BuildDriveInterface(CustomManger& m) {
  GameObject* canvas = Ui::CreateCanvas("DriveCanvas", 0);
  // The HUD is told its restart and home operations by name, so that its buttons reach
  // CustomManger. B::Build must also set m.ControlPanel, which is read below without a check.
  const HudTexts texts = B::Build(m, *canvas, {.withReset = false,
                                               .withHitMarkers = true,
                                               .withSoundToggle = false,
                                               .restartOperation = "CustomManger.ReStart_fun",
                                               .homeOperation = "CustomManger.Home_fun"});
  // A laid course has no level number, so the label shows a letter.
  if (texts.level) texts.level->text = "C";
  m.HudTimer = texts.timer;
  // The timerScript was made by BuildWorld in the first step, before this label existed, so the
  // two can only be joined here. The manager holds the same label.
  if (m.timeScript) m.timeScript->timeText = texts.timer;
  // The brake is found by name under the control panel. Without a child called "Brake", no
  // RaceTweak is made and m.raceTweak is left as it was.
  if (Transform* brake = m.ControlPanel->transform().Find("Brake")) {
    auto* tweak = canvas->AddComponent<RaceTweak>();
    tweak->btn = brake->gameObject().GetComponent<DriveButtonControl>();
    m.raceTweak = tweak;
  }
  BuildDrivePanels(canvas, m);
  // RaceTweak is a component of this canvas, so it is inactive along with it until the canvas is
  // switched on.
  canvas->SetActive(false);
  m.drvCanves = canvas;
}

}  // namespace

void CustomScene::Build(SceneBuild& build) {
  build.Step([](Scene& s) {
    StartUpScene::BuildMissingServices(s);
    auto* m = s.Create("CustomManger")->AddComponent<CustomManger>();
    BuildWorld(s, *m);
    BuildCameras(s, *m);
  });
  build.Step([](Scene& s) {
    // The pointer from the first step was local to that lambda, so the manager is found again by
    // its root name. The name must be the same in both steps.
    auto* m = s.FindRoot("CustomManger")->GetComponent<CustomManger>();
    BuildBuilderInterface(s, *m);
    BuildDriveInterface(*m);
    BuildStartSet(*m);
  });
}

// ---- registration ----

void CustomScene::Register() {
  // The initializer of a function-local static runs only on the first call, so these operations
  // are registered once however often scenes ask for it. The bool exists only to carry that.
  static const bool once = [] {
    CustomManger::RegisterOperations();
    Operations::Register<HideButtons>("OnClicked_fun", &HideButtons::OnClicked_fun);
    Operations::Register<PatchHandler>("Call_fun", &PatchHandler::Call_fun);
    CourseAutopilot::RegisterSwitch();
    return true;
  }();
  (void)once;
  // This stands outside the guard, so it runs at each call of Register.
  CoursePieceBuilder::RegisterAll();
}

}  // namespace parkade
