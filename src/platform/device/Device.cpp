/*
 * Keeps one process-wide record of the session and answers browser, network and display requests
 * from it. BeginSession wipes that record and sets the headless flag, which OpenURL, IsOnline and
 * SetKeepScreenOn then read to decide whether to touch the machine. An address has to pass
 * IsOpenableURL, is then recorded, and goes on to SpawnOpener in a windowed session only.
 */
#include "platform/device/Device.h"

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <thread>

#include "platform/device/WebHost.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace parkade {

namespace {

struct State {
  bool headless = true;
  bool forcedOffline = false;
  bool keepScreenOn = false;
  std::vector<std::string> opened;
};

State& S() {
  static State s;
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Runs `xdg-open URL` without a shell and without waiting for the browser (in a browser page:
// a new tab).
bool SpawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
  return WebHost::OpenInNewTab(url);
#else
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp looks the program up in PATH and returns the error number itself, so rc is tested
  // rather than errno. The argument list has to end with the null pointer.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    std::cerr << "parkade: could not start xdg-open for " << url << "\n";
    return false;
  }
  // xdg-open hands over to the browser and exits soon; reap it when it does so it does not
  // linger as a zombie, without blocking the frame now.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
#endif
}

}  // namespace

bool Device::IsOpenableURL(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
  });
}

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    std::cerr << "parkade: refusing to open \"" << url << "\": only http and https addresses open\n";
    return false;
  }
  std::string u(url);
  // Recorded before the headless check, so scripts can read the address back; a windowed session
  // records it even if the opener then fails to start.
  S().opened.push_back(u);
  if (S().headless) return true;
  return SpawnOpener(u);
}

const std::vector<std::string>& Device::openedUrls() { return S().opened; }

bool Device::HasNetworkInterface() {
#ifdef __EMSCRIPTEN__
  return WebHost::BrowserOnline();
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const bool up = (i->ifa_flags & IFF_UP) != 0;
    const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
    // An interface can be listed without an address, hence the null test. The loop ends at the
    // first match.
    found = up && !loopback && i->ifa_addr != nullptr;
  }
  freeifaddrs(list);
  return found;
#endif
}

bool Device::IsOnline() {
  if (S().forcedOffline) return false;
  return S().headless || HasNetworkInterface();
}

void Device::SetForcedOffline(bool offline) { S().forcedOffline = offline; }
bool Device::forcedOffline() { return S().forcedOffline; }

void Device::SetKeepScreenOn(bool on) {
  S().keepScreenOn = on;
  // The wish is already stored above, so keepScreenOn() answers the same in headless sessions.
  if (S().headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool Device::keepScreenOn() { return S().keepScreenOn; }

void Device::BeginSession(bool headless) {
  // The reset comes first: State starts out headless, so it would overwrite a flag set before it.
  S() = State{};
  S().headless = headless;
}

bool Device::headless() { return S().headless; }

}  // namespace parkade
