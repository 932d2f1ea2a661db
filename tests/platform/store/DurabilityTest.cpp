#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "platform/store/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 30;
constexpr int kMaxKillDelayUs = 100000;
constexpr int kCheckpointEvery = 64;  // so some kills land inside a checkpoint

std::string RoundKey(int round, int32_t i) {
  return "r" + std::to_string(round) + "/" + std::to_string(i);
}
std::string LastKey(int round) { return "r" + std::to_string(round) + "/last"; }

// The child: writes until killed, acknowledging each write only after it returned.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int round, int ackFd) {
  auto store = SettingsStore::Open(dir);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int32_t i = 0; std::chrono::steady_clock::now() < giveUp; ++i) {
    store->SetInt(RoundKey(round, i), i);
    store->SetInt(LastKey(round), i);
    if (i % kCheckpointEvery == kCheckpointEvery - 1) store->Checkpoint();
    if (write(ackFd, &i, sizeof i) != sizeof i) break;
  }
  _exit(1);  // only reached if the parent never killed us
}

std::vector<int32_t> ReadAcks(int fd) {
  std::vector<int32_t> acks;
  int32_t ack;
  while (read(fd, &ack, sizeof ack) == sizeof ack) acks.push_back(ack);
  return acks;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "could not open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

// Runs one child and kills it after delayUs; returns the writes it acknowledged.
std::vector<int32_t> KillWriterAfter(const fs::path& dir, int round, int delayUs) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(dir, round, fds[1]);
  }
  close(fds[1]);
  usleep(delayUs);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";
  std::vector<int32_t> acks = ReadAcks(fds[0]);
  close(fds[0]);
  return acks;
}

TEST(StoreDurability, EveryAcknowledgedWriteSurvivesSigkill) {
  TempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayUs);
  std::map<int, int32_t> lastAcked;  // per round, the highest acknowledged write
  size_t totalAcked = 0;

  for (int round = 0; round < kRounds; ++round) {
    const int delay = delayUs(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) +
                 " us");
    const std::vector<int32_t> acks = KillWriterAfter(dir.path(), round, delay);
    totalAcked += acks.size();
    if (!acks.empty()) lastAcked[round] = acks.back();

    // A kill in the first microseconds can come before the store made its file at all.
    if (!fs::exists(dir / "settings.db")) {
      ASSERT_TRUE(acks.empty()) << "writes acknowledged without a file";
      continue;
    }
    ASSERT_EQ(IntegrityCheck(dir / "settings.db"), "ok");
    auto store = SettingsStore::Open(dir.path());
    ASSERT_FALSE(store->WasDamagedAtOpen());
    for (int32_t i : acks) ASSERT_EQ(store->GetInt(RoundKey(round, i)), i) << "lost write " << i;
    for (const auto& [earlier, last] : lastAcked)
      EXPECT_GE(store->GetInt(LastKey(earlier)), last) << "round " << earlier;
  }
  // The kills must have hit the writer while it was writing, not only while it opened.
  EXPECT_GT(totalAcked, 0u);
  RecordProperty("acknowledged_writes", static_cast<int>(totalAcked));
}

}  // namespace
}  // namespace parkade
