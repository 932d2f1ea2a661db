#pragma once
// The subscribers of one ad event, by token. A subscriber removed while an event is being
// delivered is not called again, not even for the event in flight.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace parkade {

template <class... A>
class AdListeners {
 public:
  using Fn = std::function<void(A...)>;

  void Add(int token, Fn fn) { list_.emplace_back(token, std::move(fn)); }
  bool Remove(int token) {
    const auto it = std::find_if(list_.begin(), list_.end(), [&](auto& e) { return e.first == token; });
    if (it == list_.end()) return false;
    list_.erase(it);
    return true;
  }
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }

  void Notify(const A&... args) const {
    std::vector<int> tokens;
    for (auto& e : list_) tokens.push_back(e.first);
    for (int t : tokens) {
      const auto it = std::find_if(list_.begin(), list_.end(), [&](auto& e) { return e.first == t; });
      if (it == list_.end()) continue;
      const Fn fn = it->second;  // a copy: the subscriber may unsubscribe itself
      fn(args...);
    }
  }

 private:
  std::vector<std::pair<int, Fn>> list_;
};

}  // namespace parkade
