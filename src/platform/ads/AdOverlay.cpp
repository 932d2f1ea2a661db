/*
 * Builds the ad canvas once and from then on copies the agent's state onto it. Create builds both
 * parts hidden; each Sync then reads the agent and turns a part on or off only where the
 * remembered flag differs from what the agent reports. Nothing about ads is decided here: the
 * close button goes back to the agent, and the screen disappears when a later Sync finds no ad
 * open. Sync also tells the UI system how much of the window the banner takes.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

namespace {

// Generates a new texture on every call, so it is called when a picture changes and not on each
// frame.
SpriteRef PictureSprite(int variant) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = AdPicture::Make(variant);
  sprite->name = sprite->texture->name();
  return sprite;
}

// Banner sizes in canvas units: twice the density-independent size on the 1080-unit canvas.
glm::vec2 BannerExtent(BannerSize size) {
  // Smart has no width of its own: it leaves the switch for the return below, whose zero width is
  // added to anchors that PlaceBanner stretches across the canvas.
  switch (size) {
    case BannerSize::Standard: return {640.0f, 100.0f};
    case BannerSize::Large: return {640.0f, 200.0f};
    case BannerSize::Rectangle: return {600.0f, 500.0f};
    case BannerSize::Smart: break;
  }
  return {0.0f, 100.0f};  // with full-width anchors
}

}  // namespace

void AdOverlay::RegisterOperations() { Operations::Register<AdOverlay>("Close", &AdOverlay::Close); }

AdOverlay* AdOverlay::Create() {
  GameObject* root = Ui::CreateCanvas("AdOverlay", kSortOrder);
  root->GetComponent<Canvas>()->keepsClearOfBanner = false;  // it is where the banner is
  DontDestroyOnLoad(root);
  AdOverlay* overlay = root->AddComponent<AdOverlay>();
  overlay->BuildBanner(root);
  overlay->BuildScreen(root);
  return overlay;
}

void AdOverlay::BuildScreen(GameObject* root) {
  // The shade fills the canvas and is the parent of the panel, so switching this one object hides
  // or shows the whole screen part.
  Image* shade = Ui::CreateImage("Screen", root, UiPlace::Fill(), Ui::Hex(0x05070A, 0.94f));
  GameObject* screen = &shade->gameObject();
  GameObject* panel = Ui::Create("Panel", screen, UiPlace::At(UiAnchor::Center, {1320.0f, 900.0f}));
  Ui::AddPanel(panel, Ui::Hex(0x1B222B), 24.0f);
  Ui::CreateText("Title", panel, UiPlace::At(UiAnchor::Top, {1000.0f, 80.0f}, {0.0f, -20.0f}),
                 "Advertisement", 44.0f, Ui::White())
      ->bold = true;
  // 1152 by 648 has the same 16:9 shape as the generated 512 by 288 picture, so keeping the aspect
  // leaves no empty borders.
  picture_ = Ui::CreateImage("Picture", panel, UiPlace::At(UiAnchor::Center, {1152.0f, 648.0f}, {0.0f, -4.0f}));
  picture_->preserveAspect = true;
  countdown_ = Ui::CreateText("Countdown", panel, UiPlace::At(UiAnchor::Bottom, {1100.0f, 70.0f}, {0.0f, 14.0f}),
                              "", 34.0f, Ui::Amber());
  Button* close = Ui::CreateButton("Close", panel, UiPlace::At(UiAnchor::TopRight, {88.0f, 88.0f}, {-16.0f, -16.0f}),
                                   {.label = "X", .fontSize = 44.0f, .color = Ui::White()});
  Bind(close, "AdOverlay.Close", {}, this);
  // Hidden to match screenShown_, which starts false; SyncScreen toggles the object only when the
  // two states differ.
  screen->SetActive(false);
  screen_ = screen;
}

void AdOverlay::BuildBanner(GameObject* root) {
  Image* strip = Ui::CreateImage("Banner", root, UiPlace::At(UiAnchor::Top, BannerExtent(BannerSize::Standard)),
                                 Ui::Hex(0xF2F2F2));
  strip->raycastTarget = false;
  GameObject* banner = &strip->gameObject();
  UiPlace thumb = UiPlace::Fill(6.0f);
  // The picture ends at 30% of the strip's width, where the label's anchors begin, so the two
  // don't overlap at any banner size.
  thumb.anchorMax.x = 0.3f;
  bannerPicture_ = Ui::CreateImage("Picture", banner, thumb, glm::vec4(1.0f), PictureSprite(0));
  bannerPicture_->raycastTarget = false;
  bannerPicture_->preserveAspect = true;
  UiPlace label = UiPlace::Fill(6.0f);
  label.anchorMin.x = 0.3f;
  Ui::CreateText("Text", banner, label, "Advertisement", 30.0f, Ui::Hex(0x11161C))->bold = true;
  banner->SetActive(false);
  banner_ = banner;
}

void AdOverlay::Sync(const AdNetwork& ads) {
  if (!screen_ || !banner_) return;
  SyncScreen(ads);
  SyncBanner(ads);
}

void AdOverlay::SyncScreen(const AdNetwork& ads) {
  const bool open = ads.adOpen();
  // Only the change from closed to open takes a new picture, so it holds still while the ad runs.
  // The first ad gets variant 0, the next 1.
  if (open && !screenShown_) picture_->sprite = PictureSprite(shownCount_++);
  if (open != screenShown_) screen_->SetActive(open);
  screenShown_ = open;
  if (!open) return;
  // Stays empty for an interstitial, which clears a countdown left by an earlier rewarded video.
  // The seconds are rounded up: 4.2 left reads "5 s", and "0 s" is not reached while any time
  // remains.
  std::string line;
  if (ads.rewardedOpen() && ads.rewardEarned())
    line = "Reward earned - close the ad to collect it";
  else if (ads.rewardedOpen())
    line = "Reward in " + std::to_string(static_cast<int>(std::ceil(ads.rewardedSecondsLeft()))) + " s";
  if (countdown_->text != line) countdown_->text = line;
}

// The game's canvases lay out around the banner's strip, so it never covers a control.
void AdOverlay::SyncBanner(const AdNetwork& ads) {
  const bool shown = ads.bannerShown();
  // Placed before it is activated, so a banner doesn't appear at its former size or edge.
  if (shown) PlaceBanner(ads.bannerSize(), ads.bannerPosition());
  if (shown != bannerShown_) banner_->SetActive(shown);
  bannerShown_ = shown;
  UiSystem* ui = UiSystem::Find();
  if (!ui) return;
  const auto* canvas = GetComponent<Canvas>();
  // Converts canvas units to window pixels: a Standard banner at a scale factor of 0.5 keeps 50
  // clear. A hidden banner gives 0, which hands the space back to the game. It is worked out on
  // every Sync, so a changed scale factor is followed.
  const float strip = shown && canvas ? BannerExtent(ads.bannerSize()).y * canvas->scaleFactor() : 0.0f;
  const bool top = ads.bannerPosition() == BannerPosition::Top;
  ui->SetKeptClear(top ? strip : 0.0f, top ? 0.0f : strip);
}

void AdOverlay::PlaceBanner(BannerSize size, BannerPosition pos) {
  const UiAnchor edge = pos == BannerPosition::Top ? UiAnchor::Top : UiAnchor::Bottom;
  UiPlace place = UiPlace::At(edge, BannerExtent(size));
  if (size == BannerSize::Smart) place.anchorMin.x = 0.0f, place.anchorMax.x = 1.0f;
  RectTransform* rt = banner_->GetComponent<RectTransform>();
  // Sync runs twice a frame, so the rectangle is left alone unless the size or edge has changed.
  if (rt->anchorMin != place.anchorMin || rt->anchorMax != place.anchorMax || rt->sizeDelta != place.size ||
      rt->pivot != place.pivot)
    Ui::Place(banner_.get(), place);
}

void AdOverlay::Close() { AdNetwork::Agent().CloseOpenAd(); }

}  // namespace parkade
