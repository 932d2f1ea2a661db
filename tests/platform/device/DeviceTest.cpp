/*
 * Covers the Device state that lasts for a session, namely opened addresses, forced offline and
 * keeping the screen on, and how key presses reach game code. That state is static, so the fixture
 * begins a new headless session before and after each test. The frame test feeds Input between
 * frames and lets a small behaviour note what it sees in each Update.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "support/StillScript.h"

namespace parkade::test {
namespace {

class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override { Device::BeginSession(true); }
  void TearDown() override { Device::BeginSession(true); }
};

struct UrlCase {
  const char* url;
  bool opens;
};

class OpenUrl : public DeviceFixture, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, OnlyWebAddressesOpenAndRefusalsSayWhy) {
  const UrlCase& c = GetParam();
  ::testing::internal::CaptureStderr();
  const bool opened = Device::OpenURL(c.url);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(opened, c.opens) << c.url;
  if (c.opens) {
    ASSERT_EQ(Device::openedUrls().size(), 1u);
    // The address is kept exactly as given, so the HTTPS row must come back with its capitals.
    EXPECT_EQ(Device::openedUrls().front(), c.url) << "headless sessions record the address";
    EXPECT_TRUE(err.empty()) << err;
  } else {
    EXPECT_TRUE(Device::openedUrls().empty());
    EXPECT_NE(err.find("refusing"), std::string::npos) << "refusal explained on stderr: " << err;
  }
}

// The scheme may be in capitals, but it must be http or https and be followed by a host. Spaces,
// quotes and line breaks are refused wherever they stand, even a single leading space.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(UrlCase{"https://example.com/privacy", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://Example.com/Path?q=1&r=2", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"; rm -rf ~", false}, UrlCase{"", false}, UrlCase{"http://", false},
                      UrlCase{"https:///no-host", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\"$(reboot)\"", false},
                      UrlCase{"https://example.com/\nnext", false}, UrlCase{" https://example.com", false}));

// `net offline` forces the network down; `net online` only lifts the force, so what a
// windowed session reports then depends on the machine's interfaces again.
TEST_F(DeviceFixture, ReachabilityFollowsTheForceAndTheNetCommand) {
  Engine engine;
  InstallDevice(engine, PlatformOptions{});
  EXPECT_TRUE(Device::IsOnline()) << "headless sessions count as reachable";

  StillScript ctx;
  // InstallDevice has run by now, and the command and the query share the name "net" but are
  // looked up separately.
  const auto* net = ScriptCommands::FindCommand("net");
  const auto* query = ScriptCommands::FindQuery("net");
  ASSERT_NE(net, nullptr);
  ASSERT_NE(query, nullptr);
  (*net)(ctx, {"offline"});
  EXPECT_FALSE(Device::IsOnline());
  EXPECT_EQ((*query)(ctx, {}), "offline");
  (*net)(ctx, {"online"});
  EXPECT_TRUE(Device::IsOnline());
  EXPECT_EQ((*query)(ctx, {}), "online");
  // An unknown word and a missing one both throw ScriptError, so a faulty script line cannot pass
  // as a change of state.
  EXPECT_THROW((*net)(ctx, {"maybe"}), ScriptError);
  EXPECT_THROW((*net)(ctx, {}), ScriptError);

  Device::BeginSession(false);
  // The answer depends on the machine running the test, so it is compared with HasNetworkInterface
  // and not with a fixed value.
  EXPECT_EQ(Device::IsOnline(), Device::HasNetworkInterface()) << "windowed: the real interfaces decide";
  Device::SetForcedOffline(true);
  // The force wins over whatever interfaces the machine has.
  EXPECT_FALSE(Device::IsOnline());
}

TEST_F(DeviceFixture, ANewSessionForgetsTheLastOnesState) {
  Device::SetForcedOffline(true);
  Device::SetKeepScreenOn(true);
  Device::OpenURL("https://example.com");
  EXPECT_TRUE(Device::keepScreenOn());
  Device::BeginSession(true);
  EXPECT_FALSE(Device::forcedOffline());
  EXPECT_FALSE(Device::keepScreenOn());
  EXPECT_TRUE(Device::openedUrls().empty());
}

// The device system turns presses fed between frames into edges of the next frame only.
class KeyWatcher : public Behaviour {
  PARKADE_COMPONENT(KeyWatcher)
 public:
  std::vector<bool> down, held;
  // Adds one entry to each list per frame, so the index in a list is the number of the frame.
  void Update() override {
    down.push_back(Input::GetKeyDown(Key::Space));
    held.push_back(Input::GetKey(Key::Space));
  }
};

TEST_F(DeviceFixture, HeadlessFramesTurnPressesIntoOneFrameEdges) {
  // Input is static too and is not part of what the fixture resets, so this test clears it at its
  // start and end.
  Input::Reset();
  Engine engine;
  InstallDevice(engine, PlatformOptions{});
  auto* w = GameObject::Create("w")->AddComponent<KeyWatcher>();
  engine.RunFrame(1.0f / 60);
  // The key is pressed after the first frame and let go after the third.
  Input::SetKey(Key::Space, true);
  engine.RunFrame(1.0f / 60);
  engine.RunFrame(1.0f / 60);
  Input::SetKey(Key::Space, false);
  engine.RunFrame(1.0f / 60);
  // Frame 2 alone sees the press as new, while GetKey stays true for frames 2 and 3 until the
  // release shows in frame 4.
  EXPECT_EQ(w->down, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(w->held, (std::vector<bool>{false, true, true, false}));
  Input::Reset();
}

}  // namespace
}  // namespace parkade::test
