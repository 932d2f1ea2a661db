// The audio service of a session: SDL_mixer on the audio device for windowed sessions (the
// null backend when there is no device, or headless), and the `sounds` and `audio` script
// commands.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LazyAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

constexpr const char* kSoundsUsage = "sounds [count|last]";
constexpr const char* kAudioUsage = "audio listener | audio TARGET playing|paused|time|volume|gain|clip";

// Looked up on each call rather than stored, because the command handlers outlive a single
// session. Without a current system the script gets a ScriptError instead of a null pointer.
AudioSystem& System() {
  AudioSystem* s = AudioSystem::Current();
  if (!s) throw ScriptError("this session has no audio service");
  return *s;
}

// Fixed to three decimals so script comparisons see stable text: 0.5 becomes "0.500" and 0 becomes
// "0.000".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Shared by the `sounds` command and query, so both give the same text. With nothing recorded yet,
// `last` is an empty string, not an error.
std::string SoundsValue(const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "sounds");
  const auto& plays = System().RecordedPlays();
  if (a[0] == "count") return std::to_string(plays.size());
  if (a[0] == "last") return plays.empty() ? std::string() : plays.back();
  throw ScriptError("sounds has the values count and last, not \"" + a[0] + "\"");
}

std::string AudioValue(const ScriptArgs& a) {
  // The one-word form has to be tested before NeedArgs demands two arguments. It goes through
  // AudioListener, so it answers even where System() would throw.
  if (a.size() == 1 && a[0] == "listener") return Number(AudioListener::volume());
  ScriptCommands::NeedArgs(a, 2, 2, "audio");
  GameObject* g = ScriptCommands::Resolve(a[0]);
  const auto* src = g->GetComponent<AudioSource>();
  if (!src) throw ScriptError("\"" + a[0] + "\" has no audio source");
  const auto text = [](bool b) { return std::string(b ? "true" : "false"); };
  if (a[1] == "playing") return text(src->isPlaying());
  if (a[1] == "paused") return text(src->isPaused());
  if (a[1] == "time") return Number(src->time());
  if (a[1] == "volume") return Number(src->volume);
  // `volume` is the source's own setting, while `gain` asks the backend what is heard: it includes
  // the listener volume and reads 0 while the source is paused.
  if (a[1] == "gain") return Number(System().EffectiveGain(*src));
  if (a[1] == "clip") return src->clip ? src->clip->name : std::string();
  throw ScriptError("audio has the values playing, paused, time, volume, gain and clip, not \"" + a[1] + "\"");
}

void RegisterCommands() {
  ScriptCommands::AddCommand("sounds", kSoundsUsage, [](ScriptContext& ctx, const ScriptArgs& a) {
    if (!a.empty()) {
      ctx.out() << SoundsValue(a) << "\n";
      return;
    }
    // With no argument the command lists every recorded play, oldest first, one per line.
    for (const std::string& s : System().RecordedPlays()) ctx.out() << s << "\n";
  });
  ScriptCommands::AddQuery("sounds", kSoundsUsage, [](ScriptContext&, const ScriptArgs& a) { return SoundsValue(a); });
  ScriptCommands::AddQuery("audio", kAudioUsage, [](ScriptContext&, const ScriptArgs& a) { return AudioValue(a); });
}

std::unique_ptr<AudioBackend> OpenBackend(const PlatformOptions& options) {
  // Headless is settled first, so such a session never tries to open a device.
  if (options.headless) return std::make_unique<NullAudioBackend>();
  std::string why;
  if (auto device = SdlMixerBackend::Open(&why)) return device;
  static bool told = false;  // one message per run, however many sessions
  if (!told) std::fprintf(stderr, "parkade: no audio device (%s); the game plays silently\n", why.c_str());
  told = true;
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

void InstallAudio(Engine& engine, const PlatformOptions& options) {
  // The static's initialiser runs once per process, so later sessions do not register the commands
  // again.
  static const bool commands = [] {
    RegisterCommands();
    return true;
  }();
  (void)commands;
  std::unique_ptr<AudioBackend> backend;
  // A headless session gets its null backend at once. A windowed one waits for its first voice,
  // long after this function has returned, so the lambda holds its own copy of `options`.
  if (options.headless) backend = OpenBackend(options);
  else backend = std::make_unique<LazyAudioBackend>([options] { return OpenBackend(options); });
  engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

}  // namespace parkade
