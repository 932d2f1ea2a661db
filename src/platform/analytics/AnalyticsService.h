#pragma once
// AnalyticsService: the game's record of what happened, kept on the player's machine only.
// Every event is kept in memory in the order sent and, when a data folder is set, appended
// to <dataDir>/analytics.log as one line "UTC-time<TAB>name" (for example
// "2026-03-14T09:26:53Z\tMainMenu"), so the player can read what is recorded. Nothing is
// ever sent anywhere.
//
// The memory list belongs to the session: a new session starts it empty; the log file keeps
// growing across sessions. A file that can't be written is reported once on stderr and the
// events are still kept in memory. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace parkade {

class AnalyticsService {
 public:
  static constexpr const char* kLogFileName = "analytics.log";

  static void CustomEvent(const std::string& name);

  // Where the log goes; empty keeps events in memory only.
  static void SetDataDir(const std::filesystem::path& dataDir);
  static std::filesystem::path LogPath();  // empty when there is no data folder
  // Starts the session's list afresh (InstallAnalytics does it for each session).
  static void Clear();
  static const std::vector<std::string>& Events();
};

}  // namespace parkade
