/*
 * Keeps a list of named events in memory and mirrors each one to a tab-separated text file when a
 * data folder is set. An event is stored before it is written, so a disk failure costs only its
 * line in the file. Everything shares one state object without a lock.
 */
#include "platform/analytics/AnalyticsService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace parkade {

namespace {

struct State {
  std::filesystem::path dataDir;
  std::vector<std::string> events;
  bool failureReported = false;
};

// Built on first use, so a call during another file's static initialisation still finds it
// constructed.
State& S() {
  static State s;
  return s;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A name is one field of one line: tabs and line breaks inside it become spaces.
std::string OneField(std::string name) {
  for (char& c : name)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return name;
}

void ReportFailure(const std::filesystem::path& file, const std::string& why) {
  if (S().failureReported) return;
  S().failureReported = true;
  std::fprintf(stderr, "parkade: analytics: can't write %s (%s); events are kept in memory only\n",
               file.c_str(), why.c_str());
}

void Append(const std::string& name) {
  const std::filesystem::path file = AnalyticsService::LogPath();
  if (file.empty()) return;
  std::error_code ec;
  // The result is not tested here: the open below decides, and ec only supplies the reason to
  // report.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  // The flush brings a write error out now; left to the destructor, it would come after the test
  // below.
  if (out) out << UtcNow() << '\t' << OneField(name) << '\n' << std::flush;
  if (!out) ReportFailure(file, ec ? ec.message() : std::strerror(errno));
}

}  // namespace

void AnalyticsService::CustomEvent(const std::string& name) {
  S().events.push_back(name);
  Append(name);
}

void AnalyticsService::SetDataDir(const std::filesystem::path& dataDir) {
  S().dataDir = dataDir;
  // A new folder gets its own failure report.
  S().failureReported = false;
}

std::filesystem::path AnalyticsService::LogPath() {
  return S().dataDir.empty() ? std::filesystem::path() : S().dataDir / kLogFileName;
}

void AnalyticsService::Clear() { S().events.clear(); }

// This is the live list, so a later CustomEvent may invalidate iterators and element references
// taken from it.
const std::vector<std::string>& AnalyticsService::Events() { return S().events; }

}  // namespace parkade
