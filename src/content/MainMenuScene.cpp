/*
 * Builds the main menu scene in code: the 3D garage with its cars and orbiting camera, then one
 * canvas with the menu, mode, settings, reward and loading pages. Build queues the work as steps
 * that share one Built record, so the step that creates the MenuManger has to come first, because
 * later steps store their objects in its fields. Small kit functions make labels, cards and
 * buttons, and the page builders combine them. Presses are tied to behaviour by operation names
 * such as "MenuManger.Play_fun", which Install registers before it hands out Build. Many objects
 * start hidden, and some code finds children by index or by name, so creation order and object
 * names are part of the contract.
 */
#include "content/MainMenuScene.h"

// Sections: kit · 3D garage · main menu and garage · customisation · mode page ·
//           settings · top bar · first run and welcome · rewards and offers ·
//           dialogs and loading · scene

#include <memory>
#include <string>

#include "content/city/CityLevelLibrary.h"
#include "content/CarTemplates.h"
#include "content/GarageShowroom.h"
#include "content/MenuContent.h"
#include "content/PrivacyPrompt.h"
#include "content/StartUpScene.h"
#include "core/RewardKind.h"
#include "core/RotateCamera.h"
#include "core/autoRotate.h"
#include "core/loadingScreen.h"
#include "menu/AnimatorHandler.h"
#include "menu/BuyCars.h"
#include "menu/CoinCounter.h"
#include "menu/DailyRewardPopup.h"
#include "menu/FitInParent.h"
#include "menu/MenuArt.h"
#include "menu/MenuKeys.h"
#include "menu/MenuManger.h"
#include "menu/MenuTaps.h"
#include "menu/testing.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/UiAnimation.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// ---- kit ----

const glm::vec4 kGlass = UiHex(0xFFFFFF, 0.14f);
// Dark ink for text and icons on bright faces such as PLAY, SELECT and the video buttons; the
// glass buttons use white instead.
const glm::vec4 kInk = UiHex(0x11161C);
const glm::vec4 kMuted = UiHex(0xB8C2CC);
const glm::vec4 kSolidCard = UiHex(0x11161C, 1.0f);  // a modal card: nothing shows through

// Handles passed from step to step. The first step fills menu and carPivot, the third fills
// canvas, and until then they are null, so a builder that reads one must run after the step that
// sets it.
struct Built {
  MenuManger* menu = nullptr;
  GameObject* canvas = nullptr;
  GameObject* carPivot = nullptr;
};

// The base of nearly all text here. By default it gives 32-unit white, regular, centred text; bold
// is set afterwards because it is not among the arguments handed to CreateText.
Text* Label(GameObject* parent, std::string name, const UiPlace& place, std::string text, float size = 32.0f,
            glm::vec4 color = Ui::White(), bool bold = false, TextAlign align = TextAlign::MiddleCenter) {
  Text* t = Ui::CreateText(std::move(name), parent, place, std::move(text), size, color, align);
  t->bold = bold;
  return t;
}

// Offsets from a top anchor are negative going down, so the default y of -36 puts the heading 36
// units below the card's upper edge. The outline keeps white text readable over any face.
Text* Title(GameObject* parent, std::string text, float y = -36.0f) {
  Text* t = Label(parent, "Title", UiPlace::At(UiAnchor::Top, {900, 80}, {0, y}), std::move(text), 56.0f,
                  Ui::White(), true);
  t->outline = true;
  return t;
}

GameObject* Card(std::string name, GameObject* parent, const UiPlace& place, glm::vec4 color = Ui::PanelColor()) {
  GameObject* g = Ui::Create(std::move(name), parent, place);
  Ui::AddPanel(g, color, 16.0f);
  return g;
}

// A full-screen layer that darkens what is behind it and takes every press (modal).
GameObject* Overlay(std::string name, GameObject* parent, float alpha = 0.6f) {
  GameObject* g = Ui::Create(std::move(name), parent, UiPlace::Fill());
  Ui::AddImage(g, UiHex(0x05080B, alpha));
  return g;
}

// The icon lets presses through, so a press on the picture reaches the button under it. Its aspect
// ratio is kept by default; a caller that wants the art stretched to its rectangle, as the daily
// reward ring does, must switch that off again.
Image* Icon(GameObject* parent, std::string name, const UiPlace& place, MenuIcon icon,
            glm::vec4 color = Ui::White()) {
  Image* image = Ui::CreateImage(std::move(name), parent, place, color, MenuArt::Icon(icon));
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

Button* Primary(std::string name, GameObject* parent, const UiPlace& place, std::string label, float size = 40.0f) {
  return Ui::CreateButton(std::move(name), parent, place, {.label = std::move(label), .fontSize = size});
}

// The quieter counterpart of Primary: a translucent face with white lettering.
Button* Secondary(std::string name, GameObject* parent, const UiPlace& place, std::string label, float size = 32.0f) {
  return Ui::CreateButton(std::move(name), parent, place,
                          {.label = std::move(label), .fontSize = size, .color = kGlass, .labelColor = Ui::White()});
}

// A web link: underlined blue text on nothing, so it reads as a link and not as a mode card.
Button* LinkButton(std::string name, GameObject* parent, const UiPlace& place, std::string label, float size) {
  const glm::vec4 blue = UiHex(0x8CC8FF);
  // There is no text measurement here: a character is taken as 0.52 of the font size wide. "Pro
  // car parking" has 15 characters, so at size 26 the line is 15 * 26 * 0.52 = 202.8 units. It
  // must be worked out before label is moved into the button below, which may leave the string
  // empty.
  const float width = static_cast<float>(label.size()) * size * 0.52f;
  Button* b = Ui::CreateButton(std::move(name), parent, place,
                               {.label = std::move(label), .fontSize = size, .color = glm::vec4(0.0f),
                                .labelColor = blue, .bold = false, .cornerRadius = 0.0f});
  // The underline sits 0.62 of the font size below the middle, about 16 units at size 26, and
  // ignores presses so that the button beneath receives them.
  Ui::CreateImage("Underline", &b->gameObject(), UiPlace::At(UiAnchor::Center, {width, 2.0f}, {0.0f, -size * 0.62f}), blue)
      ->raycastTarget = false;
  return b;
}

// A square-ish button showing an icon above a short caption.
Button* IconButton(std::string name, GameObject* parent, const UiPlace& place, MenuIcon icon,
                   std::string caption = "", glm::vec4 face = kGlass, glm::vec4 ink = Ui::White()) {
  Button* b = Ui::CreateButton(std::move(name), parent, place, {.label = "", .color = face});
  // Sizes follow the button's height. At 150 high with a caption, the icon is 75 and is raised by
  // 18, so it spans 55.5 to 130.5 from the bottom and clears the caption, which ends at 48.
  // Without a caption, a 110-high button gets a centred icon of 68.2.
  const float h = place.size.y;
  const float iconSize = caption.empty() ? h * 0.62f : h * 0.5f;
  Icon(&b->gameObject(), "Icon", UiPlace::At(UiAnchor::Center, glm::vec2(iconSize), {0, caption.empty() ? 0 : h * 0.12f}),
       icon, ink);
  if (!caption.empty())
    Label(&b->gameObject(), "Caption", UiPlace::At(UiAnchor::Bottom, {place.size.x, 40}, {0, 8}), std::move(caption),
          26.0f, ink, true);
  return b;
}

// Each card passes its own hide operation, while the child name stays "Close" on purpose, because
// the Escape key relies on that name.
Button* CloseButton(GameObject* card, const char* operation) {
  Button* close = IconButton("Close", card, UiPlace::At(UiAnchor::TopRight, {96, 96}, {-12, -12}), MenuIcon::Close);
  Bind(close, operation);
  return close;
}

// A video button: the icon beside the text.
Button* VideoButton(std::string name, GameObject* parent, const UiPlace& place, std::string text, RewardKind rewardKind) {
  Button* b = Ui::CreateButton(std::move(name), parent, place, {});
  Icon(&b->gameObject(), "Icon", UiPlace::At(UiAnchor::Left, {64, 64}, {28, 0}), MenuIcon::Video, kInk);
  Label(&b->gameObject(), "Text", UiPlace::Fill(8.0f), std::move(text), 36.0f, kInk, true);
  Bind(b, "MenuManger.ShowRewarded", RewardArgs(rewardKind));
  return b;
}

// A loop that gently pulses a tile's scale: the current level's marker.
AnimationClipRef PulseClip() {
  // The clip is made on the first call and then shared by the offer button and every level tile,
  // so they do not build a copy each. The empty path targets the object that carries the Animator.
  // The last key equals the first (scale 1), so the loop restarts without a jump.
  static AnimationClipRef clip = AnimationClip::Make(
      {.name = "Pulse",
       .length = 1.2f,
       .loop = true,
       .tracks = {{.path = "",
                   .property = AnimatedProperty::LocalScale,
                   .keys = {{0.0f, glm::vec3(1.0f), KeyEase::EaseInOut},
                            {0.6f, glm::vec3(1.07f, 1.07f, 1.0f), KeyEase::EaseInOut},
                            {1.2f, glm::vec3(1.0f)}}}}});
  return clip;
}

// Wraps a texture in a new sprite that shares ownership of it. The texture must not be null, since
// its name is read at once.
SpriteRef SpriteOf(const std::shared_ptr<Texture>& texture) {
  auto s = std::make_shared<Sprite>();
  s->name = texture->name();
  s->texture = texture;
  return s;
}

// ---- 3D garage ----

void BuildShowroom(Scene& s) { GarageShowroom::Build(s); }

// Needs b.menu, because the camera is stored in its pages. The orbit centre is a separate object
// 0.75 above the floor and not one of the cars, so swapping the car on show does not move the
// point the camera looks at.
void BuildCamera(Scene& s, Built& b) {
  b.carPivot = s.Create("CarPivot");
  b.carPivot->transform().set_localPosition({0, 0.75f, 0});
  GameObject* cam = s.Create("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 42.0f;
  camera->clearColor = UiHex(0xA9C6DC);
  camera->skyGradient = false;  // the showroom's walls and ceiling hide the sky all round
  // The position has to be set before LookAt, which turns the camera from wherever it stands. From
  // here the pivot is about 9.35 units away.
  cam->transform().set_position({5.3f, 2.9f, -7.4f});
  cam->transform().LookAt(b.carPivot->transform().position());
  auto* orbit = cam->AddComponent<RotateCamera>();
  orbit->speed = 9;
  // RotateCamera circles the object given here, so this must be the same pivot that LookAt aimed
  // at.
  orbit->Player = b.carPivot;
  b.menu->pages.CameraMain = cam;
}

// A garage car only stands and turns: no drive, no game rules, no body falling or pushed.
void HoldStill(GameObject& car) {
  if (auto* body = car.GetComponent<Rigidbody>()) body->set_isKinematic(true);
  if (auto* drive = car.GetComponent<VehicleController>()) drive->set_enabled(false);
  // The game's contact rules ride on the template too (the driving scenes' PlayerController).
  if (auto* rules = dynamic_cast<Behaviour*>(car.GetComponentByTypeName("PlayerController"))) rules->set_enabled(false);
  for (AudioSource* source : car.GetComponentsInChildren<AudioSource>(true)) source->set_enabled(false);
}

// The ten cars of the garage, built from the same templates the driving scenes use, with the
// same shared body and rim materials, so the look chosen here is the look driven.
void BuildCars(Scene& s, Built& b) {
  GameObject* models = s.Create("carModel");
  b.menu->pages.carModel = models;
  Garage& garage = b.menu->garage;
  CarCustomisation& look = b.menu->look;
  for (int car = 0; car < Garage::kCarCount; ++car) {
    // All the cars share one spot and one heading, which works because one is shown at a time.
    garage.VehiclePostion.push_back({glm::vec3(0.0f, 0.12f, 0.0f), QuatFromEuler({0.0f, 200.0f, 0.0f})});
    GameObject* model = nullptr;
    const std::string path = CarTemplates::Path(car);
    // Has is asked before Load, so a missing template gives null and leads to the fallback instead
    // of a load of something that does not exist.
    if (const GameObject* original = Resources::Has(path) ? Resources::Load(path) : nullptr) {
      model = Instantiate(original, &models->transform());
      HoldStill(*model);
    } else {
      // An empty object stands in when there is no template, which keeps TotalCars aligned with
      // the other lists. It is named from 1, so index 0 becomes "Car-1".
      model = GameObject::Create("Car-" + std::to_string(car + 1), models);
    }
    model->transform().set_position(garage.VehiclePostion[car].position);
    model->transform().set_rotation(garage.VehiclePostion[car].rotation);
    // The first car is the one on show when the scene opens; the others wait inactive.
    model->SetActive(car == 0);
    garage.TotalCars.push_back(model);
    look.CarsMat.push_back(CarTemplates::BodyMaterial(car));
    look.carsRimsMat.push_back(CarTemplates::RimMaterial(car));
  }
}

// ---- main menu and garage ----

void BuildSideColumn(GameObject* page, Built& b) {
  MenuPages& p = b.menu->pages;
  Button* daily = IconButton("DailyRewardBtn", page, UiPlace::At(UiAnchor::Left, {150, 150}, {40, 190}),
                             MenuIcon::Calendar, "DAILY");
  Bind(daily, "MenuManger.btnDailyRewards");
  p.DailyRewardBtn = &daily->gameObject();
  // A ring laid over the whole button, filled clockwise or back as a radial gauge that starts at
  // the top. It is a child of the button, so it hides along with it.
  Image* filler = Icon(&daily->gameObject(), "fillerImg", UiPlace::Fill(6.0f), MenuIcon::Ring, Ui::Amber());
  filler->fillMethod = Image::FillMethod::Radial360;
  filler->fillOrigin = Image::Origin::Top;
  filler->preserveAspect = false;
  p.fillerImg = &filler->gameObject();

  Button* video = IconButton("WatchVideoBtn", page, UiPlace::At(UiAnchor::Left, {150, 150}, {40, 10}),
                             MenuIcon::Video, "+1000");
  // The same reward kind as the plus button in the top bar and the video button on the mode page,
  // so the three offers pay out alike.
  Bind(video, "MenuManger.ShowRewarded", RewardArgs(RewardKind::MenuCoins));
  p.WatchVideoBtn = &video->gameObject();

  Button* special = IconButton("SpecialBtn", page, UiPlace::At(UiAnchor::Left, {150, 150}, {40, -170}),
                               MenuIcon::Gift, "OFFER", Ui::Amber(), kInk);
  Bind(special, "MenuManger.SpecialOffer_fun");
  // This animator is left enabled, unlike those of the level tiles, which are switched off as soon
  // as they are made.
  special->gameObject().AddComponent<Animator>()->AddState("Pulse", PulseClip());
  b.menu->offers.SpecialBtn = &special->gameObject();
}

// One of two groups that share the page: this one starts visible, and the garage selection built
// next starts hidden. Both fill the page, so showing the two together would put their bottom
// buttons on top of each other.
void BuildMainGroup(GameObject* page, Built& b) {
  MenuPages& p = b.menu->pages;
  GameObject* group = Ui::Create("grageButtonItems", page, UiPlace::Fill());
  p.grageButtonItems = group;
  // PLAY takes up 48 to 198 units from the bottom, and the garage button starts at 222, so 24
  // units lie between them. Change one height and the other's offset has to follow.
  Button* play = Ui::CreateButton("PlayBtn", group, UiPlace::At(UiAnchor::BottomRight, {460, 150}, {-48, 48}), {});
  Icon(&play->gameObject(), "Icon", UiPlace::At(UiAnchor::Left, {80, 80}, {40, 0}), MenuIcon::Play, kInk);
  Label(&play->gameObject(), "Text", UiPlace::Fill(8.0f), "PLAY", 64.0f, kInk, true);
  Bind(play, "MenuManger.Play_fun");
  play->focusPriority = 1;
  // A solid face: through glass the turntable's bright ring crosses the label and it reads as
  // a greyed-out button.
  Button* garage = Ui::CreateButton("GarageBtn", group, UiPlace::At(UiAnchor::BottomRight, {460, 110}, {-48, 222}),
                                    {.label = "GARAGE", .fontSize = 40.0f, .color = UiHex(0x2B3440, 0.96f),
                                     .labelColor = Ui::White()});
  Bind(garage, "MenuManger.Grage_fun");
  p.GarageBtn = &garage->gameObject();
  GameObject* links = Ui::Create("Links", group, UiPlace::At(UiAnchor::BottomLeft, {700, 80}, {40, 40}));
  // Both links use the same operation; the address passed as its argument decides what opens.
  Bind(Secondary("Privacy", links, UiPlace::At(UiAnchor::Left, {330, 80}), "Privacy policy", 28.0f),
       "MenuManger.Link_fun", {std::string(MenuContent::kPrivacyPolicy)});
  Bind(Secondary("MoreGames", links, UiPlace::At(UiAnchor::Right, {330, 80}), "More games", 28.0f),
       "MenuManger.Link_fun", {std::string(MenuContent::kMoreGames)});
}

// Builds what the garage shows under a car: the lock details, a buy button and a select button.
// The widgets are stored in the Garage, so their texts and visibility can follow the car on show.
void BuildCarInfo(GameObject* group, Built& b) {
  Garage& g = b.menu->garage;
  // The card starts 196 units up, just above the buttons, whose top edge is at 48 + 130 = 178.
  GameObject* info = Card("CarUnlockInfo", group, UiPlace::At(UiAnchor::Bottom, {780, 120}, {0, 196}));
  g.CarUnlockInfo = info;
  g.CarLockImage = &Icon(info, "CarLockImage", UiPlace::At(UiAnchor::Left, {72, 72}, {28, 0}), MenuIcon::Padlock, Ui::Amber())
                        ->gameObject();
  g.CarUnlockLevelInfoText = Label(info, "CarUnlockLevelInfoText", UiPlace::At(UiAnchor::Top, {600, 56}, {40, -10}),
                                   "Unlock car after 0 level", 34.0f, Ui::White(), true);
  GameObject* buyers = Ui::Create("Buyers", info, UiPlace::At(UiAnchor::Bottom, {600, 44}, {40, 8}));
  Text* count = Label(buyers, "Count", UiPlace::At(UiAnchor::Left, {150, 44}), "46542", 26.0f, Ui::Amber(), true,
                      TextAlign::MiddleRight);
  Label(buyers, "Caption", UiPlace::At(UiAnchor::Right, {440, 44}), "drivers unlocked this car", 26.0f, kMuted, false,
        TextAlign::MiddleLeft);
  buyers->AddComponent<BuyCars>()->totalBuyCars = count;
  info->SetActive(false);  // shown for a locked car only: each showing counts the buyers up

  // The buy and select buttons have the same rectangle, so they are alternatives: with both
  // active, one covers the other. Neither is hidden here.
  Button* buy = Ui::CreateButton("CarButtonUnlock", group, UiPlace::At(UiAnchor::Bottom, {460, 130}, {0, 48}), {});
  Icon(&buy->gameObject(), "Coin", UiPlace::At(UiAnchor::Left, {72, 72}, {32, 0}), MenuIcon::Coin);
  // The price is stored as a GameObject with a Text on it, whereas the unlock level above is
  // stored as the Text itself. Code that changes the price has to fetch the component first.
  GameObject* price = Ui::Create("CarUnlockCoinText", &buy->gameObject(), UiPlace::Fill(8.0f));
  Ui::AddText(price, "0 Coins", 40.0f, kInk)->bold = true;
  Bind(buy, "MenuManger.btnUnlockCar");
  buy->focusPriority = 1;
  g.CarButtonUnlock = &buy->gameObject();
  g.CarUnlockCoinText = price;

  Button* select = Primary("CarSelectButton", group, UiPlace::At(UiAnchor::Bottom, {460, 130}, {0, 48}), "SELECT", 48.0f);
  Bind(select, "MenuManger.Play_fun");
  select->focusPriority = 1;
  g.CarSelectButton = &select->gameObject();
}

// Builds the car arrows, the buy and select buttons and the row that opens the look panels. The
// group is left hidden, so the scene opens on the main buttons.
void BuildGarageGroup(GameObject* page, Built& b) {
  MenuPages& p = b.menu->pages;
  GameObject* group = Ui::Create("grageSelectionItems", page, UiPlace::Fill());
  p.grageSelectionItems = group;
  // The arrows close in on a narrow (4:3) window, so the paint, skin and rim panels at the
  // right never cover the next-car arrow.
  GameObject* arrows = Ui::Create("CarArrows", group, UiPlace::At(UiAnchor::Center, {1070, 170}));
  // The look panel's width (304), its distance from the edge (30) and a gap (24), 358 in total.
  // The first two repeat the numbers in LookPanel and must change with them.
  arrows->AddComponent<FitInParent>()->keepSides = 304.0f + 30.0f + 24.0f;
  // Overwritten on each pass of the loop, so it ends up holding the last arrow made. The right
  // arrow must therefore stay last in the list for the focus link below to lead to the next car.
  Button* next = nullptr;
  for (auto [name, icon, x, op] : {std::tuple{"PreBtn", MenuIcon::ArrowLeft, -470.0f, "MenuManger.Pre_fun"},
                                   std::tuple{"NextBtn", MenuIcon::ArrowRight, 470.0f, "MenuManger.Next_fun"}}) {
    Button* arrow = IconButton(name, arrows, UiPlace::At(UiAnchor::Center, {130, 170}, {x, 0}), icon);
    Bind(arrow, op);
    auto* pulse = arrow->gameObject().AddComponent<UiAnimation>();
    pulse->amount = 0.1f;
    pulse->period = 0.25f;
    next = arrow;
  }
  // Has to come before the focus links, because it creates the two buttons they are set on.
  BuildCarInfo(group, b);
  // Nothing lies to the right of SELECT (or the buy button): Right goes on to the next car.
  for (GameObject* main : {b.menu->garage.CarSelectButton.get(), b.menu->garage.CarButtonUnlock.get()})
    main->GetComponent<Button>()->focusOtherwise(FocusMove::Right) = &next->gameObject();
  GameObject* bar = Ui::Create("DownBtns", group, UiPlace::At(UiAnchor::BottomLeft, {580, 160}, {40, 40}));
  // Left of the centred select / buy button (230 canvas units each side of the middle) with a
  // gap, however narrow the window.
  auto* fit = bar->AddComponent<FitInParent>();
  // 230 is half of the 460-wide select button, 24 the gap and 40 the bar's own offset from the
  // left edge, 294 together. The sum is halved to 147 because the margin counts on both sides, so
  // the bar gets half the window less 294.
  fit->widthShare = 0.5f;
  fit->keepSides = (230.0f + 24.0f + 40.0f) * 0.5f;
  p.DownBtns = bar;
  const std::tuple<const char*, MenuIcon, const char*, const char*> looks[] = {
      {"ColorBtn", MenuIcon::Star, "PAINT", "MenuManger.Color_fun"},
      {"SkinBtn", MenuIcon::Gift, "SKINS", "MenuManger.Skin_fun"},
      {"RimsBtn", MenuIcon::Gear, "RIMS", "MenuManger.Rims_fun"}};
  float x = 0.0f;
  for (auto [name, icon, caption, op] : looks) {
    // Buttons are 170 wide and placed 200 apart. The third ends at 400 + 170 = 570, inside the
    // 580-wide bar; a fourth would need a wider bar.
    Bind(IconButton(name, bar, UiPlace::At(UiAnchor::Left, {170, 160}, {x, 0}), icon, caption), op);
    x += 200.0f;
  }
  group->SetActive(false);
}

// ---- customisation ----

// Paint and skin buttons carry a "Lock" and a selection marker (paints: child 2, skins: child
// 0); rim buttons a "Lock" (child 0) and the marker (child 1).
GameObject* LookButton(GameObject* panel, const std::string& name, int index, const SpriteRef& face,
                       const std::vector<std::string>& childOrder, const char* op, int arg) {
  // Slots fill two columns, left to right and then down. Index 3 is column 1, row 1, so it lands
  // at x = 24 + 136 = 160 and y = -96 - 134 = -230. The right column ends at 280, which leaves the
  // same 24-unit margin in the 304-wide panel as on the left.
  const int col = index % 2, row = index / 2;
  Button* b = Ui::CreateButton(name, panel, UiPlace::At(UiAnchor::TopLeft, {120, 120}, {24.0f + 136.0f * col, -96.0f - 134.0f * row}),
                               {.label = "", .color = glm::vec4(1.0f), .cornerRadius = 0.0f});
  // The button's own image becomes the swatch. Its colour is white so that the texture is not
  // tinted.
  auto* face_ = b->gameObject().GetComponent<Image>();
  face_->sprite = face;
  // Children are created in the order of the list, and that order gives them their index.
  // Reordering a caller's list would make the code that looks them up by number toggle the wrong
  // child.
  for (const std::string& child : childOrder) {
    if (child == "Lock") {
      // The lock starts visible and dims the swatch, while the marker below starts hidden, so a
      // new button looks locked and unselected until its state is applied.
      Image* lock = Ui::CreateImage("Lock", &b->gameObject(), UiPlace::Fill(), UiHex(0x05080B, 0.55f));
      lock->raycastTarget = false;
      Icon(&lock->gameObject(), "Padlock", UiPlace::At(UiAnchor::Center, {56, 56}), MenuIcon::Padlock);
    } else if (child == "Selected") {
      // The negative inset lets the ring reach 10 units past the button on each side, so it frames
      // the swatch instead of covering its edge.
      Icon(&b->gameObject(), "Selected", UiPlace::Fill(-10.0f), MenuIcon::Ring, Ui::Amber())->gameObject().SetActive(false);
    } else {
      Ui::CreateImage(child, &b->gameObject(), UiPlace::At(UiAnchor::Top, {120, 42}), UiHex(0xFFFFFF, 0.12f))->raycastTarget = false;
    }
  }
  Bind(b, op, {arg});
  return &b->gameObject();
}

// The three look panels use this same rectangle, so they are meant to be open one at a time; each
// starts hidden.
GameObject* LookPanel(const char* name, const char* title, GameObject* page) {
  GameObject* panel = Card(name, page, UiPlace::At(UiAnchor::Right, {304, 790}, {-30, -40}));
  Label(panel, "Title", UiPlace::At(UiAnchor::Top, {300, 80}, {0, -8}), title, 44.0f, Ui::White(), true);
  panel->SetActive(false);
  return panel;
}

// Paints and skins are one numbered run of finishes, split over two panels at kFirstSkin.
// Colorsbtn_, CarTextures1 and CarTextures2 are therefore indexed by finish number, not by
// position in a panel.
void BuildLookPanels(GameObject* page, Built& b) {
  CarCustomisation& look = b.menu->look;
  look.ColorVehicles = LookPanel("ColorVehicles", "PAINT", page);
  look.SkinsVehicles = LookPanel("SkinsVehicles", "SKINS", page);
  look.RimsVehicles = LookPanel("RimsVehicles", "RIMS", page);
  for (int c = 0; c < CarCustomisation::kFinishes; ++c) {
    const bool skin = c >= CarCustomisation::kFirstSkin;
    const SpriteRef face = SpriteOf(TextureLibrary::BodyFinish(c));
    // The slot in the skin panel counts from its own start, so finish 11 takes slot 1, but the
    // argument bound to the press stays 11. Both panels can then share setCarColor. The offset of
    // 10 has to match kFirstSkin.
    look.Colorsbtn_.push_back(skin ? LookButton(look.SkinsVehicles.get(), "Skin" + std::to_string(c), c - 10, face,
                                                {"Selected", "Lock"}, "MenuManger.setCarColor", c)
                                   : LookButton(look.ColorVehicles.get(), "Color" + std::to_string(c), c, face,
                                                {"Gloss", "Lock", "Selected"}, "MenuManger.setCarColor", c));
    look.CarTextures1.push_back(TextureLibrary::BodyFinish(c));
    look.CarTextures2.push_back(TextureLibrary::BodyFinish(c));
  }
  for (int r = 0; r < CarCustomisation::kRims; ++r) {
    // Rims have their own numbering from 0, with button and texture pushed together so that one
    // index fits both lists.
    look.Rimsbtn_.push_back(LookButton(look.RimsVehicles.get(), "Rim" + std::to_string(r), r, SpriteOf(TextureLibrary::Rim(r)),
                                       {"Lock", "Selected"}, "MenuManger.setCarRims", r));
    look.RimsTexture.push_back(TextureLibrary::Rim(r));
  }
}

// One layout for the three item kinds. The player can pay with a video, through rewardKind, or
// with coins, through coinOp; the caller supplies the operations because each kind is unlocked and
// dismissed separately.
GameObject* UnlockPopUp(const char* name, const char* what, RewardKind rewardKind, const char* coinOp, const char* closeOp,
                        GameObject* page) {
  // Between the paint / skin / rim buttons and the look panel, even in a 4:3 window.
  GameObject* card = Card(name, page, UiPlace::At(UiAnchor::Bottom, {700, 330}, {130, 40}), UiHex(0x11161C, 0.94f));
  Label(card, "Title", UiPlace::At(UiAnchor::Top, {600, 70}, {0, -20}), std::string("Unlock this ") + what, 44.0f,
        Ui::White(), true);
  Label(card, "Body", UiPlace::At(UiAnchor::Top, {640, 50}, {0, -90}), "Keep it on this car for good", 30.0f, kMuted);
  VideoButton("WatchVideo", card, UiPlace::At(UiAnchor::BottomLeft, {310, 120}, {28, 30}), "FREE", rewardKind);
  // The label is left empty because the coin and the price are added as children. The price shown
  // comes from kItemPrice, so the text follows that constant.
  Button* coins = Secondary("Coins", card, UiPlace::At(UiAnchor::BottomRight, {310, 120}, {-28, 30}), "", 36.0f);
  Icon(&coins->gameObject(), "Coin", UiPlace::At(UiAnchor::Left, {64, 64}, {28, 0}), MenuIcon::Coin);
  Label(&coins->gameObject(), "Text", UiPlace::Fill(8.0f), std::to_string(CarCustomisation::kItemPrice), 40.0f,
        Ui::White(), true);
  Bind(coins, coinOp);
  CloseButton(card, closeOp);
  card->AddComponent<FocusScope>();  // not modal: the keys go into the card while it is up
  card->SetActive(false);
  return card;
}

// The three pop-ups share one place on the page and differ in wording, reward kind and operations.
// Each kind must be paired with its own coin and close operation, or a press would act on another
// item type.
void BuildPopUps(GameObject* page, Built& b) {
  CarCustomisation& look = b.menu->look;
  look.UnlockColorPopUp = UnlockPopUp("UnlockColorPopUp", "colour", RewardKind::Colour, "MenuManger.btnUnlockColorCoins",
                                      "MenuManger.HideColorPopUP_fun", page);
  look.UnlockSkinPopUp = UnlockPopUp("UnlockSkinPopUp", "skin", RewardKind::Skin, "MenuManger.btnUnlockSkinCoins",
                                     "MenuManger.HideSkinsPopUp_fun", page);
  look.UnLockRimsPopUp = UnlockPopUp("UnLockRimsPopUp", "rim", RewardKind::Rims, "MenuManger.btnUnlockRimsCoins",
                                     "MenuManger.HideRimsPopUp_fun", page);
}

// The look panels and pop-ups are children of the page, not of the garage group, so hiding that
// group does not hide them. Pop-ups are built last so that they lie above the panels and the
// buttons.
void BuildMainMenu(Built& b) {
  GameObject* page = Ui::Create("MainMenuPanel", b.canvas, UiPlace::Fill());
  b.menu->pages.MainMenuPanel = page;
  // The logo starts at x 150 to stay clear of the back button in the top bar, which ends at 24 +
  // 110 = 134.
  Text* logo = Label(page, "Logo", UiPlace::At(UiAnchor::TopLeft, {560, 110}, {150, -10}), "PARKADE", 72.0f,
                     Ui::White(), true, TextAlign::MiddleLeft);
  logo->outline = true;
  BuildSideColumn(page, b);
  BuildMainGroup(page, b);
  BuildGarageGroup(page, b);
  BuildLookPanels(page, b);
  BuildPopUps(page, b);
}

// ---- mode page ----

struct ModeCard {
  const char* name;
  const char* title;
  std::uint32_t color;
  int modeId;      // -1: the custom course
  int textIndex;   // ModeText slot, -1 for none
  // Used for the "of 50 passed" caption alone. The grids get their tile counts separately in
  // BuildModePage, so a change has to be made in both places.
  int levels;
};

// The text slot is not the mode id: PRO has id 1 but slot 2, and MODERN has id 2 but slot 1. Code
// that writes the passed counts has to use the slot order.
constexpr ModeCard kModeCards[] = {
    {"StarterCard", "STARTER", 0x2FB872, 0, 0, 50}, {"ProCard", "PRO", 0x3F86C7, 1, 2, 50},
    {"ModernCard", "MODERN", 0x8E5CD9, 2, 1, 50},   {"ArcadeCard", "ARCADE", 0xF4683C, 3, 3, 50},
    {"CityCard", "CITY", 0x1F9E8F, 4, 4, 34},       {"CustomCard", "CUSTOM", 0xE0A100, -1, -1, 0},
};

void BuildModeCards(GameObject* modePage, Built& b) {
  GameObject* row = Ui::Create("modeButtons", modePage, UiPlace::At(UiAnchor::Center, {1740, 600}, {0, -10}));
  row->AddComponent<FitInParent>()->keepSides = 30.0f;  // a 4:3 window is narrower than the six cards
  b.menu->pages.modeButtons = row;
  // Cards are 270 wide and 290 apart. Six of them run from -725 to -725 + 5 * 290 = 725, which is
  // centred and takes 1720 of the row's 1740 units. Another card would need a new start and a
  // wider row.
  float x = -725.0f;
  for (const ModeCard& m : kModeCards) {
    Button* card = Ui::CreateButton(m.name, row, UiPlace::At(UiAnchor::Center, {270, 600}, {x, 0}), {.label = "", .color = UiHex(m.color)});
    x += 290.0f;
    GameObject* g = &card->gameObject();
    Label(g, "Title", UiPlace::At(UiAnchor::Top, {260, 80}, {0, -24}), m.title, 44.0f, Ui::White(), true)->outline = true;
    Ui::AddPanel(Ui::Create("Shade", g, UiPlace::At(UiAnchor::Bottom, {270, 220})), UiHex(0x000000, 0.18f), 16.0f)
        ->raycastTarget = false;
    Icon(g, "Icon", UiPlace::At(UiAnchor::Center, {150, 150}, {0, 70}),
         m.modeId < 0 ? MenuIcon::Gear : m.modeId == 4 ? MenuIcon::Star : MenuIcon::Play, UiHex(0xFFFFFF, 0.9f));
    // The custom course has no levels to count, so it gets a line of text and leaves the loop
    // early. That also keeps its textIndex of -1 from being used as an array index below.
    if (m.modeId < 0) {
      Label(g, "Body", UiPlace::At(UiAnchor::Bottom, {240, 160}, {0, 40}), "Lay out your own course", 30.0f);
      Bind(card, "MenuManger.CustomMode_Load");
      continue;
    }
    // Starts at "0" and is kept in ModeText so that the real count can be written in later.
    Text* passed = Label(g, "Passed", UiPlace::At(UiAnchor::Bottom, {260, 90}, {0, 100}), "0", 64.0f, Ui::White(), true);
    passed->outline = true;
    b.menu->levels.ModeText[m.textIndex] = passed;
    Label(g, "Of", UiPlace::At(UiAnchor::Bottom, {260, 50}, {0, 50}), "of " + std::to_string(m.levels) + " passed", 28.0f);
    Bind(card, "MenuManger.Mode_fun", {m.modeId});
    if (m.modeId == 0) card->focusPriority = 1;
  }
}

// Locked tiles as the scene leaves them: button off. A parking tile shows "LEVEL" (child 0) and,
// once unlocked, its number (child 1); a city tile shows its number (child 0) and a padlock
// (child 1) until it unlocks.
Button* LevelTileButton(GameObject* grid, int index, bool city) {
  const int col = index % MainMenuScene::kGridColumns, row = index / MainMenuScene::kGridColumns;
  const float step = static_cast<float>(MainMenuScene::kTileSize + MainMenuScene::kTileGap);
  // Tiles are placed by their centres, and -4.5 steps centres a row of ten: column 0 is at -4.5
  // steps and column 9 at +4.5. Another kGridColumns would need another factor here. The rows
  // start 84 units down to leave room for the title.
  const float x0 = -4.5f * step;
  Button* b = Ui::CreateButton("Level" + std::to_string(index + 1), grid,
                               UiPlace::At(UiAnchor::Top, {MainMenuScene::kTileSize, MainMenuScene::kTileSize},
                                           {x0 + step * static_cast<float>(col), -84.0f - step * static_cast<float>(row)}),
                               {.label = "", .color = glm::vec4(1.0f), .cornerRadius = 0.0f});
  b->gameObject().GetComponent<Image>()->sprite = MenuArt::Tile(city ? LevelTile::CityLocked : LevelTile::ParkingLocked);
  b->disabledColor = glm::vec4(1.0f);  // the locked picture says it all
  const std::string number = std::to_string(index + 1);
  // The two kinds of tile have different children in a different order, so code that unlocks a
  // tile has to know which kind it holds. New children belong at the end.
  if (city) {
    Label(&b->gameObject(), "Number", UiPlace::At(UiAnchor::BottomLeft, {70, 44}, {6, 4}), number, 34.0f, Ui::White(), true)
        ->outline = true;
    Icon(&b->gameObject(), "Lock", UiPlace::At(UiAnchor::BottomRight, {40, 40}, {-10, 10}), MenuIcon::Padlock, kMuted);
    // The level's route on the city map (child 2).
    Image* picture = Ui::CreateImage("Picture", &b->gameObject(), UiPlace::At(UiAnchor::Top, {108, 74}, {0, -6}),
                                     glm::vec4(1.0f), CityLevelLibrary::Picture(index));
    picture->raycastTarget = false;
    picture->preserveAspect = true;
  } else {
    Label(&b->gameObject(), "Caption", UiPlace::At(UiAnchor::Top, {124, 32}, {0, -10}), "LEVEL", 20.0f, UiHex(0x5B6573), true);
    Text* n = Label(&b->gameObject(), "Number", UiPlace::At(UiAnchor::Center, {124, 80}, {0, -10}), number, 50.0f, kInk, true);
    // Hidden while the tile is locked, although the number is already filled in.
    n->gameObject().SetActive(false);
    // The best run's stars (LevelGrids shows them once the level has been finished).
    GameObject* stars = Ui::Create("Stars", &b->gameObject(), UiPlace::At(UiAnchor::Bottom, {108, 30}, {0, 8}));
    // Star centres at -34, 0 and 34; being 30 wide, they leave gaps of 4.
    for (int i = 0; i < 3; ++i)
      Icon(stars, "Star" + std::to_string(i), UiPlace::At(UiAnchor::Center, {30, 30}, {-34.0f + 34.0f * static_cast<float>(i), 0}),
           MenuIcon::Star, kMuted);
    stars->SetActive(false);
  }
  auto* pulse = b->gameObject().AddComponent<Animator>();
  pulse->AddState("Pulse", PulseClip());
  // Off by default, so that a tile pulses only once its animator is switched on; otherwise the
  // whole grid would move together.
  pulse->set_enabled(false);
  // The argument counts from 0 although the tile reads from 1: "Level1" sends 0. It does not say
  // which mode the tile belongs to, so the chosen mode has to be known before a tile is pressed.
  Bind(b, "MenuManger.LevelSelection", {index});
  b->set_enabled(false);
  return b;
}

// Appends the tiles to the caller's list in level order, so buttons[i] is level i + 1. The list is
// not cleared first, so it has to arrive empty.
GameObject* LevelGrid(const char* name, const char* title, int count, bool city, GameObject* modePage,
                      std::vector<Ref<Button>>& buttons) {
  GameObject* grid = Ui::Create(name, modePage, UiPlace::At(UiAnchor::Top, {1440, 800}, {0, -140}));
  // Fifty tiles need the whole height of a wide window; with a banner's strip they shrink
  // rather than slide under the links and the coin video at the bottom of the page.
  auto* fit = grid->AddComponent<FitInParent>();
  // Equal to the grid's own offset of 140 from the top of the page, so move the two together.
  fit->keepAbove = 140.0f;
  fit->keepBelow = 130.0f;
  Label(grid, "Title", UiPlace::At(UiAnchor::Top, {1200, 70}, {0, 0}), title, 48.0f, Ui::White(), true)->outline = true;
  for (int i = 0; i < count; ++i) buttons.push_back(LevelTileButton(grid, i, city));
  grid->SetActive(false);
  return grid;
}

void BuildLinks(GameObject* modePage, Built& b) {
  MenuNavigation& nav = b.menu->nav;
  GameObject* row = Ui::Create("Links", modePage, UiPlace::At(UiAnchor::Bottom, {1100, 80}, {-200, 30}));
  // Each row pairs the field to fill with its caption, address and place. The car and bike links
  // of a mode share an x position, so they are alternatives for one slot, and three slots serve
  // six links.
  const std::tuple<Ref<GameObject>*, const char*, const char*, float> links[] = {
      {&nav.carLinkPro, "Pro car parking", MenuContent::kCarLinkPro, -370.0f},
      {&nav.carLinkModern, "Modern car parking", MenuContent::kCarLinkModern, 0.0f},
      {&nav.carLinkArcade, "Arcade car parking", MenuContent::kCarLinkArcade, 370.0f},
      {&nav.bikeLinkPro, "Pro bike parking", MenuContent::kBikeLinkPro, -370.0f},
      {&nav.bikeLinkModern, "Modern bike parking", MenuContent::kBikeLinkModern, 0.0f},
      {&nav.bikeLinkArcade, "Arcade bike parking", MenuContent::kBikeLinkArcade, 370.0f}};
  for (auto [field, label, url, x] : links) {
    Button* link = LinkButton(label, row, UiPlace::At(UiAnchor::Center, {350, 80}, {x, 0}), label, 26.0f);
    Bind(link, "MenuManger.Link_fun", {std::string(url)});
    *field = &link->gameObject();
    // They start hidden, because showing all six would stack them in pairs.
    link->gameObject().SetActive(false);
  }
}

// Builds the mode cards and the five level grids on one page. The grids occupy the same area and
// start hidden, so the cards are what shows first.
void BuildModePage(Built& b) {
  GameObject* page = Ui::Create("ModePanel", b.canvas, UiPlace::Fill());
  b.menu->pages.ModePanel = page;
  // Only darkens the garage behind the page; unlike an Overlay it lets presses pass.
  Ui::AddImage(page, UiHex(0x0B0F14, 0.55f))->raycastTarget = false;
  LevelGrids& levels = b.menu->levels;
  BuildModeCards(page, b);
  levels.StarterMode = LevelGrid("StarterMode", "STARTER", 50, false, page, levels.Starter_Mode);
  levels.ProMode = LevelGrid("ProMode", "PRO", 50, false, page, levels.Pro_Mode);
  levels.ModernMode = LevelGrid("ModernMode", "MODERN", 50, false, page, levels.Modern_Mode);
  levels.ArcadeMode = LevelGrid("ArcadeMode", "ARCADE", 50, false, page, levels.Arcade_Mode);
  levels.city_ModeGrid = LevelGrid("city_ModeGrid", "CITY", 34, true, page, levels.cityMode);
  // The tile pictures for the unlocked and current states. Parking and city tiles have separate
  // sets, and the locked picture is put on each tile when it is made.
  levels.UnlockSprite = MenuArt::Tile(LevelTile::ParkingUnlocked);
  levels.currentSprite = MenuArt::Tile(LevelTile::ParkingCurrent);
  levels.cityUnLockSprite = MenuArt::Tile(LevelTile::CityUnlocked);
  levels.cityCurrentSprite = MenuArt::Tile(LevelTile::CityCurrent);
  BuildLinks(page, b);
  Button* coins = VideoButton("rewardedButton2", page, UiPlace::At(UiAnchor::BottomRight, {380, 100}, {-40, 20}), "+1000", RewardKind::MenuCoins);
  b.menu->pages.rewardedButton2 = &coins->gameObject();
  page->SetActive(false);
}

// ---- settings ----

GameObject* ControlChoice(GameObject* card, const char* name, const char* label, MenuIcon icon, float x, int value) {
  Button* b = Ui::CreateButton(name, card, UiPlace::At(UiAnchor::Bottom, {260, 170}, {x, 60}), {.label = "", .color = kGlass});
  GameObject* g = &b->gameObject();
  // Children 0 and 1 are the two markers of the chosen type.
  Ui::AddPanel(Ui::Create("Chosen", g, UiPlace::Fill()), UiHex(0xFFB300, 0.35f), 16.0f)->raycastTarget = false;
  // The icon and the text have to come after this, or the two markers would lose their places as
  // children 0 and 1.
  Icon(g, "Tick", UiPlace::At(UiAnchor::TopRight, {48, 48}, {-8, -8}), MenuIcon::Check, Ui::Amber());
  Icon(g, "Icon", UiPlace::At(UiAnchor::Center, {84, 84}, {0, 22}), icon);
  Label(g, "Text", UiPlace::At(UiAnchor::Bottom, {250, 50}, {0, 10}), label, 30.0f, Ui::White(), true);
  Bind(b, "MenuManger.Control_fun", {value});
  return g;
}

// The slider runs from 0 to 1 and starts at full. The label ends at 70 + 220 = 290 and the slider
// begins at 300, so a longer caption needs a new split.
Slider* VolumeRow(GameObject* card, const char* name, const char* label, float y, const char* op) {
  Label(card, std::string(name) + "Label", UiPlace::At(UiAnchor::TopLeft, {220, 60}, {70, y}), label, 34.0f,
        Ui::White(), true, TextAlign::MiddleLeft);
  Slider* s = Ui::CreateSlider(name, card, UiPlace::At(UiAnchor::TopLeft, {620, 60}, {300, y}), 0.0f, 1.0f, 1.0f);
  Bind(s, op);
  return s;
}

// The page and its controls are stored in two places: the sliders in pages, the control choices in
// settings. The choices are 260 wide at -300, 0 and 300, which leaves 40 units between them.
void BuildSettings(Built& b) {
  GameObject* page = Overlay("SettingPanel", b.canvas, 0.6f);
  b.menu->pages.SettingPanel = page;
  GameObject* card = Card("Card", page, UiPlace::At(UiAnchor::Center, {1000, 700}, {0, -40}), kSolidCard);
  Title(card, "SETTINGS");
  b.menu->pages.MySlider = VolumeRow(card, "MySlider", "Sound", -150.0f, "MenuManger.SoundVolme_fun");
  b.menu->pages.MySlider->focusPriority = 1;
  b.menu->pages.mucicSlider = VolumeRow(card, "mucicSlider", "Music", -250.0f, "MenuManger.MusicVolume_fun");
  Label(card, "ControlsLabel", UiPlace::At(UiAnchor::TopLeft, {400, 60}, {70, -350}), "Controls", 34.0f, Ui::White(),
        true, TextAlign::MiddleLeft);
  MenuSettings& s = b.menu->settings;
  s.Arrowbtn = ControlChoice(card, "Arrowbtn", "ARROWS", MenuIcon::ArrowRight, -300.0f, 0);
  s.Steeringbtn = ControlChoice(card, "Steeringbtn", "WHEEL", MenuIcon::Ring, 0.0f, 1);
  s.Tiltbtn = ControlChoice(card, "Tiltbtn", "TILT", MenuIcon::Hand, 300.0f, 2);
  page->AddComponent<FocusScope>();  // the top bar stays pressable above it; the keys stay in it
  page->SetActive(false);
}

// ---- top bar ----

void BuildTopBar(Built& b) {
  MenuPages& p = b.menu->pages;
  // Anchored to both upper corners, so the strip stretches with the window. A width of 0 then
  // means no extra width beyond the anchors, and the pivot on the top edge makes the 130 units
  // hang down.
  UiPlace strip;
  strip.anchorMin = {0.0f, 1.0f};
  strip.anchorMax = {1.0f, 1.0f};
  strip.pivot = {0.5f, 1.0f};
  strip.size = {0.0f, 130.0f};
  Image* top = Ui::CreateImage("SettingTop", b.canvas, strip, UiHex(0x11161C, 0.45f));
  // The strip is decoration; as a press target it would block whatever lies beneath it along the
  // top of the page.
  top->raycastTarget = false;
  p.SettingTop = &top->gameObject();

  Button* back = IconButton("TopBack", b.canvas, UiPlace::At(UiAnchor::TopLeft, {110, 110}, {24, -10}), MenuIcon::ArrowLeft);
  Bind(back, "MenuManger.TopBack_fun");
  p.TopBack = &back->gameObject();
  back->gameObject().SetActive(false);

  // Placed from the right edge inwards: the plus button covers 24 to 120, this card 140 to 460,
  // and the gear starts at 482. Widening one means shifting those to its left.
  GameObject* coins = Card("CoinsMain", b.canvas, UiPlace::At(UiAnchor::TopRight, {320, 96}, {-140, -17}));
  Text* balance = Label(coins, "Balance", UiPlace::At(UiAnchor::Right, {220, 90}, {-24, 0}), "0", 48.0f, Ui::White(),
                        true, TextAlign::MiddleRight);
  balance->outline = true;
  coins->AddComponent<CoinCounter>()->label = balance;
  Icon(coins, "Coin", UiPlace::At(UiAnchor::Left, {72, 72}, {14, 0}), MenuIcon::Coin);
  p.CoinsMain = coins;
  Button* more = Primary("Coinbtn", b.canvas, UiPlace::At(UiAnchor::TopRight, {96, 96}, {-24, -17}), "+", 56.0f);
  Bind(more, "MenuManger.ShowRewarded", RewardArgs(RewardKind::MenuCoins));
  p.Coinbtn = &more->gameObject();

  Button* settings1 = IconButton("settingBtn1", b.canvas, UiPlace::At(UiAnchor::TopRight, {96, 96}, {-482, -17}), MenuIcon::Gear);
  Bind(settings1, "MenuManger.Setting_fun");
  // A second gear in the same spot with a different operation. One of the two should be visible at
  // a time, and this one starts hidden.
  Button* settings2 = IconButton("settingBtn2", b.canvas, UiPlace::At(UiAnchor::TopRight, {96, 96}, {-482, -17}), MenuIcon::Gear);
  Bind(settings2, "MenuManger.Setting_fun2");
  settings2->gameObject().SetActive(false);
  p.settingBtn1 = &settings1->gameObject();
  p.settingBtn2 = &settings2->gameObject();
  p.SettingBtn = p.settingBtn1;  // the main menu's settings entry is the first gear
}

// ---- first run and welcome ----

void BuildPrivacy(Built& b) {
  // The prompt is built elsewhere and receives the names of the operations to bind, so its buttons
  // still end up in the MenuManger.
  GameObject* layer = PrivacyPrompt::Build(b.canvas, {.accept = "MenuManger.Accept_fun", .policy = "MenuManger.Link_fun"});
  b.menu->pages.PrivacyPanel = layer;
  layer->SetActive(false);
}

// The needle sweeps up the dial as the engine catches, settles, and the welcome panel follows.
// The press must show at once: the hint goes and the needle leaves its rest without easing in.
AnimationClipRef EngineStartClip() {
  // The paths are names of children under the animated object, so renaming "Needle" or "Hint"
  // would cut off their tracks. The needle swings from 120 to -118, a sweep of 238 degrees, then
  // to -40 and -80, and rests at -60. The event at 2.6, the clip's end, is what moves the menu on.
  return AnimationClip::Make(
      {.name = "EngineStart",
       .length = 2.6f,
       .tracks = {{.path = "Needle",
                   .property = AnimatedProperty::LocalEuler,
                   .keys = {{0.0f, glm::vec3(0, 0, 120)},
                            {0.9f, glm::vec3(0, 0, -118), KeyEase::EaseInOut},
                            {1.5f, glm::vec3(0, 0, -40), KeyEase::EaseInOut},
                            {2.2f, glm::vec3(0, 0, -80), KeyEase::EaseInOut},
                            {2.6f, glm::vec3(0, 0, -60)}}},
                  {.path = "Hint", .property = AnimatedProperty::Active, .keys = {{0.0f, glm::vec4(0.0f)}}}},
       .events = {{2.6f, "AnimatorHandler.SpeedMeter_fun"}}});
}

void BuildSpeedMeter(Built& b) {
  GameObject* intro = Overlay("speedMeter", b.canvas, 0.92f);
  b.menu->pages.speedMeter = intro;
  // Dial and needle have the same rectangle, so turning the needle's image swings it around the
  // centre of the dial.
  Icon(intro, "Dial", UiPlace::At(UiAnchor::Center, {560, 560}, {0, 40}), MenuIcon::Dial);
  Image* needle = Icon(intro, "Needle", UiPlace::At(UiAnchor::Center, {560, 560}, {0, 40}), MenuIcon::Needle, Ui::Amber());
  // The same angle as the first key of the clip, so the needle does not jump when the animation
  // starts.
  needle->gameObject().transform().set_localEulerAngles({0, 0, 120});
  Label(intro, "Hint", UiPlace::At(UiAnchor::Bottom, {1200, 80}, {0, 150}), "TAP TO START THE ENGINE", 48.0f,
        Ui::White(), true);
  Image* hand = Icon(intro, "hand", UiPlace::At(UiAnchor::Center, {130, 130}, {170, -170}), MenuIcon::Hand);
  auto* bob = hand->gameObject().AddComponent<UiAnimation>();
  bob->kind = UiAnimationKind::Bob;
  bob->amount = 24.0f;
  bob->playOnEnable = true;
  b.menu->pages.hand = &hand->gameObject();
  // The button is the full-screen layer itself, so a press anywhere starts the engine.
  Bind(intro->AddComponent<Button>(), "MenuManger.SpeedMeter_fun");
  auto* animator = intro->AddComponent<Animator>();
  animator->AddState("EngineStart", EngineStartClip());
  // Kept off until the press; an enabled animator could run the clip as soon as the intro is
  // shown.
  animator->set_enabled(false);
  // Must be on the same layer as the Animator, because the clip's closing event names an
  // AnimatorHandler operation.
  intro->AddComponent<AnimatorHandler>();
  intro->SetActive(false);
}

// Two tyres roll in under the welcome card and stop as the card settles.
AnimationClipRef WelcomeClip() {
  // The tyres are children of the card, so they also take part in its growth from 0.85 to 1 in the
  // first 0.4 seconds. They travel from 1300 to 430 units off centre, and the event fires at 1.4
  // as they stop.
  return AnimationClip::Make(
      {.name = "Welcome",
       .length = 1.4f,
       .tracks = {{.path = "Card/tyer1",
                   .property = AnimatedProperty::LocalPosition,
                   .keys = {{0.0f, glm::vec3(-1300, -250, 0), KeyEase::EaseInOut}, {1.4f, glm::vec3(-430, -250, 0)}}},
                  {.path = "Card/tyer2",
                   .property = AnimatedProperty::LocalPosition,
                   .keys = {{0.0f, glm::vec3(1300, -250, 0), KeyEase::EaseInOut}, {1.4f, glm::vec3(430, -250, 0)}}},
                  {.path = "Card",
                   .property = AnimatedProperty::LocalScale,
                   .keys = {{0.0f, glm::vec3(0.85f, 0.85f, 1), KeyEase::EaseInOut}, {0.4f, glm::vec3(1)}}}},
       .events = {{1.4f, "AnimatorHandler.RateUs_AnmHadler"}}});
}

void BuildWelcome(Built& b) {
  GameObject* layer = Overlay("wellcome_panel", b.canvas, 0.55f);
  b.menu->pages.wellcome_panel = layer;
  GameObject* card = Card("Card", layer, UiPlace::At(UiAnchor::Center, {1000, 520}), kSolidCard);
  Title(card, "WELCOME TO PARKADE");
  Label(card, "Body", UiPlace::At(UiAnchor::Center, {860, 220}, {0, -20}),
        "Park in the green place without touching anything: the fourth touch fails the level. "
        "Every level passed pays coins and brings new cars closer.",
        34.0f, UiHex(0xDDE3EA));
  // Named as every card's close button, so Escape presses it too.
  Bind(Primary("Close", card, UiPlace::At(UiAnchor::Bottom, {420, 110}, {0, 36}), "LET'S DRIVE"),
       "MenuManger.CloseWellCome_panel");
  // Sits beside the Animator on the layer to receive the clip's event, and holds both tyres.
  auto* handler = layer->AddComponent<AnimatorHandler>();
  // These names are part of the clip's paths ("Card/tyer1"), so both places must agree.
  for (const char* name : {"tyer1", "tyer2"}) {
    Image* tyre = Ui::CreateImage(name, card, UiPlace::At(UiAnchor::Center, {200, 200}), glm::vec4(1.0f),
                                  MenuArt::Icon(MenuIcon::Tyre));
    tyre->raycastTarget = false;
    // The fifth character of the name tells the tyres apart. The left one rolls to the right, so
    // it turns clockwise (negative z); the right one mirrors it.
    tyre->gameObject().AddComponent<autoRotate>()->speed = {0, 0, name[4] == '1' ? -300.0f : 300.0f};
    (name[4] == '1' ? handler->tyer1 : handler->tyer2) = &tyre->gameObject();
  }
  layer->AddComponent<Animator>()->AddState("Welcome", WelcomeClip());
  layer->SetActive(false);
}

// ---- rewards and offers ----

void DayTile(GameObject* row, const CalendarDay& day, int index, DailyRewardPopup& popup) {
  // The position comes from index and the caption from day.day, so the two may count from
  // different starts. Tiles are 190 wide and 206 apart, which leaves gaps of 16.
  Button* b = Ui::CreateButton("Day" + std::to_string(day.day), row,
                               UiPlace::At(UiAnchor::Left, {190, 280}, {static_cast<float>(index) * 206.0f, 0}),
                               {.label = "", .color = UiHex(0x232B35)});
  GameObject* g = &b->gameObject();
  Label(g, "Day", UiPlace::At(UiAnchor::Top, {190, 60}, {0, -12}), "DAY " + std::to_string(day.day), 32.0f,
        Ui::White(), true);
  GameObject* reward = Ui::Create("Reward", g, UiPlace::Fill());
  Icon(reward, "Icon", UiPlace::At(UiAnchor::Center, {100, 100}, {0, 4}), day.car ? MenuIcon::Star : MenuIcon::Coin,
       day.car ? Ui::Amber() : Ui::White());
  Label(reward, "Amount", UiPlace::At(UiAnchor::Bottom, {190, 60}, {0, 16}), day.car ? "NEW CAR" : std::to_string(day.coins),
        36.0f, Ui::Amber(), true);
  Image* today = Ui::CreateImage("Today", g, UiPlace::Fill(-6.0f), Ui::Amber(), MenuArt::Frame());
  // Slicing keeps the frame's 16-unit corners in shape while its edges stretch around the tile.
  today->type = Image::Type::Sliced;
  today->sliceBorder = glm::vec4(16.0f);
  today->raycastTarget = false;
  today->gameObject().SetActive(false);
  Image* claimed = Ui::CreateImage("Claimed", g, UiPlace::Fill(), UiHex(0x05080B, 0.6f));
  claimed->raycastTarget = false;
  Icon(&claimed->gameObject(), "Tick", UiPlace::At(UiAnchor::Center, {110, 110}), MenuIcon::Check, UiHex(0x3DDC84));
  claimed->gameObject().SetActive(false);
  auto* pulse = g->AddComponent<UiAnimation>();
  pulse->amount = 0.05f;
  pulse->period = 1.1f;
  // A tile gets two operations: the claim with the day's number, and then the payout, which is
  // either a car or the day's coins. Keep the claim first.
  Bind(b, "DailyRewardPopup.Claim_fun", {day.day});
  if (day.car)
    Bind(b, "MenuManger.RewaedCar_fun");
  else
    Bind(b, "MenuManger.Coin_fun", {day.coins});
  // Pushed in calendar order, so dayButtons[i] belongs to days()[i].
  popup.dayButtons.push_back(b);
}

void BuildRewardPanel(Built& b) {
  GameObject* layer = Overlay("RewardPanel", b.canvas);
  b.menu->offers.RewardPanel = layer;
  const auto& days = RewardCalendar::Manager().days();
  // The card grows with the calendar. With seven days it would be 7 * 206 + 90 = 1532 wide, and
  // the row below 1532 - 106 = 1426, exactly seven tiles of 190 and six gaps of 16.
  const float width = 206.0f * static_cast<float>(days.size()) + 90.0f;
  GameObject* card = Card("CP", layer, UiPlace::At(UiAnchor::Center, {width, 620}), kSolidCard);
  Title(card, "DAILY REWARDS");
  auto* popup = card->AddComponent<DailyRewardPopup>();
  // The popup component lives on the card, not on the dark layer around it, and is stored before
  // the tiles are made.
  b.menu->offers.CP = popup;
  GameObject* row = Ui::Create("Days", card, UiPlace::At(UiAnchor::Center, {width - 106.0f, 280}, {0, -10}));
  for (std::size_t i = 0; i < days.size(); ++i) DayTile(row, days[i], static_cast<int>(i), *popup);
  popup->statusText = Label(card, "Status", UiPlace::At(UiAnchor::Bottom, {1000, 60}, {0, 40}), "", 32.0f, kMuted);
  CloseButton(card, "MenuManger.HideRewardPanel_fun");
  layer->SetActive(false);
}

void BuildSpecialOffer(Built& b) {
  GameObject* layer = Overlay("SpecialOffer", b.canvas);
  b.menu->offers.SpecialOffer = layer;
  GameObject* card = Card("Card", layer, UiPlace::At(UiAnchor::Center, {940, 640}), kSolidCard);
  Title(card, "SPECIAL OFFER");
  Icon(card, "Star", UiPlace::At(UiAnchor::Center, {150, 150}, {0, 100}), MenuIcon::Star, Ui::Amber());
  // Cars are indexed from 0 but shown from 1, hence the added one. The number of videos is plain
  // text here and in the counter below, so both lines must be edited if the offer's rule changes.
  Label(card, "Body", UiPlace::At(UiAnchor::Center, {800, 90}, {0, -20}),
        "Watch two videos and car " + std::to_string(MenuOffers::kSpecialOfferCar + 1) + " is yours for good", 32.0f,
        UiHex(0xDDE3EA));
  GameObject* counter = Ui::Create("Counter", card, UiPlace::At(UiAnchor::Center, {600, 70}, {0, -100}));
  // Stored in pages, although the panel it belongs to is stored in offers.
  b.menu->pages.SpecialTxt = Label(counter, "SpecialTxt", UiPlace::At(UiAnchor::Left, {260, 70}), "0", 52.0f,
                                   Ui::Amber(), true, TextAlign::MiddleRight);
  Label(counter, "Of", UiPlace::At(UiAnchor::Right, {330, 70}), " / 2 watched", 34.0f, Ui::White(), false,
        TextAlign::MiddleLeft);
  VideoButton("Watch", card, UiPlace::At(UiAnchor::Bottom, {460, 120}, {0, 40}), "WATCH", RewardKind::SpecialOfferCar);
  CloseButton(card, "MenuManger.HideSpecialOffer_fun");
  layer->SetActive(false);
}

// ---- dialogs and loading ----

void BuildDialogs(Built& b) {
  GameObject* unlocked = Card("UnloclkDialogBox", b.canvas, UiPlace::At(UiAnchor::Top, {820, 170}, {0, -160}),
                              UiHex(0x11161C, 0.95f));
  Icon(unlocked, "Star", UiPlace::At(UiAnchor::Left, {110, 110}, {30, 0}), MenuIcon::Star, Ui::Amber());
  Label(unlocked, "Text", UiPlace::At(UiAnchor::Right, {640, 120}, {-30, 0}), "NEW CAR UNLOCKED!", 48.0f, Ui::White(), true);
  b.menu->garage.UnloclkDialogBox = unlocked;
  unlocked->SetActive(false);

  GameObject* poor = Overlay("lockCarPanel", b.canvas);
  GameObject* card = Card("Card", poor, UiPlace::At(UiAnchor::Center, {900, 480}), kSolidCard);
  Title(card, "NOT ENOUGH COINS");
  Label(card, "Body", UiPlace::At(UiAnchor::Center, {780, 120}, {0, 20}),
        "Pass levels to earn coins, or watch a video for 1000 coins.", 32.0f, UiHex(0xDDE3EA));
  VideoButton("Watch", card, UiPlace::At(UiAnchor::Bottom, {460, 120}, {0, 40}), "+1000", RewardKind::MenuCoins);
  CloseButton(card, "MenuManger.HideLockCarPanel_fun");
  b.menu->garage.lockCarPanel = poor;
  poor->SetActive(false);

  GameObject* offline = Card("InternetDialog", b.canvas, UiPlace::At(UiAnchor::Bottom, {760, 110}, {0, 220}),
                             UiHex(0xE53935, 0.95f));
  Label(offline, "Text", UiPlace::Fill(10.0f), "No internet connection", 38.0f, Ui::White(), true);
  b.menu->ads.InternetDialog = offline;
  offline->SetActive(false);
}

void BuildLoadingPanel(Built& b) {
  GameObject* panel = Ui::Create("LoadingPanel", b.canvas, UiPlace::Fill());
  b.menu->pages.LoadingPanel = panel;
  // Filled before the background image is created, because that image takes entry 0 as its first
  // picture.
  b.menu->pages.LoadingSprite = {StartUpScene::LoadingBackground(0), StartUpScene::LoadingBackground(1)};
  Ui::CreateImage("Background", panel, UiPlace::Fill(), glm::vec4(1.0f), b.menu->pages.LoadingSprite[0]);
  Label(panel, "Title", UiPlace::At(UiAnchor::Center, {1200, 160}, {0, 140}), "Parkade", 64.0f, Ui::White(), true)->outline = true;
  Ui::AddPanel(Ui::Create("BarFrame", panel, UiPlace::At(UiAnchor::Bottom, {1000, 44}, {0, 180})), Ui::PanelColor(), 12.0f);
  // Sits inside the frame with 8 units to spare all round: 984 against 1000 in width, 28 against
  // 44 in height, and raised from 180 to 188.
  Image* bar = Ui::CreateImage("LoadingBar", panel, UiPlace::At(UiAnchor::Bottom, {984, 28}, {0, 188}), Ui::Amber());
  // The bar is revealed by its fill amount, not by resizing, and starts empty. The loader gets the
  // bar, the percentage text and the duration to work with.
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  Text* percent = Label(panel, "LoadingPercentage", UiPlace::At(UiAnchor::Bottom, {400, 60}, {0, 240}), "0 %");
  percent->outline = true;
  auto* loader = panel->AddComponent<loadingScreen>();
  loader->LoadingBar = bar;
  loader->LoadingPercentage = percent;
  loader->LoadingTime = MenuContent::kLoadingSeconds;
  panel->SetActive(false);
}

// ---- scene ----

void SetEconomy(Garage& g) {
  const auto& cars = MenuContent::Cars();
  // Slot 0 is car2UnlockLevel, which belongs to car index 1, hence car - 1 below. The first car
  // has no such fields. The loop runs up to kCarCount, so a further car needs a field and an entry
  // in both lists, or the index would run past their ends.
  int* levels[] = {&g.car2UnlockLevel, &g.car3UnlockLevel, &g.car4UnlockLevel, &g.car5UnlockLevel, &g.car6UnlockLevel,
                   &g.car7UnlockLevel, &g.car8UnlockLevel, &g.car9UnlockLevel, &g.car10UnlockLevel};
  int* prices[] = {&g.car2UnlockPrice, &g.car3UnlockPrice, &g.car4UnlockPrice, &g.car5UnlockPrice, &g.car6UnlockPrice,
                   &g.car7UnlockPrice, &g.car8UnlockPrice, &g.car9UnlockPrice, &g.car10UnlockPrice};
  for (int car = 1; car < Garage::kCarCount; ++car) {
    *levels[car - 1] = cars[car].unlockLevel;
    *prices[car - 1] = cars[car].price;
  }
}

}  // namespace

// Makes the names passed to Bind resolvable. The popup's Claim_fun is registered here because the
// day tiles use it; a new operation on a class without its own RegisterOperations belongs here
// too.
void MainMenuScene::RegisterOperations() {
  MenuManger::RegisterOperations();
  AnimatorHandler::RegisterOperations();
  Operations::Register<DailyRewardPopup>("Claim_fun", &DailyRewardPopup::Claim_fun);
  Operations::Register<testing>("Scrolling", &testing::Scrolling);
}

// Registers first and then returns Build for the caller to run, so the operation names exist
// before a button is bound to them.
SceneBuilder MainMenuScene::Install() {
  RegisterOperations();
  return Build;
}

void MainMenuScene::Build(SceneBuild& build) {
  // Held by a shared pointer that the steps copy, so the record lives as long as a step still
  // needs it, even after this function has returned.
  auto b = std::make_shared<Built>();
  // Has to be the first step: it creates the MenuManger, and the camera, cars and pages all write
  // into it. The economy is set here too, before the garage is filled.
  build.Step([b](Scene& s) {
    GameObject* manager = s.Create("MenuManger");
    manager->set_tag(MenuManger::kTag);
    b->menu = manager->AddComponent<MenuManger>();
    SetEconomy(b->menu->garage);
    BuildShowroom(s);
    BuildCamera(s, *b);
  });
  build.Step([b](Scene& s) { BuildCars(s, *b); });
  build.Step([b](Scene&) {
    // The canvas must exist before any page, since the pages are created as its children. The
    // focus, key and tap handlers sit on the canvas itself, so they serve the whole menu.
    b->canvas = Ui::CreateCanvas("Canvas");
    b->canvas->AddComponent<FocusScope>();
    b->canvas->AddComponent<MenuKeys>();
    b->canvas->AddComponent<MenuTaps>();
    BuildMainMenu(*b);
  });
  build.Step([b](Scene&) { BuildModePage(*b); });
  build.Step([b](Scene&) {
    // The order of these calls is the stacking order. The top bar follows the settings and so
    // stays above them, the overlays after it cover the bar, and the loading panel comes last to
    // cover everything.
    BuildSettings(*b);
    BuildTopBar(*b);
    BuildPrivacy(*b);
    BuildSpeedMeter(*b);
    BuildWelcome(*b);
    BuildRewardPanel(*b);
    BuildSpecialOffer(*b);
    BuildDialogs(*b);
    BuildLoadingPanel(*b);
  });
}

}  // namespace parkade
