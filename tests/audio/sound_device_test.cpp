/*
 * Opens the sound device and raw sound outputs under a named audio driver and checks start-up,
 * buffer locking, playback and mixing. In each test the driver object is made before the device or
 * output that uses it and destroyed after it. Tests of state and timing run on "dummy". Tests of
 * sample values run on "disk" and read its file back once an inner scope has closed the output.
 */
#include "audio/sound_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "audio_test_support.h"

namespace {

// The tests only compare this handle with what Window() returns; no window is made for it here.
constexpr uintptr_t kViewWindow = 0x1234;

TEST(SoundDeviceTest, InitOpensTheDeviceWithListenerAndChannels) {
  TScopedAudioDriver driver("dummy");
  TDXSound sound;
  EXPECT_FALSE(sound.Initialized());
  EXPECT_EQ(sound.Device(), nullptr);

  ASSERT_TRUE(sound.Init(kViewWindow));
  EXPECT_TRUE(sound.Initialized());
  EXPECT_EQ(sound.Window(), kViewWindow);
  // The ASSERT forms stop the test here, since the lines below dereference these pointers.
  ASSERT_NE(sound.Device(), nullptr);
  ASSERT_NE(sound.PrimaryBuffer(), nullptr);
  EXPECT_TRUE(sound.PrimaryBuffer()->Playing);
  ASSERT_NE(sound.Listener(), nullptr);
  EXPECT_FLOAT_EQ(sound.Listener()->DistanceFactor, 1.0f);
  EXPECT_FLOAT_EQ(sound.Listener()->RolloffFactor, 0.05f);
  // The listener looks along +Y with +Z up, so the ground plane is x and y.
  EXPECT_EQ(sound.Listener()->Front, (TSoundVector{0, 1, 0}));
  EXPECT_EQ(sound.Listener()->Top, (TSoundVector{0, 0, 1}));
  EXPECT_EQ(sound.ChannelCount(), 32);
  ASSERT_EQ(sound.Channels().size(), 32u);
  for (const TChannel& channel : sound.Channels()) {
    // Channels exist from Init on but start empty, with neither a buffer nor a 3D part.
    EXPECT_EQ(channel.Buffer, nullptr);
    EXPECT_FALSE(channel.Buffer3D.has_value());
  }
}

TEST(SoundDeviceTest, SecondInitFailsAndChangesNothing) {
  TScopedAudioDriver driver("dummy");
  TDXSound sound;
  ASSERT_TRUE(sound.Init(kViewWindow));
  const TSoundOutput* device = sound.Device();
  // A different handle is passed so that a refused call that still stored its argument would show
  // up in Window().
  EXPECT_FALSE(sound.Init(kViewWindow + 1));
  EXPECT_TRUE(sound.Initialized());
  EXPECT_EQ(sound.Device(), device);
  EXPECT_EQ(sound.Window(), kViewWindow);
}

TEST(SoundDeviceTest, InitFailsWithoutAnOutputDevice) {
  TScopedAudioDriver driver("no-such-driver");
  TDXSound sound;
  EXPECT_FALSE(sound.Init(kViewWindow));
  EXPECT_FALSE(sound.Initialized());
  EXPECT_EQ(sound.Device(), nullptr);
  // The channels come with a successful Init, so a failed one leaves the count at 0, not 32.
  EXPECT_EQ(sound.ChannelCount(), 0);
}

// --- The buffer layer ---

constexpr uint32_t kRingBytes = 4096;

// Gives each test its own open output on the "dummy" driver. Buffers are locals of the tests, so
// they are gone before output_ is.
class SoundBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = TSoundOutput::Open();
    // A fatal failure in SetUp keeps the test body from running, so the tests use output_
    // unchecked.
    ASSERT_NE(output_, nullptr);
  }
  // Returns null when the description is refused, so callers check the result before using it.
  std::unique_ptr<TSoundBuffer> MakeBuffer(uint32_t bytes, uint16_t channels = 1,
                                           uint32_t rate = 22050) {
    TBufferDescription description;
    description.BufferBytes = bytes;
    description.Format = PcmFormat(channels, rate);
    return output_->CreateSoundBuffer(description);
  }
  // Must stay above output_: members are destroyed in reverse order, so the output closes while
  // its driver is still selected.
  TScopedAudioDriver driver_{"dummy"};
  std::unique_ptr<TSoundOutput> output_;
};

struct LockCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  uint32_t offset, bytes;
  bool ok;
  uint32_t first, second;  // lengths of the two regions
};

class SoundBufferLockTest : public SoundBufferTest,
                            public ::testing::WithParamInterface<LockCase> {};

TEST_P(SoundBufferLockTest, LockGivesOneOrTwoRegions) {
  const LockCase& c = GetParam();
  auto buffer = MakeBuffer(kRingBytes);
  ASSERT_NE(buffer, nullptr);
  void* region1 = nullptr;
  void* region2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  ASSERT_EQ(buffer->Lock(c.offset, c.bytes, &region1, &bytes1, &region2, &bytes2), c.ok);
  // A refused lock has no regions to check or unlock; first and second are not looked at in those
  // cases.
  if (!c.ok) return;
  EXPECT_EQ(bytes1, c.first);
  EXPECT_EQ(bytes2, c.second);
  EXPECT_EQ(region2 != nullptr, c.second > 0);
  if (region2) {
    // The first region ends where the ring ends, so one ring length back from there is the ring's
    // start, where the second must begin. For offset 4088 and 8 bytes: 4088 + 8 - 4096 = 0.
    EXPECT_EQ(static_cast<uint8_t*>(region1) + bytes1 - kRingBytes, region2);
  }
  EXPECT_TRUE(buffer->Unlock(region1, bytes1, region2, bytes2));
}

// Valid offsets run from 0 to 4095, and a length from 1 byte up to the whole ring. In the wrapping
// case 24 bytes from 4088 split into 8 up to the end and 16 from the start.
INSTANTIATE_TEST_SUITE_P(
    Spans, SoundBufferLockTest,
    ::testing::Values(LockCase{"WholeRing", 0, kRingBytes, true, kRingBytes, 0},
                      LockCase{"Inside", 100, 200, true, 200, 0},
                      LockCase{"UpToTheEnd", kRingBytes - 8, 8, true, 8, 0},
                      LockCase{"WrapsPastTheEnd", kRingBytes - 8, 24, true, 8, 16},
                      LockCase{"OffsetOutside", kRingBytes, 4, false, 0, 0},
                      LockCase{"LongerThanTheRing", 0, kRingBytes + 2, false, 0, 0},
                      LockCase{"Empty", 0, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundBufferTest, BadDescriptionsMakeNoBuffer) {
  EXPECT_EQ(MakeBuffer(0), nullptr);
  EXPECT_EQ(MakeBuffer(kRingBytes + 2, 2), nullptr);  // not whole stereo frames
  EXPECT_EQ(MakeBuffer(kRingBytes, 0), nullptr);
}

// Polls until the condition holds or two seconds pass.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The condition is tested before the clock, so it is tried at least once, and a wait can overrun
  // the limit by about one sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    SleepMs(5);
  }
  return true;
}

TEST_F(SoundBufferTest, OneShotPlayStopsAtTheEndLoopingWraps) {
  auto buffer = MakeBuffer(kRingBytes);  // ~93 ms of mono sound
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetStatus(), 0u);
  ASSERT_TRUE(buffer->Play(0));
  EXPECT_TRUE(buffer->GetStatus() & kStatusPlaying);
  EXPECT_TRUE(WaitFor([&] { return buffer->GetStatus() == 0; }));

  ASSERT_TRUE(buffer->Play(kPlayLooping));
  EXPECT_EQ(buffer->GetStatus(), kStatusPlaying | kStatusLooping);
  SleepMs(300);  // three laps
  EXPECT_EQ(buffer->GetStatus(), kStatusPlaying | kStatusLooping);
  // Both start at a value outside the ring, so a call that left them unwritten would fail the
  // checks below.
  uint32_t play = kRingBytes, write = kRingBytes;
  ASSERT_TRUE(buffer->GetCurrentPosition(&play, &write));
  EXPECT_LT(play, kRingBytes);
  EXPECT_LT(write, kRingBytes);
  ASSERT_TRUE(buffer->Stop());
  EXPECT_EQ(buffer->GetStatus(), 0u);
  // A mono frame is 2 bytes, so byte 7 lies in frame 3, which starts at byte 6.
  EXPECT_TRUE(buffer->SetCurrentPosition(7));  // rounded down to a whole frame
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 6u);
  EXPECT_FALSE(buffer->SetCurrentPosition(kRingBytes));
}

struct VolumeCase {
  const char* name;
  int32_t volume;
  int16_t heard;  // what a full-level sample of 10000 comes out as
};

class SoundBufferVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

// Plays a ring of constant samples through the disk driver and reads back the level.
TEST_P(SoundBufferVolumeTest, VolumeScalesTheOutput) {
  const VolumeCase& c = GetParam();
  TempFolder dir;
  const std::string disk = dir / "out.raw";
  {
    TScopedAudioDriver driver("disk", disk);
    auto output = TSoundOutput::Open();
    ASSERT_NE(output, nullptr);
    TBufferDescription description;
    description.BufferBytes = kRingBytes;
    description.Format = PcmFormat(1, 22050);
    auto buffer = output->CreateSoundBuffer(description);
    ASSERT_NE(buffer, nullptr);
    void* region = nullptr;
    uint32_t bytes = 0;
    // A lock of the whole ring from offset 0 cannot wrap, so no second region is asked for.
    ASSERT_TRUE(buffer->Lock(0, kRingBytes, &region, &bytes, nullptr, nullptr));
    auto* samples = static_cast<int16_t*>(region);
    for (uint32_t i = 0; i < bytes / 2; ++i) samples[i] = 10000;
    buffer->Unlock(region, bytes, nullptr, 0);
    ASSERT_TRUE(buffer->SetVolume(c.volume));
    EXPECT_EQ(buffer->GetVolume(), c.volume);
    buffer->Play(0);
    // The one-shot must have run out before the block closes the output, or the file could miss
    // the samples.
    ASSERT_TRUE(WaitFor([&] { return buffer->GetStatus() == 0; }));
  }
  const TBytes out = ReadFile(disk);
  int16_t loudest = 0;
  // The bound i + 1 keeps the two-byte read inside the file, also when it is empty or has an odd
  // length.
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, &out[i], 2);
    loudest = std::max(loudest, sample);
  }
  EXPECT_EQ(loudest, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundBufferVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 0, 10000},
                                           VolumeCase{"Minus6dB", -602, 5000},
                                           VolumeCase{"Minus20dB", -2000, 1000},
                                           VolumeCase{"Silence", -10000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills a buffer with one constant sample value.
void FillConstant(TSoundBuffer& buffer, int16_t value) {
  void* region = nullptr;
  uint32_t bytes = 0;
  // ASSERT_TRUE needs a void function, and a failure leaves only this one; the caller goes on.
  ASSERT_TRUE(buffer.Lock(0, buffer.Size(), &region, &bytes, nullptr, nullptr));
  auto* samples = static_cast<int16_t*>(region);
  for (uint32_t i = 0; i < bytes / 2; ++i) samples[i] = value;
  buffer.Unlock(region, bytes, nullptr, 0);
}

// The device runs in the first buffer's format; a buffer in another format is
// converted, and the two are summed.
TEST(SoundMixerTest, BuffersOfDifferentFormatsAreSummed) {
  TempFolder dir;
  const std::string disk = dir / "out.raw";
  {
    TScopedAudioDriver driver("disk", disk);
    auto output = TSoundOutput::Open();
    ASSERT_NE(output, nullptr);
    TBufferDescription mono{0, kRingBytes, PcmFormat(1, 22050)};
    // Four times the bytes at twice the rate and twice the channels lasts as long as the mono
    // ring, about 93 ms.
    TBufferDescription stereo{0, 4 * kRingBytes, PcmFormat(2, 44100)};
    // The mono buffer has to be created first, as it sets the format the file is read in.
    auto first = output->CreateSoundBuffer(mono);
    auto second = output->CreateSoundBuffer(stereo);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    FillConstant(*first, 1000);
    FillConstant(*second, 2000);
    // Both loop so that they sound together for most of the sleep, whatever their start times.
    first->Play(kPlayLooping);
    second->Play(kPlayLooping);
    SleepMs(300);
  }
  const TBytes out = ReadFile(disk);
  constexpr int kConversionError = 5;  // the converted buffer goes through floats
  size_t summed = 0;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, &out[i], 2);
    // Either buffer alone gives about 1000 or 2000, so only samples where both were heard count.
    if (std::abs(sample - 3000) <= kConversionError) ++summed;
  }
  EXPECT_GT(summed, 22050 / 10u) << "less than 0.1 s of the sum came out";
}

TEST_F(SoundBufferTest, VolumeOutsideTheRangeIsRefused) {
  auto buffer = MakeBuffer(kRingBytes);
  ASSERT_NE(buffer, nullptr);
  // The two values lie one step outside either end of -10000 to 0, and a refusal keeps the old
  // volume.
  EXPECT_FALSE(buffer->SetVolume(1));
  EXPECT_FALSE(buffer->SetVolume(-10001));
  EXPECT_EQ(buffer->GetVolume(), 0);
}

}  // namespace
