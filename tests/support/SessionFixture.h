#pragma once
// The base of the fixtures that boot a whole headless game into one scene: the session and
// the steps they drive it by, at the fixture's own frame length.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameSession.h"

namespace parkade::test {

class SessionFixture : public ::testing::Test {
 protected:
  explicit SessionFixture(float frame) : frame_(frame) {}

  // A fresh session; the old one goes first, since only one may live at a time.
  GameSession& NewSession() {
    session_.reset();
    session_ = std::make_unique<GameSession>(SessionOptions{});
    return *session_;
  }
  void Frames(int n) { session_->RunFrames(n, frame_); }
  void Seconds(double s) { session_->RunSeconds(s, frame_); }
  // Runs frames until `done` holds, at most `limit` seconds of frames; false on timeout.
  bool RunUntil(const std::function<bool()>& done, double limit = 30.0) {
    for (int i = 0; i < static_cast<int>(limit / frame_); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  std::unique_ptr<GameSession> session_;

 private:
  float frame_;
};

}  // namespace parkade::test
