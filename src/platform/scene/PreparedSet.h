#pragma once
// PreparedSet: values made ahead of need on a worker thread and handed over, one by one, to
// the thread that uses them. The game paints its pictures and synthesises its sounds by code;
// at launch that work runs beside the window's and the GL driver's start instead of after it.
//
// Start and Take belong to one thread (the game's); the worker touches nothing but its own
// jobs, which must be pure (no shared caches, no GL). Take waits for its one value only, so
// jobs go in the order they are first needed. A job that throws hands its exception to Take.
// Where the build has no threads (the web page), each job runs in Take instead.
//
// A background set runs at a lower scheduling priority, so on a busy machine it takes the
// time the game's own thread leaves over: for what the first frame does not need.
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace parkade {

template <class T>
class PreparedSet {
 public:
  using Job = std::pair<std::string, std::function<T()>>;

  PreparedSet() = default;
  PreparedSet(const PreparedSet&) = delete;
  PreparedSet& operator=(const PreparedSet&) = delete;
  ~PreparedSet() {
    if (worker_.joinable()) worker_.join();
  }

  enum class Priority { Normal, Background };

  // Once; a second call is ignored (its values would only repeat the first's).
  void Start(std::vector<Job> jobs, Priority priority = Priority::Normal) {
    if (worker_.joinable() || !futures_.empty() || !inline_.empty()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    for (auto& [key, job] : jobs) inline_.emplace(std::move(key), std::move(job));
    return;
#endif
    std::vector<std::promise<T>> promises(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) futures_.emplace(jobs[i].first, promises[i].get_future());
    worker_ = std::thread([jobs = std::move(jobs), promises = std::move(promises), priority]() mutable {
      if (priority == Priority::Background) Lower();
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        try {
          promises[i].set_value(jobs[i].second());
        } catch (...) {
          promises[i].set_exception(std::current_exception());
        }
      }
    });
  }

  // The value prepared under key, once it is made; empty when there is none (never started,
  // not among the jobs, or taken before).
  std::optional<T> Take(std::string_view key) {
    if (auto job = inline_.find(key); job != inline_.end()) {
      std::function<T()> make = std::move(job->second);
      inline_.erase(job);
      return make();
    }
    auto it = futures_.find(key);
    if (it == futures_.end()) return std::nullopt;
    std::future<T> future = std::move(it->second);
    futures_.erase(it);
    return future.get();
  }

 private:
  static void Lower() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);  // this thread only
#endif
  }

  std::map<std::string, std::future<T>, std::less<>> futures_;
  std::map<std::string, std::function<T()>, std::less<>> inline_;
  std::thread worker_;
};

}  // namespace parkade
