/*
 * Plays files through the free music functions and reads the result from the one TMusic record
 * they share: MusicPlayer for the Ogg path, MusicDevice for the one-shot path. Tests that check
 * only this state start the "dummy" driver. Tests that check sound start "disk", wait in real
 * time, stop the music and search the raw output for the file's own decoded samples. Sources are
 * generated in a temporary folder, so MakeSources must run before a test copies or plays them.
 */
#include "audio/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "audio/sound_device.h"
#include "audio_test_support.h"

namespace {

struct LowerCase {
  const char* name;
  std::string text, lowered;
};

class LowerCaseTextTest : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerCaseTextTest, LowersLatinAndCp1251CapitalsOnly) {
  EXPECT_EQ(LowerCaseText(GetParam().text), GetParam().lowered);
}

// Cp1251 capitals 0xC0..0xDF become lower case by adding 0x20, so 0xC1 gives 0xE1. The neighbour
// cases hold bytes just outside the ranges, such as '@' before 'A' and 0xBF before 0xC0, to catch
// a bound that is off by one. 0xA8 lies outside the run and stays, although cp1251 has its small
// letter at 0xB8.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LowerCaseTextTest,
    ::testing::Values(LowerCase{"Latin", "AZaz.OGG", "azaz.ogg"},
                      LowerCase{"LatinNeighbours", "@[`{", "@[`{"},
                      LowerCase{"CyrillicCapitals", "\xC0\xC1\xDF", "\xE0\xE1\xFF"},
                      LowerCase{"CyrillicNeighbours", "\xBF\xE0\xFF", "\xBF\xE0\xFF"},
                      LowerCase{"CapitalYoUnchanged", "\xA8\xB8", "\xA8\xB8"},
                      LowerCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class MusicTest : public ::testing::Test {
 protected:
  void StartAudio(const std::string& driver, const std::string& disk = "") {
    audio_.Start(driver, disk);
  }
  // Runs even after a failed ASSERT. The music ends while the device is still up, and some tests
  // have already stopped it, so StopMusic must accept a record with nothing left to stop.
  void TearDown() override {
    StopMusic(music_);
    audio_.Stop();
  }
  // The leading :: in the body is needed: name lookup would otherwise stop at this member, which
  // takes other arguments.
  void PlayMusic(const std::string& fileName, bool loop) {
    ::PlayMusic(music_, audio_.Device(), fileName, loop);
  }
  // A short Ogg and a short WAV to copy under the names a case needs.
  void MakeSources() {
    MakeOgg(ogg_, 1, 22050, 0.3);
    MakeWav(wav_, 1, 22050, 0.3);
  }
  // Declared first because the paths below are built from it; members are destroyed in reverse, so
  // the folder also outlives the audio and music objects.
  TempFolder dir_;
  std::string ogg_ = dir_ / "source.ogg";
  std::string wav_ = dir_ / "source.wav";
  TStartedAudio audio_;
  TMusic music_;
};

enum class Content { Ogg, Wav };

struct ExtensionCase {
  const char* name;
  const char* fileName;
  // What the bytes really are, independent of the name.
  Content content;
  bool oggPath;
};

class PlayMusicExtensionTest : public MusicTest,
                               public ::testing::WithParamInterface<ExtensionCase> {};

// Only the last three characters, lower-cased, choose the Ogg player.
TEST_P(PlayMusicExtensionTest, LastThreeCharactersChooseThePath) {
  const ExtensionCase& c = GetParam();
  MakeSources();
  const std::string path = dir_ / c.fileName;
  std::filesystem::copy_file(c.content == Content::Ogg ? ogg_ : wav_, path);
  StartAudio("dummy");
  PlayMusic(path, true);
  if (c.oggPath) {
    // ASSERT rather than EXPECT, so a null player ends the test before it is dereferenced.
    ASSERT_NE(music_.MusicPlayer, nullptr);
    EXPECT_TRUE(music_.MusicPlayer->IsPlaying());
    EXPECT_EQ(music_.MusicDevice, 0);
  } else {
    EXPECT_EQ(music_.MusicPlayer, nullptr);
    EXPECT_NE(music_.MusicDevice, 0);
  }
}

// "xogg" counts as Ogg because no dot is required, "x.ogg.wav" ends in "wav", and "gg" is too
// short to hold the three characters.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayMusicExtensionTest,
    ::testing::Values(ExtensionCase{"UpperCase", "a.OGG", Content::Ogg, true},
                      ExtensionCase{"MixedCase", "a.Ogg", Content::Ogg, true},
                      ExtensionCase{"NoDot", "xogg", Content::Ogg, true},
                      ExtensionCase{"OggThenWav", "x.ogg.wav", Content::Wav, false},
                      ExtensionCase{"TwoCharacters", "gg", Content::Wav, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, WavPlaysOnceEvenWhenLoopIsAsked) {
  MakeSources();
  const TBytes expected = DecodeWithSndfile(wav_);
  const std::string disk = dir_ / "out.raw";
  StartAudio("disk", disk);
  PlayMusic(wav_, true);
  EXPECT_NE(music_.MusicDevice, 0);
  // Enough time for more than two laps of 0.3 s, so a file that wrongly looped would show up in
  // the output.
  SleepMs(800);  // the 0.3 s file and more
  StopMusic(music_);
  EXPECT_EQ(music_.MusicDevice, 0);
  const TBytes out = ReadFile(disk);
  // The device may put out silence before the file, so its position is searched for, in steps of 2
  // bytes, one mono 16-bit sample.
  const size_t at = FindWhole(out, expected, 0, 2);
  ASSERT_NE(at, std::string::npos) << "the file was not played whole";
  EXPECT_TRUE(AllSilent(out, at + expected.size(), out.size())) << "played more than once";
}

struct NotOggCase {
  const char* name;
  bool wavInside;  // else text, which nothing plays
};

class NotOggNamedOggTest : public MusicTest, public ::testing::WithParamInterface<NotOggCase> {};

// A file named bm.ogg that is no Ogg: the Ogg player stays inactive, and the file
// plays once through libsndfile when that can decode it; otherwise all is silent.
TEST_P(NotOggNamedOggTest, PlaysThroughTheOtherPathOrStaysSilent) {
  MakeSources();
  const std::string named = dir_ / "bm.ogg";
  if (GetParam().wavInside)
    std::filesystem::copy_file(wav_, named);
  else
    WriteFile(named, TBytes{'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', '\n'});
  const std::string disk = dir_ / "out.raw";
  StartAudio("disk", disk);
  PlayMusic(named, true);
  // The player object is created even when it cannot decode the file, so a non-null MusicPlayer
  // does not mean that Ogg music is playing; Active tells the two apart.
  ASSERT_NE(music_.MusicPlayer, nullptr);
  EXPECT_FALSE(music_.MusicPlayer->Active());
  EXPECT_EQ(music_.MusicDevice != 0, GetParam().wavInside);
  SleepMs(800);  // the 0.3 s file and more
  StopMusic(music_);
  const TBytes out = ReadFile(disk);
  if (GetParam().wavInside) {
    // The copy named bm.ogg has the same bytes as wav_, so decoding the source gives the expected
    // output.
    const TBytes expected = DecodeWithSndfile(wav_);
    const size_t at = FindWhole(out, expected, 0, 2);
    ASSERT_NE(at, std::string::npos) << "the file was not played whole";
    EXPECT_TRUE(AllSilent(out, at + expected.size(), out.size())) << "played more than once";
  } else {
    EXPECT_TRUE(AllSilent(out, 0, out.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, NotOggNamedOggTest,
                         ::testing::Values(NotOggCase{"WavInside", true},
                                           NotOggCase{"TextInside", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedOpenCase {
  const char* name;
  const char* driver;  // a driver that does not exist leaves no sound device
  // True in the no-device case, so that the missing device is the only cause of failure there.
  bool fileExists;
};

class FailedOpenTest : public MusicTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(FailedOpenTest, LeavesMusicDeviceAtZero) {
  MakeSources();
  StartAudio(GetParam().driver);
  PlayMusic(GetParam().fileExists ? wav_ : dir_ / "missing.wav", false);
  EXPECT_EQ(music_.MusicDevice, 0);
  EXPECT_EQ(music_.MusicPlayer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedOpenTest,
                         ::testing::Values(FailedOpenCase{"MissingFile", "dummy", false},
                                           FailedOpenCase{"NoSoundDevice", "no-such-driver", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, MissingOggLeavesAnInactivePlayer) {
  StartAudio("dummy");
  PlayMusic(dir_ / "missing.ogg", true);
  ASSERT_NE(music_.MusicPlayer, nullptr);
  EXPECT_FALSE(music_.MusicPlayer->Active());
  EXPECT_FALSE(music_.MusicPlayer->IsPlaying());
}

// One-shot music plays alongside the Ogg player; a second one-shot file closes the
// first and, through StopMusic, also ends the Ogg player.
TEST_F(MusicTest, OneShotMusicBesideTheOggPlayer) {
  MakeSources();
  StartAudio("dummy");
  PlayMusic(ogg_, true);
  PlayMusic(wav_, false);
  ASSERT_NE(music_.MusicPlayer, nullptr);
  EXPECT_TRUE(music_.MusicPlayer->IsPlaying());
  // Kept to compare with the number after the second one-shot file: a different one shows that a
  // new device was opened rather than the first kept.
  const uint16_t first = music_.MusicDevice;
  EXPECT_NE(first, 0);

  PlayMusic(wav_, false);
  EXPECT_EQ(music_.MusicPlayer, nullptr);
  EXPECT_NE(music_.MusicDevice, 0);
  EXPECT_NE(music_.MusicDevice, first);
}

TEST_F(MusicTest, ASecondOggReplacesThePlayerAndFreeingEndsIt) {
  MakeSources();
  const std::string second = dir_ / "second.ogg";
  std::filesystem::copy_file(ogg_, second);
  StartAudio("dummy");
  PlayMusic(ogg_, true);
  PlayMusic(second, true);
  // Only presence and playing are checked; comparing addresses would prove nothing, as the
  // allocator may give the new player the old one's address.
  ASSERT_NE(music_.MusicPlayer, nullptr);
  EXPECT_TRUE(music_.MusicPlayer->IsPlaying());
  // TearDown still calls StopMusic afterwards, this time on a record whose player is already gone.
  FreeMusicPlayer(music_);
  EXPECT_EQ(music_.MusicPlayer, nullptr);
}

}  // namespace
