// Sprite names as handles to one stored copy: any bytes come back exactly, equal
// bytes share one copy from any thread, and a reader's own table gives the
// pool's handles.
#include "level/sprite_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;

// Names that differ only where a C string or a signed char would lose them.
const std::vector<std::string>& OddNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {"a.png",
                                     "a.png\0"s,
                                     "\0a.png"s,
                                     "\0"s,
                                     "\0\0"s,
                                     "\xFF",
                                     "\xFF\xFE",
                                     "\xCF\xEB\xE0.png",
                                     std::string(100, 'x'),
                                     std::string(101, 'x')};
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    list.push_back(everyByte);
    return list;
  }();
  return names;
}

TEST(SpriteName, AnyBytesComeBackAndEqualBytesShareOneCopy) {
  for (const std::string& bytes : OddNames()) {
    const SpriteName name(bytes);
    const SpriteName again(std::string(bytes.data(), bytes.size()));  // another buffer
    EXPECT_EQ(name.str(), bytes);
    EXPECT_EQ(name.size(), bytes.size());
    EXPECT_EQ(name, again);
    EXPECT_EQ(&name.str(), &again.str());
    for (const std::string& other : OddNames()) {
      EXPECT_EQ(name == SpriteName(other), bytes == other) << name << " / " << other;
    }
  }
}

TEST(SpriteName, TheEmptyNameIsTheDefault) {
  SpriteName name("planet.png");
  EXPECT_FALSE(name.empty());
  name = "";
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(name, SpriteName());
  EXPECT_EQ(name.str(), "");
  EXPECT_NE(SpriteName("\0"s), SpriteName());
}

TEST(SpriteName, ComparingWithBytesAddsNothing) {
  const SpriteName name("rock.png");
  EXPECT_TRUE(name == "rock.png");
  EXPECT_FALSE(name == "rock.png\0"s);
  EXPECT_TRUE("rock.png" == name);
}

TEST(SpriteNameCache, GivesThePoolsHandlesAsItGrows) {
  SpriteNameCache cache;
  std::vector<std::string> names = OddNames();
  for (int i = 0; i < 1000; ++i) names.push_back("cached" + std::to_string(i) + ".png");
  for (int round = 0; round < 2; ++round) {
    for (const std::string& bytes : names) {
      const SpriteName name = cache.Intern(bytes);
      EXPECT_EQ(name, SpriteName(bytes)) << bytes;
      EXPECT_EQ(name.str(), bytes);
    }
  }
  EXPECT_TRUE(cache.Intern("").empty());
}

TEST(SpriteName, ThreadsMakingTheSameNamesGetTheSameHandles) {
  constexpr int kThreads = 4, kNames = 2000;
  std::vector<std::vector<SpriteName>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (int i = 0; i < kNames; ++i) {
        // Each thread in another order, so they meet new names at the same time.
        const int n = t % 2 ? i : kNames - 1 - i;
        made[t].push_back(SpriteName("threaded" + std::to_string(n) + ".png"));
      }
      if (t % 2 == 0) std::reverse(made[t].begin(), made[t].end());
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(made[t], made[0]);
  EXPECT_EQ(made[0][7].str(), "threaded7.png");
}

}  // namespace
