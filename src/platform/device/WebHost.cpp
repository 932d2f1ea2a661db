/*
 * Two builds of the same class: on the desktop the calls answer at once and run their callbacks
 * inline, while in the browser the callbacks wait in function-local statics until JavaScript calls
 * back through the exported C functions. Start-up mounts an IDBFS on the data directory, loads it
 * and then runs the start callback. After that PersistChanges compares fingerprints of the
 * directory to find unsaved changes, and CopyToIndexedDb writes them out, with the shared
 * SyncState keeping copies from overlapping.
 */
#include "platform/device/WebHost.h"

#ifndef __EMSCRIPTEN__

namespace parkade {

bool WebHost::Active() { return false; }
const char* WebHost::DataDir() { return ""; }
void WebHost::StartWhenStorageReady(std::function<void()> start) { start(); }
void WebHost::RunFrameLoop(std::function<void()> frame) {
  for (;;) frame();
}
std::string WebHost::QueryParameter(const std::string&) { return {}; }
void WebHost::PersistChanges(bool) {}
void WebHost::PersistNow(std::function<void()> done) { done(); }
bool WebHost::OpenInNewTab(const std::string&) { return false; }
bool WebHost::BrowserOnline() { return false; }

}  // namespace parkade

#else

#include <emscripten.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace parkade {

namespace {

constexpr char kDataDir[] = "/parkade-data";

std::function<void()>& StartCallback() {
  static std::function<void()> start;
  return start;
}
std::function<void()>& FrameCallback() {
  static std::function<void()> frame;
  return frame;
}
std::function<void()>& PersistedCallback() {
  static std::function<void()> done;
  return done;
}

// A cheap fingerprint of the data directory: every file's name, size and change time. SQLite
// writes in place, so a commit shows as a new size or time of the database or its journal.
std::string Fingerprint() {
  std::string print;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kDataDir, ec)) {
    struct stat st {};
    // A file that vanishes between the listing and this call, as a journal can, is left out.
    if (stat(entry.path().c_str(), &st) != 0) continue;
    // For example, a 4096-byte file `a.db` changed at 12 s and 5 ns adds `a.db:4096:12.5;`.
    print += entry.path().filename().string() + ':' + std::to_string(st.st_size) + ':' +
             std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ';';
  }
  return print;
}

struct SyncState {
  std::string stored;         // the fingerprint last copied to IndexedDB
  double checkedAt = -1;      // when the directory was last looked at (seconds)
  double changedAt = -1;      // when an unsaved change was first seen (seconds), -1 for none
  bool inFlight = false;
  bool again = false;         // a change arrived while a copy was running
};
SyncState& Sync() {
  static SyncState state;
  return state;
}

void CopyToIndexedDb();

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void parkade_web_storage_ready() {
  // What was just loaded is the baseline, so the load itself does not count as a change to save.
  Sync().stored = Fingerprint();
  auto start = std::move(StartCallback());
  if (start) start();
}
EMSCRIPTEN_KEEPALIVE void parkade_web_persisted(int failed) {
  SyncState& s = Sync();
  // Cleared before `done` runs, so a PersistNow made from inside it starts a copy at once instead
  // of only setting `again`.
  s.inFlight = false;
  if (failed) emscripten_log(EM_LOG_WARN, "parkade: saving progress to IndexedDB failed");
  auto done = std::move(PersistedCallback());
  if (done) done();
  // However many requests came in during the copy, they are met by one further copy.
  if (s.again) {
    s.again = false;
    CopyToIndexedDb();
  }
}
EMSCRIPTEN_KEEPALIVE void parkade_web_page_hidden() { WebHost::PersistChanges(true); }
}

namespace {

void CopyToIndexedDb() {
  SyncState& s = Sync();
  // syncfs finishes asynchronously, so a request made meanwhile only leaves a note for
  // parkade_web_persisted.
  if (s.inFlight) {
    s.again = true;
    return;
  }
  s.inFlight = true;
  // Taken before the copy starts: a file written while it runs then still differs from `stored`,
  // and a later PersistChanges finds it.
  s.stored = Fingerprint();
  s.changedAt = -1;
  EM_ASM({
    FS.syncfs(false, function(err) { Module._parkade_web_persisted(err ? 1 : 0); });
  });
}

void RunFrame(void*) {
  if (FrameCallback()) FrameCallback()();
}

}  // namespace

bool WebHost::Active() { return true; }
const char* WebHost::DataDir() { return kDataDir; }

void WebHost::StartWhenStorageReady(std::function<void()> start) {
  // Stored first, because `start` runs from parkade_web_storage_ready once the asynchronous load
  // has ended. The `true` given to syncfs there means IndexedDB to memory; CopyToIndexedDb passes
  // `false` for the other direction.
  StartCallback() = std::move(start);
  EM_ASM(
      {
        var dir = UTF8ToString($0);
        try { FS.mkdir(dir); } catch (e) {}
        FS.mount(IDBFS, {}, dir);
        var hidden = function() { Module._parkade_web_page_hidden(); };
        document.addEventListener('visibilitychange', function() {
          if (document.visibilityState === 'hidden') hidden();
        });
        window.addEventListener('pagehide', hidden);
        FS.syncfs(true, function(err) {
          // A failed load is only logged; the game starts all the same.
          if (err) console.warn('parkade: reading progress from IndexedDB failed: ' + err);
          Module._parkade_web_storage_ready();
        });
      },
      kDataDir);
}

void WebHost::RunFrameLoop(std::function<void()> frame) {
  FrameCallback() = std::move(frame);
  // A rate of 0 follows the browser's animation frames, and the final 1 leaves this call by a
  // JavaScript throw, so nothing after it runs.
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
}

std::string WebHost::QueryParameter(const std::string& name) {
  // The script returns a block from the C heap, sized in UTF-8 bytes plus the terminator, which is
  // freed below once copied; an absent parameter gives 0.
  char* value = reinterpret_cast<char*>(EM_ASM_INT(
      {
        var v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
      },
      name.c_str()));
  if (!value) return {};
  std::string result(value);
  free(value);
  return result;
}

void WebHost::PersistChanges(bool now) {
  SyncState& s = Sync();
  const double t = emscripten_get_now() / 1000.0;
  // A pending change is not looked for again, so later writes do not push the copy back: one first
  // seen at 10.0 s is copied by the first call from 10.5 s on. `now` skips both waits, but without
  // a pending change the fingerprints are still compared.
  if (s.changedAt < 0) {
    // Looking costs a directory walk; a few times a second is soon enough.
    if (!now && t - s.checkedAt < 0.1) return;
    s.checkedAt = t;
    if (Fingerprint() == s.stored) return;
    s.changedAt = t;
  }
  if (now || t - s.changedAt >= kSyncDelaySeconds) CopyToIndexedDb();
}

void WebHost::PersistNow(std::function<void()> done) {
  // Copies without comparing fingerprints, since `done` is called from the end of a copy.
  PersistedCallback() = std::move(done);
  CopyToIndexedDb();
}

bool WebHost::OpenInNewTab(const std::string& url) {
  return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; },
                    url.c_str()) != 0;
}

bool WebHost::BrowserOnline() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

}  // namespace parkade

#endif
