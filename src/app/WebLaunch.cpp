#include "app/WebLaunch.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/device/WebHost.h"

namespace parkade {

namespace {

constexpr char kScriptFolder[] = "/web/scripts/";

}  // namespace

bool IsScriptName(const char* name) {
  std::size_t n = 0;
  for (; name[n]; ++n) {
    const unsigned char c = static_cast<unsigned char>(name[n]);
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return n > 0 && n <= 64;
}

void RunWebPage() {
  // The build preloads the assets at the path the desktop build reads them from.
  setenv("PARKADE_ASSETS_DIR", PARKADE_ASSETS_DIR, 0);
  std::vector<std::string> args = {"parkade", "--data-dir", WebHost::DataDir()};
  const std::string script = WebHost::QueryParameter("script");
  if (!script.empty()) {
    if (!IsScriptName(script.c_str())) {
      std::printf("parkade: \"%s\" is not a script name (letters, digits, - and _)\n",
                  script.c_str());
      std::printf("parkade: exit 2\n");
      return;
    }
    args.insert(args.end(), {"--headless", "--script", kScriptFolder + script + ".txt"});
  }
  // Straight into a parking level, as on the desktop's command line (which checks the values).
  for (const char* option : {"mode", "level", "car"}) {
    const std::string value = WebHost::QueryParameter(option);
    if (!value.empty()) args.insert(args.end(), {std::string("--") + option, value});
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const int code = RunApp(static_cast<int>(argv.size()), argv.data());
  // Only a script gets here (the windowed game keeps running in the page).
  WebHost::PersistNow([code] { std::printf("parkade: exit %d\n", code); });
}

}  // namespace parkade
