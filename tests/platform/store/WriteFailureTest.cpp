#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/store/SettingsStore.h"
#include "platform/store/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr uid_t kNobody = 65534;
constexpr int kExitCannotDropRoot = 77;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Caps the size any file of this process may grow to, the way a full disk would: writes
// past the cap fail with EFBIG (root is held to it too). SIGXFSZ is ignored meanwhile.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit cap = old_;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(StoreWriteFailure, DiskFullIsSaidOnceAndValuesStayInMemoryUntilThereIsRoom) {
  TempDir dir;
  auto store = SettingsStore::Open(dir.path());
  store->SetString("Filler", std::string(256 * 1024, 'x'));
  store->SetInt("Coins", 100);
  const auto walSize = fs::file_size(dir / "settings.db-wal");

  std::string said;
  {
    // Every WAL append now lands past the cap; stderr's capture file stays well below it.
    FileSizeCap cap(walSize);
    testing::internal::CaptureStderr();
    store->SetInt("Coins", 200);
    store->SetInt("Coins", 300);
    store->SetString("Name", "Kim");
    store->DeleteKey("Filler");
    store->Checkpoint();
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_THAT(said, HasSubstr("could not save settings to " + (dir / "settings.db").string()));
  EXPECT_EQ(store->GetInt("Coins"), 300);
  EXPECT_EQ(store->GetString("Name"), "Kim");
  EXPECT_FALSE(store->HasKey("Filler"));

  // With room again the next checkpoint saves what the full disk refused.
  store->Checkpoint();
  store.reset();
  store = SettingsStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("Coins"), 300);
  EXPECT_EQ(store->GetString("Name"), "Kim");
  EXPECT_FALSE(store->HasKey("Filler"));
}

TEST(StoreWriteFailure, FolderThatCannotBeCreatedFallsBackToMemory) {
  // A path under a regular file can't be a folder, even for root.
  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open("/dev/null/parkade");
  store->SetInt("Coins", 12);
  store->SetString("Name", "Kim");
  store->Checkpoint();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_THAT(said, HasSubstr("memory only"));
  EXPECT_EQ(store->GetInt("Coins"), 12);
  EXPECT_EQ(store->GetString("Name"), "Kim");
  EXPECT_FALSE(store->WasDamagedAtOpen());
}

// A full disk at launch: the game plays on from memory, says "disk full", and keeps trying;
// once there is room again the next write saves everything this session changed.
TEST(StoreWriteFailure, DiskFullAtLaunchIsRetriedAndNothingOfTheSessionIsLost) {
  TempDir dir;
  std::string said;
  std::unique_ptr<SettingsStore> store;
  {
    FileSizeCap cap(1024);  // below a database page, above what stderr gets
    testing::internal::CaptureStderr();
    store = SettingsStore::Open(dir.path());
    store->SetInt("Coins", 100);
    store->SetString("PRIVACY", "Yes");
    store->Checkpoint();
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_THAT(said, HasSubstr("disk full"));
  EXPECT_THAT(said, testing::Not(HasSubstr("I/O error")));
  EXPECT_EQ(store->GetInt("Coins"), 100);

  testing::internal::CaptureStderr();
  store->SetInt("Coins", 200);
  said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("saved to " + (dir / "settings.db").string() + " again"));
  std::string error;
  auto onDisk = store->ReadFromDisk("PRIVACY", &error);
  ASSERT_TRUE(onDisk) << error;
  EXPECT_EQ(std::get<std::string>(*onDisk), "Yes");
  store.reset();
  store = SettingsStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("Coins"), 200);
  EXPECT_EQ(store->GetString("PRIVACY"), "Yes");
}

TEST(StoreWriteFailure, FullDiskMidSessionIsSaidAsDiskFull) {
  TempDir dir;
  auto store = SettingsStore::Open(dir.path());
  store->SetString("Filler", std::string(64 * 1024, 'x'));
  std::string said;
  {
    FileSizeCap cap(fs::file_size(dir / "settings.db-wal"));
    testing::internal::CaptureStderr();
    store->SetString("Filler2", std::string(64 * 1024, 'y'));
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_THAT(said, HasSubstr("(disk full)")) << said;
}

// A file the game may not open is the player's progress, not damage: it stays where it is,
// under its own name, and the game says why it cannot read it. (A folder in the file's place
// stands in for a file without read permission, which root could read anyway.)
TEST(StoreWriteFailure, AFileThatCannotBeReadIsLeftInPlace) {
  TempDir dir;
  fs::create_directory(dir / "settings.db");
  dir.Write("settings.db/progress", "kept");
  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open(dir.path());
  store->SetInt("Coins", 5);
  store->Checkpoint();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store->WasDamagedAtOpen());
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_THAT(said, HasSubstr("cannot be read"));
  EXPECT_THAT(said, HasSubstr("left as it is"));
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_EQ(dir.Read("settings.db/progress"), "kept");
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("damaged")));
}

struct ReadOnlyCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
};

// Modes as seen by the user the child runs as (its own files, or root's files when the
// child dropped from root to nobody, hence the world bits).
const ReadOnlyCase kReadOnly[] = {
    {"ReadOnlyFolder", 0555, 0666},
    {"ReadOnlyFile", 0777, 0444},
    {"ReadOnlyFolderAndFile", 0555, 0444},
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

// Runs in the child: opens the locked-down store, writes, and reports what it reads.
[[noreturn]] void WriteToLockedStore(const fs::path& dataDir, int reportFd, int stderrFd) {
  if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
    _exit(kExitCannotDropRoot);
  dup2(stderrFd, STDERR_FILENO);
  std::ostringstream report;
  {
    auto store = SettingsStore::Open(dataDir);
    report << "opened Coins=" << store->GetInt("Coins") << " Name=" << store->GetString("Name")
           << " damaged=" << store->WasDamagedAtOpen() << "\n";
    store->SetInt("Coins", 8);
    store->SetInt("Coins", 9);
    store->SetString("Title", "Ace");
    store->DeleteKey("Name");
    store->Checkpoint();
    report << "wrote Coins=" << store->GetInt("Coins") << " Title=" << store->GetString("Title")
           << " HasName=" << store->HasKey("Name") << "\n";
  }
  const std::string text = report.str();
  _exit(write(reportFd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

class StoreReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

// Root ignores file permissions, so when the tests run as root the child gives up root
// for the user nobody before touching the store; the permissions then bite for real.
TEST_P(StoreReadOnly, FailureIsSaidOnceAndValuesStayInMemory) {
  TempDir dir;
  const fs::path dataDir = dir / "data";
  const fs::path file = dataDir / "settings.db";
  {
    auto store = SettingsStore::Open(dataDir);
    store->SetInt("Coins", 7);
    store->SetString("Name", "Kim");
  }
  ASSERT_FALSE(fs::exists(dataDir / "settings.db-wal"));
  chmod(dir.path().c_str(), 0755);
  chmod(file.c_str(), GetParam().fileMode);
  chmod(dataDir.c_str(), GetParam().folderMode);

  int report[2], err[2];
  ASSERT_EQ(pipe(report), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) WriteToLockedStore(dataDir, report[1], err[1]);
  close(report[1]);
  close(err[1]);
  const std::string reported = ReadAll(report[0]);
  const std::string said = ReadAll(err[0]);
  close(report[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kExitCannotDropRoot)
    GTEST_SKIP() << "running as root and cannot switch to user nobody";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;

  EXPECT_EQ(reported,
            "opened Coins=7 Name=Kim damaged=0\n"
            "wrote Coins=9 Title=Ace HasName=0\n");
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_THAT(said, HasSubstr("could not save settings to " + file.string()));

  // Nothing reached the locked file, and unlocked it is still the same healthy store.
  chmod(dataDir.c_str(), 0755);
  chmod(file.c_str(), 0644);
  auto store = SettingsStore::Open(dataDir);
  EXPECT_FALSE(store->WasDamagedAtOpen());
  EXPECT_EQ(store->GetInt("Coins"), 7);
  EXPECT_EQ(store->GetString("Name"), "Kim");
  EXPECT_FALSE(store->HasKey("Title"));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreReadOnly, testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parkade
