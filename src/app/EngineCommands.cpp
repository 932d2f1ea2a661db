// The script commands that come with the engine and the store.
#include <cmath>
#include <optional>
#include <sstream>

#include "app/ScriptDriver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

namespace {

// Bounds one "frames" command, not the whole run.
constexpr int kMaxFrames = 1000000;

std::string FormatFloat(float v) {
  std::ostringstream s;
  // The stream's default precision keeps six significant digits: 1.0f prints as "1" and 0.1f as
  // "0.1".
  s << v;
  return s.str();
}

// The argument at index at is where the optional tail would begin. Either nothing follows, which
// means 30 seconds, or exactly two words do: for "scene Menu timeout 5" with at = 2 the size is 4
// and the result is 5. Any other length or word is an error.
double TimeoutArg(const ScriptArgs& a, std::size_t at) {
  if (a.size() == at) return 30.0;
  if (a.size() == at + 2 && a[at] == "timeout")
    return ScriptCommands::ParseFloat(a[at + 1], "timeout", 0.0f, ScriptCommands::kMaxSeconds);
  throw ScriptError("expected \"timeout S\" after the condition");
}

// Accepts a scene name or a build index and returns an index inside the build list, or throws. The
// name is looked up first, so a scene whose name starts with a digit is still found by name; only
// a failed lookup is read as a number.
int SceneIndexArg(const std::string& s) {
  auto& sm = Engine::Current().sceneManager();
  int index = sm.IndexOf(s);
  if (index < 0 && !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])))
    index = ScriptCommands::ParseInt(s, "scene index");
  if (index < 0 || index >= static_cast<int>(sm.buildList().size()))
    throw ScriptError("no scene \"" + s + "\" in the build list");
  return index;
}

// A null v, or a value held under another type than the one asked for, prints as 0 or as empty
// text and is not an error. Only an unknown type name throws.
std::string FormatValue(const std::string& type, const SettingsValue* v) {
  if (type == "int") {
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return std::to_string(i ? *i : 0);
  }
  if (type == "float") {
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return FormatFloat(f ? *f : 0.0f);
  }
  if (type == "string") {
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
  }
  throw ScriptError("store type must be int, float or string, not \"" + type + "\"");
}

// "get" reads what the game holds in memory; "disk" reads the database file itself, so a
// script can tell that a write reached the disk.
std::string StoreGet(const ScriptArgs& a) {
  if (a.size() != 3 || (a[0] != "get" && a[0] != "disk"))
    throw ScriptError("usage: store get|disk int|float|string KEY");
  auto& st = SettingsStore::Current();
  if (a[0] == "disk") {
    std::string error;
    const std::optional<SettingsValue> v = st.ReadFromDisk(a[2], &error);
    // A failed read is an error, but a key that is merely absent goes on to print its type's
    // default.
    if (!error.empty()) throw ScriptError("cannot read the store's file: " + error);
    return FormatValue(a[1], v ? &*v : nullptr);
  }
  if (a[1] == "int") return std::to_string(st.GetInt(a[2]));
  if (a[1] == "float") return FormatFloat(st.GetFloat(a[2]));
  if (a[1] == "string") return st.GetString(a[2]);
  // Reached only with an unknown type, for which FormatValue throws, so both sources give the same
  // message.
  return FormatValue(a[1], nullptr);
}

// Reading goes through StoreGet, which the query of the same name uses too, so a printed value has
// the same form as the one an expect compares.
void Store(ScriptContext& ctx, const ScriptArgs& a) {
  if (a.empty()) throw ScriptError("usage: store get|disk|set|del ...");
  auto& st = SettingsStore::Current();
  if (a[0] == "get" || a[0] == "disk") {
    ctx.out() << StoreGet(a) << "\n";
  } else if (a[0] == "set") {
    if (a.size() != 4) throw ScriptError("usage: store set int|float|string KEY VALUE");
    // The text is parsed before the setter is called, so a ScriptError from parsing leaves the key
    // as it was.
    if (a[1] == "int") st.SetInt(a[2], ScriptCommands::ParseInt(a[3], "value"));
    else if (a[1] == "float") st.SetFloat(a[2], ScriptCommands::ParseFloat(a[3], "value"));
    else if (a[1] == "string") st.SetString(a[2], a[3]);
    else throw ScriptError("store type must be int, float or string, not \"" + a[1] + "\"");
  } else if (a[0] == "del") {
    if (a.size() != 2) throw ScriptError("usage: store del KEY");
    st.DeleteKey(a[1]);
  } else {
    throw ScriptError("store takes get, disk, set or del, not \"" + a[0] + "\"");
  }
}

}  // namespace

// InstallPlatform calls this through a function-local static, so it runs once per process however
// many sessions are built. The handlers therefore capture no engine or store and look up the
// current one at each call.
void RegisterEngineScriptCommands() {
  ScriptCommands::AddCommand("wait", "wait SECONDS", [](ScriptContext& ctx, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "wait");
    const float s = ScriptCommands::ParseFloat(a[0], "seconds", 0.0f, ScriptCommands::kMaxSeconds);
    // Rounds to the nearest frame, since the float quotient can fall just under a whole number and
    // truncation would lose a frame. At 60 frames per second, 0.5 s gives 30 frames and 0.008 s
    // gives none.
    ctx.AdvanceFrames(static_cast<int>(std::lround(s / ctx.frameSeconds())));
  });
  ScriptCommands::AddCommand("frames", "frames N", [](ScriptContext& ctx, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "frames");
    const int n = ScriptCommands::ParseInt(a[0], "frames");
    if (n < 0 || n > kMaxFrames) throw ScriptError("frames must be from 0 to " + std::to_string(kMaxFrames));
    ctx.AdvanceFrames(n);
  });
  ScriptCommands::AddCommand(
      "until", "until scene NAME | until active TARGET [timeout S]",
      [](ScriptContext& ctx, const ScriptArgs& a) {
        if (a.size() < 2) throw ScriptError("usage: until scene NAME | until active TARGET [timeout S]");
        const double timeout = TimeoutArg(a, 2);
        if (a[0] == "scene") {
          const std::string name = a[1];
          // Called only for its check: a name that the build list does not know fails at once
          // instead of using up the timeout.
          SceneIndexArg(name);
          // Only once the scene's first frame has run: its start-up has then written its keys
          // and shown its panels, so the next line finds them.
          ctx.AdvanceUntil([&] {
            const Scene& s = SceneManager::GetActiveScene();
            return s.name() == name && Time::frameCount() > s.liveSinceFrame();
          }, timeout, "scene " + name);
        } else if (a[0] == "active") {
          const std::string target = a[1];
          ctx.AdvanceUntil(
              [&] {
                try {
                  GameObject* g = ScriptCommands::Resolve(target);
                  return g && g->activeInHierarchy();
                } catch (const ScriptError&) {
                  // A target that cannot be resolved counts as not active yet, so a script can
                  // wait for an object that is created later.
                  return false;
                }
              },
              timeout, "active " + target);
        } else {
          throw ScriptError("until takes scene or active, not \"" + a[0] + "\"");
        }
      });
  ScriptCommands::AddCommand("load", "load NAME|INDEX", [](ScriptContext& ctx, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "load");
    // Resolved before any waiting, so a wrong argument is reported without running a frame.
    const int index = SceneIndexArg(a[0]);
    // The start-up scene is already on its way to the menu; a load asked for meanwhile would
    // be replaced by it, so it waits until the start-up scene has gone.
    ctx.AdvanceUntil([] { return SceneManager::GetActiveScene().buildIndex() != 0; }, 30.0,
                     "leaving the start-up scene");
    auto op = SceneManager::LoadSceneAsync(index);
    ctx.AdvanceUntil([&] {
      // Checked at every poll, so a failed load ends the wait at once with its own reason. The
      // exception passes through AdvanceUntil and fails the script line.
      if (op->failed()) throw ScriptError("loading " + a[0] + " failed: " + op->error());
      return op->isDone();
    }, 30.0, "loading " + a[0]);
  });
  ScriptCommands::AddCommand("store", "store get|disk|set|del ...", Store);
  // Registered again as a query because expect looks only among the queries; "set" and "del" stay
  // out of its reach.
  ScriptCommands::AddQuery("store", "store get|disk int|float|string KEY",
                           [](ScriptContext&, const ScriptArgs& a) { return StoreGet(a); });
  ScriptCommands::AddQuery("scene", "scene", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "scene");
    return SceneManager::GetActiveScene().name();
  });
  ScriptCommands::AddQuery("timescale", "timescale", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "timescale");
    return FormatFloat(Time::timeScale());
  });
}

}  // namespace parkade
