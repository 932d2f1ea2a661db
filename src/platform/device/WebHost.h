#pragma once
// WebHost: what the game needs from a browser page when it runs as WebAssembly. The browser
// owns the frame loop (one call per animation frame, never a blocking loop), the page's
// address carries the options, and the data directory lives in the page's IndexedDB, copied
// in before the game starts and copied back shortly after every change and whenever the page
// is hidden. On the desktop every call is a no-op and Active() is false.
#include <functional>
#include <string>

namespace parkade {

class WebHost {
 public:
  static bool Active();
  // The data directory inside the page's file system, kept in IndexedDB.
  static const char* DataDir();
  // Mounts the data directory, loads it from IndexedDB, then calls `start`.
  static void StartWhenStorageReady(std::function<void()> start);
  // Hands the frame loop to the browser; `frame` runs once per animation frame. Does not return.
  static void RunFrameLoop(std::function<void()> frame);
  // A query parameter of the page's address ("" when absent).
  static std::string QueryParameter(const std::string& name);
  // Copies the data directory to IndexedDB when it changed: at most every kSyncDelaySeconds,
  // and at once when `now` is set (the page going away). Call once a frame.
  static void PersistChanges(bool now = false);
  // Copies the data directory to IndexedDB and calls `done` when the copy is stored.
  static void PersistNow(std::function<void()> done);
  // Opens an address in a new tab of the browser.
  static bool OpenInNewTab(const std::string& url);
  // The browser's own idea of being online.
  static bool BrowserOnline();
  static constexpr double kSyncDelaySeconds = 0.5;
};

}  // namespace parkade
