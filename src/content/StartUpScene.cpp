/*
 * Assembles the launch scene in two build steps, the camera and loading screen first, then the
 * sound and ad services. Whether the stored settings hold the privacy key decides between two
 * layouts: without it the prompt is added and the title and bar move out of its way. Backgrounds
 * come from a paint-ahead set: PrepareBackgrounds starts the jobs, and LoadingBackground collects
 * a result by name or paints it on the spot, then keeps it. Driving scenes enter through
 * BuildMissingServices, which reuses the same service code.
 */
#include "content/StartUpScene.h"

// Sections: loading backgrounds · loading screen · services · scene

#include <array>
#include <cmath>

#include "core/AdsManager.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "content/PrivacyPrompt.h"
#include "core/loadingScreen.h"
#include "menu/StartUpPrivacy.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/TexturePainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PreparedSet.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace parkade {

namespace {

// ---- loading backgrounds ----

struct BackgroundLook {
  // Also the key that joins a prepared sprite to its look, so the names must differ from each
  // other.
  const char* name;
  glm::vec4 top, bottom, lines;
};

// A dusk car park seen from above: a sky-to-asphalt gradient crossed by a row of bays.
SpriteRef PaintBackground(const BackgroundLook& look) {
  constexpr int kW = 480, kH = 270;
  TexturePainter p(look.name, kW, kH);
  p.Paint([&](float u, float v) {
    glm::vec4 c = glm::mix(look.bottom, look.top, v);
    // Subtracting 0.5 lets the noise darken as well as lighten; the factor 0.05 keeps it faint,
    // and alpha stays untouched.
    const float grain = TexturePainter::Fbm(u * 8.0f, v * 4.5f, 3, 8, 7u) - 0.5f;
    c += glm::vec4(glm::vec3(grain * 0.05f), 0.0f);
    const bool inRow = v > 0.18f && v < 0.42f;
    // Splits the width into nine bays: u = 0.5 gives 4.5, so bay = 0.5, the middle of the fifth. A
    // line fills the first 3.5 % of each bay, about 1.9 of its 53 pixels, and the strip from v =
    // 0.18 to 0.2 draws one line along the row's lower edge.
    const float bay = std::fmod(u * 9.0f, 1.0f);
    if (inRow && (bay < 0.035f || v < 0.2f)) c = glm::mix(c, look.lines, 0.55f);
    return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  });
  auto sprite = std::make_shared<Sprite>();
  sprite->name = look.name;
  sprite->texture = p.Finish(false);
  return sprite;
}

const std::array<BackgroundLook, 2>& BackgroundLooks() {
  static const std::array<BackgroundLook, 2> looks = {{
      {"LoadingBackground0", Ui::Hex(0x2B4C6F), Ui::Hex(0x3B3F45), Ui::Hex(0xF2F2F2)},
      {"LoadingBackground1", Ui::Hex(0xC9733A), Ui::Hex(0x2E3136), Ui::Hex(0xFFB300)},
  }};
  return looks;
}

// Shared by PrepareBackgrounds, which fills it, and LoadingBackground, which takes the results
// out.
PreparedSet<SpriteRef>& PreparedBackgrounds() {
  static PreparedSet<SpriteRef> prepared;
  return prepared;
}

// ---- loading screen ----

// A first run: the privacy prompt over the loading screen, with the bar below its card.
void BuildPrivacyPrompt(Scene& s, GameObject* screen) {
  GameObject* layer = PrivacyPrompt::Build(screen, {.accept = "StartUpPrivacy.Accept_fun", .policy = "StartUpPrivacy.Link_fun"});
  // The loading background is dark already: a lighter veil keeps the card standing out.
  layer->GetComponent<Image>()->color.a = 0.35f;
  s.Create("StartUpPrivacy")->AddComponent<StartUpPrivacy>()->prompt = layer;
}

void BuildLoadingScreen(Scene& s) {
  GameObject* canvas = Ui::CreateCanvas("Canvas", 10);
  // Any non-zero stored value selects the second background.
  const int which = SettingsStore::Current().GetInt(StoreKeys::Loading) != 0 ? 1 : 0;
  Image* bg = Ui::CreateImage("Loading", canvas, UiPlace::Fill(), glm::vec4(1.0f),
                              StartUpScene::LoadingBackground(which));
  GameObject* screen = &bg->gameObject();

  // On a first run the prompt's card takes the middle; the name goes above it.
  const bool firstRun = !SettingsStore::Current().HasKey(StoreKeys::PRIVACY);
  // The card is 640 high and centred, so the usual title place, 140 above the centre, would
  // collide with it: the title's top at 140 + 80 = 220 is still below the card's top at 320.
  const UiPlace titlePlace = firstRun ? UiPlace::At(UiAnchor::Top, {1200, 160}, {0, -40})
                                      : UiPlace::At(UiAnchor::Center, {1200, 160}, {0, 140});
  Text* title = Ui::CreateText("Title", screen, titlePlace, "Parkade", 64.0f, Ui::White());
  title->bold = true;
  title->outline = true;

  if (firstRun) BuildPrivacyPrompt(s, screen);
  // Under the prompt's card the bar sits lower, clear of its buttons.
  const float barY = firstRun ? 100.0f : 180.0f;
  Ui::AddPanel(Ui::Create("BarFrame", screen, UiPlace::At(UiAnchor::Bottom, {1000, 44}, {0, barY})),
               Ui::PanelColor(), 12.0f);
  // The frame is 1000 by 44 and the bar 984 by 28, so raising the bar by 8 leaves an even 8-unit
  // border.
  Image* bar = Ui::CreateImage("LoadingBar", screen, UiPlace::At(UiAnchor::Bottom, {984, 28}, {0, barY + 8}),
                               Ui::Amber());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillOrigin = Image::Origin::Left;
  bar->fillAmount = 0.0f;
  Text* percent = Ui::CreateText("LoadingPercentage", screen,
                                 UiPlace::At(UiAnchor::Bottom, {400, 60}, {0, barY + 60}), "0 %", 32.0f,
                                 Ui::White());
  percent->outline = true;

  auto* loader = screen->AddComponent<loadingScreen>();
  loader->LoadingBar = bar;
  loader->LoadingPercentage = percent;
  loader->LoadingTime = StartUpScene::kLoadingTime;
}

// ---- services ----

AudioSource* AddSource(GameObject* parent, const char* name, bool loop) {
  auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  source->loop = loop;
  return source;
}

void BuildSoundManager(Scene& s) {
  GameObject* root = s.Create("SoundManager");
  auto* m = root->AddComponent<SoundManager>();
  // Looping music and one-shot effects get separate sources, so a clip change on one leaves the
  // other playing.
  m->BgAudioSource = AddSource(root, "BgAudioSource", true);
  m->SfxAudioSource = AddSource(root, "SfxAudioSource", false);
  const auto clip = [](const char* name) { return SoundLibrary::Get(name); };
  m->MainMenuMusic = clip(SoundLibrary::kMenuMusic);
  m->GamePlayMusic = clip(SoundLibrary::kDrivingMusic);
  m->GameSplash = clip(SoundLibrary::kSplash);
  m->LevelComplete = clip(SoundLibrary::kLevelComplete);
  m->LevelFailed = clip(SoundLibrary::kLevelFailed);
  m->Death = clip(SoundLibrary::kCrash);
  m->CheckPoint = clip(SoundLibrary::kCheckpoint);
  m->EngineSound = clip(SoundLibrary::kEngineHigh);
  m->ButtonPress = clip(SoundLibrary::kButtonClick);
  m->Reverse = clip(SoundLibrary::kReverseBeeper);
  m->CoinCount = clip(SoundLibrary::kCoinTick);
  m->GearShift_Sound = clip(SoundLibrary::kGearShift);
  m->SettingSound = clip(SoundLibrary::kSettingClick);
  m->NextSound = clip(SoundLibrary::kNext);
  m->BoomBarrierSound = clip(SoundLibrary::kBoomBarrier);
  m->LeftUpDownSound = clip(SoundLibrary::kLift);
  m->EngineStart = clip(SoundLibrary::kEngineStart);
  m->StoreSound = clip(SoundLibrary::kStore);
  m->Coins_CountSound = clip(SoundLibrary::kCoinCount);
  m->CountDown = clip(SoundLibrary::kCountdown);
  m->CurrencyItemPurchase = clip(SoundLibrary::kPurchase);
  m->VirtualItemPurchase = clip(SoundLibrary::kPurchase);
  m->BgMainMenuVolume = StartUpScene::kMenuMusicVolume;
  m->BgGamePlayVolume = StartUpScene::kDrivingMusicVolume;
  // The effects level goes both to the manager's field and straight to its source; the two music
  // levels are just stored in fields here.
  m->SfxSourceVolume = StartUpScene::kEffectsVolume;
  m->SfxAudioSource->volume = StartUpScene::kEffectsVolume;
}

}  // namespace

// ---- scene ----

SpriteRef StartUpScene::LoadingBackground(int which) {
  static SpriteRef backgrounds[2];
  const int i = which != 0 ? 1 : 0;
  // Each background is fetched at most once; later calls return the cached sprite. When Take has
  // no sprite to give under that name, the painting happens here, on the calling thread.
  if (!backgrounds[i]) {
    std::optional<SpriteRef> prepared = PreparedBackgrounds().Take(BackgroundLooks()[i].name);
    backgrounds[i] = prepared ? *prepared : PaintBackground(BackgroundLooks()[i]);
  }
  return backgrounds[i];
}

void StartUpScene::PrepareBackgrounds() {
  // Each job captures its own copy of the look, so it doesn't depend on the loop variable.
  std::vector<PreparedSet<SpriteRef>::Job> jobs;
  for (const BackgroundLook& look : BackgroundLooks())
    jobs.emplace_back(look.name, [look] { return PaintBackground(look); });
  PreparedBackgrounds().Start(std::move(jobs));
}

void StartUpScene::Build(SceneBuild& build) {
  build.Step([](Scene& s) {
    GameObject* cam = s.Create("Main Camera");
    cam->set_tag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearColor = Ui::Hex(0x11161C);
    camera->skyGradient = false;  // the background covers the screen: a plain clear will do
    BuildLoadingScreen(s);
  });
  // A separate step after the loading screen, so the screen's objects are already built when the
  // clips are fetched.
  build.Step([](Scene& s) { BuildServices(s); });
}

void StartUpScene::BuildServices(Scene& s) {
  BuildSoundManager(s);
  s.Create("AdsManager")->AddComponent<AdsManager>();
}

void StartUpScene::BuildMissingServices(Scene& s) {
  // If either service is missing both are built, so one that already exists gets a short-lived
  // duplicate that has to remove itself.
  if (SoundManager::Instance && AdsManager::Instance) return;
  BuildServices(s);
}

}  // namespace parkade
