#pragma once
// DrivingSceneManager: what the three driving managers (GameManger, CityManger, CustomManger)
// have in common — the panels, the car, the HUD's fields and handlers, the pause and settings
// handlers — and the hooks through which the contact rules act on the manager of the running
// scene. Each manager reads the car's contacts against its own rule table in its
// LateFixedUpdate (parking/CarContacts.h). Each manager derives from it, supplies its DrivingProfile (the table of
// differences) and registers the handlers under its own class name.
//
// Sections: identity and registry · scene-set fields · HUD handlers · pause and settings ·
// hooks of the contact rules.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "controls/DrivingProfile.h"
#include "core/AdRequests.h"
#include "core/SoundType.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class Image;
class Slider;
class Text;
class VehicleController;
class RaceTweak;

enum class DrivingScene { Parking, Custom, City };

class DrivingSceneManager : public Behaviour {
 public:
  // --- identity and registry ---------------------------------------------------------------
  virtual DrivingScene sceneKind() const = 0;
  virtual const DrivingProfile& profile() const = 0;
  // The VehicleCamera rig: PlayerCamera, or the custom course's drvCamera.
  virtual GameObject* cameraRig() const = 0;
  // The car the gear toggle works on.
  virtual VehicleController* gearCar() const;

  // The manager of that kind published last (it may belong to a scene already left).
  static DrivingSceneManager* Published(DrivingScene kind);
  // The published manager whose object is in the active scene, or nullptr.
  static DrivingSceneManager* Running();

  // --- scene-set fields --------------------------------------------------------------------
  Ref<GameObject> ControlPanel, PausePanel, SettingPanel, FailPanel, CompletePanel,
      BeforeCompletePanel, rateUaPanel;
  AdRequests ads;  // carries InternetDialog
  Ref<GameObject> LoadingBg;
  Ref<Image> LoadingBar;
  Ref<Text> LoadingPercentage;
  std::array<SpriteRef, 2> LoadingSprite;

  Ref<GameObject> Player;
  Ref<VehicleController> playerCarController;
  Ref<GameObject> particles_;
  Ref<Text> FailTimer, CompleteTimer;
  // Hit markers (parking and custom): marker n hides at hit n + 1.
  std::array<Ref<GameObject>, 4> countImg;
  int RemaingCount = 0;
  Ref<Text> ReMaingHits;

  // HUD.
  Ref<GameObject> Arrowbtn, Steeringbtn, Tiltbtn, Vibratebtn;
  Ref<GameObject> GearUPBtn, GearDownBtn;
  Ref<GameObject> leftBtn, rightBtn, indiBtn, lightModebtn;
  SpriteRef parkingLightUp, parkingLightDown;
  Ref<GameObject> indecatorSound;
  Ref<GameObject> ReverseCar_sound;
  Ref<Slider> MySlider, musicSlider;
  float SliderValue = 0.0f;
  float musicSliderValue = 0.0f;
  int VibrateCount = 0;
  bool isGear = false;
  bool isIndecatorLeft = false;
  bool isIndecatorRight = false;
  bool isparkingMode = false;
  bool isCamera = false;
  Ref<RaceTweak> raceTweak;

  // --- HUD handlers (HudControls) ----------------------------------------------------------
  void Control_fun(int value_);
  void GearUpDown_fun();
  void RightInd_fun();
  void LeftInd_fun();
  void ParkingModeLight_fun();
  void CamereaChange_fun();
  void SoundVolme_fun();
  void MusicVolume_fun();
  void Vibrate_fun();
  void Delay_Vibrate();

  // --- pause and settings (PausePanels) ----------------------------------------------------
  void Pause_fun();
  void Resume_fun();
  void Setting_fun();
  void BackSetting_fun();
  // At the scene's start: the effects slider and volume, the control type and the vibration
  // toggle as the player last left them.
  void RestoreHudSettings();

  // --- the completion panel's count-up -----------------------------------------------------
  static constexpr double kCoinStep = 0.02;  // seconds per coin of the count-up
  Ref<Text> CompleteReward;
  int tmpValue = 0;      // the balance the count-up runs to
  int currentValue = 0;  // the balance shown
  // Counts the shown balance up to the stored one, one coin every kCoinStep of game time.
  Routine ScoreCount();
  void StartScoreCount();
  // The completion panel's start: the count-up, after what each manager does first (its
  // timer off, the rate-us card on every third level).
  virtual void CloseBtn_fun() { StartScoreCount(); }
  // The pre-completion banner gives way to the completion panel, which opens on the balance
  // as it stands; then CloseBtn_fun, and the banner hides. The splashes call it.
  void OpenCompletePanel();

  // --- the reload --------------------------------------------------------------------------
  // Reloads the running scene behind LoadingBg, with the profile's row of the reload table.
  Routine loading();
  // Next and Restart: the loading overlay, then the reload.
  void ShowLoadingAndReload();

  // --- ads ---------------------------------------------------------------------------------
  void ShowAD() { AdRequests::ShowAD(); }
  void ShowRewarded(int kind) { ads.ShowRewarded(*this, kind); }
  bool CheckInternet() const { return AdRequests::CheckInternet(); }
  void HideInternetDialog() { ads.HideInternetDialog(); }

  // Back to the main menu (after its own sound, in the parking scene).
  void Home_fun();
  // Rate-us: only web addresses reach the browser; the device refuses anything else.
  void Link_fun(std::string url);

  // Plays an effect through the audio manager.
  virtual void playSound(SoundType kind);
  void PlayProfileSound(const std::optional<SoundType>& kind) {
    if (kind) playSound(*kind);
  }

  // --- scene fields ------------------------------------------------------------------------
  // A scene may leave a field unset (a test scene, a level without that piece): these skip it.
  static void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  }
  static void SetText(const Ref<Text>& t, const std::string& s);

  // --- hooks of the contact rules ----------------------------------------------------------
  // Whether a drive is running: a counted hit can fail it and the custom finish needs it
  // (the custom course's isComplete; always true elsewhere).
  virtual bool driveRunning() const { return true; }
  // The custom finish ends the drive (clears isComplete).
  virtual void EndDrive() {}
  // The failing hit, before the 2-second wait: the parking scene's Fail_fun, the custom
  // course's end of the drive.
  virtual void OnRunFailing() {}
  // The fail panel has just been shown.
  virtual void OnFailPanelShown() {}
  // The pause panel has just been shown (the custom course records it as its active panel).
  virtual void OnPausePanelShown() {}
  // The completion panel has just been shown (likewise).
  virtual void OnCompletePanelShown() {}
  virtual void Complete_fun() = 0;

  // Registers the shared handlers as "<Manager>.<handler>" for the class T.
  template <class T>
  static void RegisterSharedOperations();

 protected:
  // Each manager calls this when it is created.
  void Publish();
  // A level file that could not be read: the HUD hides, `card` says what is wrong and time
  // stands, so nothing plays behind it; the card's button leads home.
  void ShowBrokenLevelCard(const Ref<GameObject>& card, const Ref<Text>& line, const std::string& problem);
};

template <class T>
void DrivingSceneManager::RegisterSharedOperations() {
  Operations::Register<T, int>("Control_fun", &T::Control_fun);
  Operations::Register<T, int>("ShowRewarded", &T::ShowRewarded);
  Operations::Register<T, std::string>("Link_fun", &T::Link_fun);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (DrivingSceneManager::*)()>>{
           {"GearUpDown_fun", &DrivingSceneManager::GearUpDown_fun},
           {"RightInd_fun", &DrivingSceneManager::RightInd_fun},
           {"LeftInd_fun", &DrivingSceneManager::LeftInd_fun},
           {"ParkingModeLight_fun", &DrivingSceneManager::ParkingModeLight_fun},
           {"CamereaChange_fun", &DrivingSceneManager::CamereaChange_fun},
           {"SoundVolme_fun", &DrivingSceneManager::SoundVolme_fun},
           {"MusicVolume_fun", &DrivingSceneManager::MusicVolume_fun},
           {"Vibrate_fun", &DrivingSceneManager::Vibrate_fun},
           {"Delay_Vibrate", &DrivingSceneManager::Delay_Vibrate},
           {"Pause_fun", &DrivingSceneManager::Pause_fun},
           {"Resume_fun", &DrivingSceneManager::Resume_fun},
           {"Setting_fun", &DrivingSceneManager::Setting_fun},
           {"BackSetting_fun", &DrivingSceneManager::BackSetting_fun},
           {"ShowAD", &DrivingSceneManager::ShowAD},
           {"HideInternetDialog", &DrivingSceneManager::HideInternetDialog},
           {"ScoreCount", &DrivingSceneManager::StartScoreCount},
           {"Complete_fun", &DrivingSceneManager::Complete_fun},
           {"CloseBtn_fun", &DrivingSceneManager::CloseBtn_fun},
           {"Home_fun", &DrivingSceneManager::Home_fun}})
    Operations::Register<T>(name, static_cast<void (T::*)()>(fn));
}

}  // namespace parkade
