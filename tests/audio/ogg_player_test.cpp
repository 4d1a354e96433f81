/*
 * Checks TOGG, which streams an Ogg file into a sound buffer from a thread of its own. Most sound
 * tests follow one path: generate a file, decode it separately for reference, play it on the
 * "disk" driver for a fixed real time, then compare the raw output byte for byte. Volume, inactive
 * and threading tests need only the "dummy" driver. Audio must be started before a player is built
 * on its device, and each player is a local that dies before TearDown stops the audio.
 */
#include "audio/ogg_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "audio/sound_device.h"
#include "audio_test_support.h"

namespace {

// Short files keep each test within a couple of seconds of real-time playback.
constexpr double kFileSeconds = 0.5;

class OggPlayerTest : public ::testing::Test {
 protected:
  // Opens the sound device on a driver and binds the decoder, as start-up does.
  void StartAudio(const std::string& driver, const std::string& disk = "") {
    audio_.Start(driver, disk);
  }
  void TearDown() override { audio_.Stop(); }
  // Cuts to whole frames before multiplying, so the result never splits a frame: 0.15 s of stereo
  // at 22050 Hz is 3307.5 frames, cut to 3307, giving 13228 bytes. Multiplying first would give
  // 13230, which is not a multiple of 4.
  size_t BytesOf(double seconds, int channels, int rate) const {
    return static_cast<size_t>(seconds * rate) * 2 * channels;
  }
  TempFolder dir_;
  std::string ogg_ = dir_ / "music.ogg";
  std::string disk_ = dir_ / "out.raw";
  TStartedAudio audio_;
};

// --- What comes out of the device ---

struct StreamCase {
  const char* name;
  int channels;
  int rate;
  bool loop;
};

class OggStreamTest : public OggPlayerTest, public ::testing::WithParamInterface<StreamCase> {};

// The device output, from the first sound on, equals libvorbisfile's own decode:
// lap after lap without a seam when looping, then silence when not.
TEST_P(OggStreamTest, OutputEqualsTheDecodersOwnDecode) {
  const StreamCase& c = GetParam();
  MakeOgg(ogg_, c.channels, c.rate, kFileSeconds);
  const TBytes expected = DecodeOgg(ogg_);
  // Bytes in one frame: 2 for mono, 4 for stereo.
  const size_t block = 2 * c.channels;
  {
    StartAudio("disk", disk_);
    TOGG player(std::make_unique<TFileStream>(ogg_), audio_.Device());
    ASSERT_TRUE(player.Active());
    EXPECT_EQ(player.Buffer()->Format().BlockAlign, block);
    EXPECT_EQ(player.Buffer()->Format().SamplesPerSec, static_cast<uint32_t>(c.rate));
    player.Play(c.loop);
    SleepMs(1600);  // more than three laps of the file, some of the buffer too
    // Expected of the one-shot cases too, although their 0.5 s file ended long before: the player
    // counts as playing, with silence in the buffer, until it is stopped.
    EXPECT_TRUE(player.IsPlaying());
  }  // closing the output flushes the disk file
  const TBytes out = ReadFile(disk_);
  // The decode may itself open with silence, so its own offset to the first sound is taken off. If
  // sound begins at byte 4100 of the output and byte 100 of the decode, the file's first sample
  // lies at 4000.
  const size_t start = FirstSoundAt(out, block) - FirstSoundAt(expected, block);
  ASSERT_GE(out.size(), start + 2 * expected.size()) << "too little was played";

  size_t at = start;
  for (int lap = 0; at < out.size(); ++lap, at += expected.size()) {
    // The output usually ends inside a lap, so the last comparison covers only the bytes that are
    // left.
    const size_t length = std::min(expected.size(), out.size() - at);
    if (lap > 0 && !c.loop) {
      EXPECT_TRUE(AllSilent(out, at, out.size())) << "sound after the end";
      break;
    }
    ASSERT_TRUE(std::equal(expected.begin(), expected.begin() + length, out.begin() + at))
        << "lap " << lap << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OggStreamTest,
                         ::testing::Values(StreamCase{"MonoOnce", 1, 22050, false},
                                           StreamCase{"StereoOnce", 2, 44100, false},
                                           StreamCase{"MonoLooping", 1, 22050, true},
                                           StreamCase{"StereoLooping", 2, 44100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestartCase {
  const char* name;
  // False calls Play on a player that is still playing; true stops it and waits first.
  bool stopFirst;
};

class OggRestartTest : public OggPlayerTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(OggRestartTest, PlayAgainStartsFromTheBeginning) {
  constexpr int kChannels = 2, kRate = 22050;
  constexpr double kSeconds = 0.6;
  MakeOgg(ogg_, kChannels, kRate, kSeconds);
  const TBytes expected = DecodeOgg(ogg_);
  const size_t block = 2 * kChannels;
  // Only half of the 300 ms of the first run, which leaves room for a slow start of the device.
  const size_t heardFirst = BytesOf(0.15, kChannels, kRate);
  {
    StartAudio("disk", disk_);
    TOGG player(std::make_unique<TFileStream>(ogg_), audio_.Device());
    player.Play(false);
    // Cuts the 0.6 s file off about half way, so a whole copy in the output can only come from the
    // second Play.
    SleepMs(300);
    if (GetParam().stopFirst) {
      player.Stop();
      EXPECT_FALSE(player.IsPlaying());
      SleepMs(100);
    }
    player.Play(false);
    EXPECT_TRUE(player.IsPlaying());
    SleepMs(900);
  }
  const TBytes out = ReadFile(disk_);
  const size_t first = FirstSoundAt(out, block) - FirstSoundAt(expected, block);
  ASSERT_LE(first + heardFirst, out.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + heardFirst, out.begin() + first));
  // Starts one frame after the first run's beginning, so that position cannot match again, and
  // moves in whole frames to keep the channels aligned.
  const size_t second = FindWhole(out, expected, first + block, block);
  ASSERT_NE(second, std::string::npos) << "the whole file never followed the restart";
  EXPECT_GT(second, first + heardFirst);
  EXPECT_TRUE(AllSilent(out, second + expected.size(), out.size()));
}

INSTANTIATE_TEST_SUITE_P(Ways, OggRestartTest,
                         ::testing::Values(RestartCase{"PlayTwice", false},
                                           RestartCase{"PlayAfterStop", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged stretch in the middle: decoding errors are skipped and the rest of the
// file still plays, then silence; nothing hangs.
TEST_F(OggPlayerTest, DamagedFileSkipsTheHoleAndPlaysOn) {
  constexpr int kChannels = 2, kRate = 22050;
  MakeOgg(ogg_, kChannels, kRate, 1.0, /*noisy=*/true);
  const TBytes expected = DecodeOgg(ogg_);
  TBytes file = ReadFile(ogg_);
  // Scribble over the middle of a page between the headers and the last page.
  const TBytes pageMark{'O', 'g', 'g', 'S'};
  std::vector<size_t> pages;
  // Every Ogg page opens with these four bytes. Pages can begin at any offset, hence the step of
  // 1, and each search resumes one byte past the last hit.
  for (size_t at = FindWhole(file, pageMark, 0, 1); at != std::string::npos;
       at = FindWhole(file, pageMark, at + 1, 1)) {
    pages.push_back(at);
  }
  ASSERT_GE(pages.size(), 5u);
  // With five pages, numbered from 0, this is half way between the starts of pages 2 and 3, so the
  // damage falls inside page 2 and leaves the final pages whole.
  const size_t middle = (pages[pages.size() - 2] + pages[pages.size() - 3]) / 2;
  // Ogg pages carry a checksum, so these 64 changed bytes cost the decoder the whole page, not
  // just the part overwritten.
  for (size_t i = middle; i < middle + 64; ++i) file[i] = 0x55;
  const std::string damaged = dir_ / "damaged.ogg";
  WriteFile(damaged, file);
  {
    StartAudio("disk", disk_);
    TOGG player(std::make_unique<TFileStream>(damaged), audio_.Device());
    ASSERT_TRUE(player.Active());
    player.Play(false);
    SleepMs(1500);
    EXPECT_TRUE(player.IsPlaying());
  }
  const TBytes out = ReadFile(disk_);
  const size_t tailBytes = BytesOf(0.1, kChannels, kRate);
  // Lost audio shifts all that follows, so the output cannot be compared from the start. The last
  // 0.1 s, 2205 frames or 8820 bytes, lies well past the damage and must appear unchanged.
  const TBytes tail(expected.end() - static_cast<std::ptrdiff_t>(tailBytes), expected.end());
  const size_t at = FindWhole(out, tail, 0, 2 * kChannels);
  ASSERT_NE(at, std::string::npos) << "the part after the damage was not played";
  EXPECT_TRUE(AllSilent(out, at + tail.size(), out.size()));
}

// --- Volume ---

struct VolumeCase {
  const char* name;
  int32_t percent;
  int32_t volume;  // hundredths of a decibel
};

class OggVolumeTest : public OggPlayerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OggVolumeTest, PercentBecomesHundredthsOfADecibel) {
  MakeOgg(ogg_, 1, 22050, 0.2);
  StartAudio("dummy");
  TOGG player(std::make_unique<TFileStream>(ogg_), audio_.Device());
  ASSERT_TRUE(player.Active());
  EXPECT_EQ(player.Buffer()->GetVolume(), 0);  // full level from the start
  player.SetVolume(GetParam().percent);
  EXPECT_EQ(player.Buffer()->GetVolume(), GetParam().volume);
}

// Each halving of the percentage takes off 1000: 50 gives -1000 and 25 gives -2000. This is
// steeper than a plain amplitude ratio, where half would be about -602. Values above 100 are held
// at 0, and zero or less gives the floor of -10000.
INSTANTIATE_TEST_SUITE_P(Percentages, OggVolumeTest,
                         ::testing::Values(VolumeCase{"AboveFullIsFull", 150, 0},
                                           VolumeCase{"NegativeIsSilence", -5, -10000},
                                           VolumeCase{"Half", 50, -1000},
                                           VolumeCase{"Quarter", 25, -2000},
                                           VolumeCase{"Full", 100, 0},
                                           VolumeCase{"Zero", 0, -10000}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Inactive players ---

enum class Failure { MissingFile, NotOgg, NoDecoder, DecoderNotLatched, NoSoundDevice };

struct InactiveCase {
  const char* name;
  Failure failure;
};

class OggInactiveTest : public OggPlayerTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(OggInactiveTest, EveryOperationDoesNothing) {
  const Failure failure = GetParam().failure;
  // A good file is made for every cause, so only the fault set up below can keep the player
  // inactive.
  MakeOgg(ogg_, 1, 22050, 0.2);
  std::string path = ogg_;
  // Must come before the switch: starting the audio binds the decoder, which would undo an earlier
  // unbinding.
  StartAudio(failure == Failure::NoSoundDevice ? "no-such-driver" : "dummy");
  switch (failure) {
    case Failure::MissingFile:
      path = dir_ / "missing.ogg";
      break;
    case Failure::NotOgg:
      path = dir_ / "tone.wav";
      MakeWav(path, 1, 22050, 0.2);
      break;
    case Failure::NoDecoder:
      UnbindOggDecoder();
      break;
    case Failure::DecoderNotLatched:  // bound, but OggReady was never asked
      UnbindOggDecoder();
      BindOggDecoder();
      break;
    case Failure::NoSoundDevice:
      EXPECT_FALSE(audio_.Device()->Initialized());
      break;
  }
  TOGG player(std::make_unique<TFileStream>(path), audio_.Device());
  EXPECT_FALSE(player.Active());
  // With no buffer behind the player, each call below has to return without touching one.
  EXPECT_EQ(player.Buffer(), nullptr);
  player.SetVolume(50);
  player.Play(true);
  EXPECT_FALSE(player.IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Causes, OggInactiveTest,
                         ::testing::Values(InactiveCase{"MissingFile", Failure::MissingFile},
                                           InactiveCase{"NotOgg", Failure::NotOgg},
                                           InactiveCase{"NoDecoder", Failure::NoDecoder},
                                           InactiveCase{"DecoderNotLatched",
                                                        Failure::DecoderNotLatched},
                                           InactiveCase{"NoSoundDevice", Failure::NoSoundDevice}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Threads ---

// Play right after Play (before the streaming thread has started the buffer) and
// destroying a playing player must never leave two threads on one decoder; run
// under ThreadSanitizer this shows any race.
TEST_F(OggPlayerTest, RapidPlayAndDestroyNeverRaceTheStreamingThread) {
  MakeOgg(ogg_, 2, 44100, 0.3);
  StartAudio("dummy");
  for (int round = 0; round < 5; ++round) {
    TOGG player(std::make_unique<TFileStream>(ogg_), audio_.Device());
    ASSERT_TRUE(player.Active());
    // The loop flag alternates true, false, true, false, so each restart also changes the mode
    // while the thread may be at work.
    for (int play = 0; play < 4; ++play) player.Play(play % 2 == 0);
    // Play must report playing at once, without waiting for the thread to start the buffer.
    EXPECT_TRUE(player.IsPlaying());
    // Waits of 0, 60, 120, 180 and 240 ms, all shorter than the 0.3 s file; the first round
    // destroys the player straight after Play.
    SleepMs(round * 60);  // destroyed at different points of the thread's visits
  }
}

}  // namespace
