#pragma once
// Device: the services of the machine the game runs on — opening a web address in the system
// browser, network reachability and keeping the screen awake.
//
// Headless sessions never touch the machine: opened addresses are recorded (openedUrls) and
// the network counts as reachable unless forced offline, so scripts give the same result on
// every machine. Windowed sessions open addresses with `xdg-open` and read reachability from
// the machine's interfaces.
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class Device {
 public:
  // Opens an http:// or https:// address in the browser. Anything else is refused with a
  // message on stderr and returns false. The address is handed to the opener as one argument,
  // never through a shell.
  static bool OpenURL(std::string_view url);
  // True for an address OpenURL accepts: an http or https scheme, a host, and no spaces,
  // quotes or control characters.
  static bool IsOpenableURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();

  // Reachable unless forced offline; windowed sessions also need a real interface (up, not
  // loopback, with an address).
  static bool IsOnline();
  static void SetForcedOffline(bool offline);
  static bool forcedOffline();
  // Any interface up, not loopback, with an address (getifaddrs).
  static bool HasNetworkInterface();

  // Keeps the display from sleeping while the game runs (driving without touching the screen).
  static void SetKeepScreenOn(bool on);
  static bool keepScreenOn();

  // Set by the device service when a session starts; resets the recorded state.
  static void BeginSession(bool headless);
  static bool headless();
};

}  // namespace parkade
