// test_device_open_url.cpp — opening a web address starts xdg-open and reaps it when it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/device/device.h"
#include "platform/store/store_test_util.h"

namespace rl {
namespace {

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
  int zombies = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the name may hold spaces, so read after its last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) continue;
    char state = line[close + 2];
    const std::string rest = line.substr(close + 4);
    const std::string ppid = rest.substr(0, rest.find(' '));
    if (ppid == self && state == 'Z') ++zombies;
  }
  return zombies;
}

TEST(DeviceOpenUrl, EveryXdgOpenStartedIsReapedWhenItEnds) {
  rl::testing::TempDir bin;
  const auto fake = bin.path() / "xdg-open";
  std::ofstream(fake) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path ? old_path : "";
  setenv("PATH", (bin.path().string() + ":" + saved).c_str(), 1);
  Device::SetOpenUrlEnabled(true);  // the default: starts xdg-open
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Device::OpenURL("https://example.com/" + std::to_string(i)));
  setenv("PATH", saved.c_str(), 1);
  int zombies = -1;
  for (int wait = 0; wait < 200 && zombies != 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0) << "every xdg-open that ended was waited for";
  EXPECT_EQ(Device::lastOpenedUrl(), "https://example.com/4");
}

}  // namespace
}  // namespace rl
