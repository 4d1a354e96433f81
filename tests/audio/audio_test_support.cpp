/*
 * Generates short tones with the sox and oggenc command-line tools, decodes sound files to 16-bit
 * PCM through libvorbisfile and libsndfile, and searches byte buffers for sound, silence or a
 * known passage. Start changes SDL's driver settings in the process environment before creating
 * the sound device, and Stop restores them last. A command that fails or a file that a decoder
 * cannot open throws std::runtime_error.
 */
#include "audio_test_support.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "audio/ogg_player.h"
#include "audio/sound_device.h"

namespace {

void Run(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status != 0) throw std::runtime_error("command failed: " + command);
}

// A separate flag tells a variable that was unset from one set to an empty string. The text is
// copied because a later setenv may invalidate getenv's pointer.
void Remember(const char* name, std::string* value, bool* had) {
  const char* current = std::getenv(name);
  *had = current != nullptr;
  if (current) *value = current;
}

void Put(const char* name, const std::string& value, bool keep) {
  if (keep)
    setenv(name, value.c_str(), 1);
  else
    unsetenv(name);
}

// One sine per channel, a fifth apart, so channel mix-ups show.
std::string ToneArgs(int channels, int rate) {
  std::ostringstream args;
  args << "-r " << rate << " -c " << channels << " -b 16 ";
  return args.str();
}

std::string SynthArgs(int channels, double seconds, bool noisy) {
  std::ostringstream args;
  args << " synth " << seconds;
  // Two channels give sines of 440 and 660 Hz.
  for (int c = 0; c < channels; ++c) args << " sine " << 440 + 220 * c;
  if (noisy) args << " synth pinknoise amod 0.5";
  args << " vol 0.5";
  return args.str();
}

}  // namespace

TScopedAudioDriver::TScopedAudioDriver(const std::string& driver, const std::string& diskFile) {
  Remember("SDL_AUDIODRIVER", &oldDriver_, &hadDriver_);
  Remember("SDL_DISKAUDIOFILE", &oldDiskFile_, &hadDiskFile_);
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  // Without a disk file, a value already in the environment stays in force.
  if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
}

TScopedAudioDriver::~TScopedAudioDriver() {
  Put("SDL_AUDIODRIVER", oldDriver_, hadDriver_);
  Put("SDL_DISKAUDIOFILE", oldDiskFile_, hadDiskFile_);
}

void MakeWav(const std::string& path, int channels, int rate, double seconds, bool noisy) {
  // sox takes the format options before the output path and the effects after it.
  Run("sox -q -n " + ToneArgs(channels, rate) + "'" + path + "'" +
      SynthArgs(channels, seconds, noisy));
}

void MakeOgg(const std::string& path, int channels, int rate, double seconds, bool noisy) {
  const std::string wav = path + ".source.wav";
  MakeWav(wav, channels, rate, seconds, noisy);
  const std::string quality = noisy ? "6" : "2";
  Run("oggenc -Q -q " + quality + " -o '" + path + "' '" + wav + "'");
  std::filesystem::remove(wav);
}

TBytes DecodeOgg(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("not Ogg: " + path);
  TBytes pcm;
  char chunk[4096];
  for (;;) {
    const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, nullptr);
    if (got == 0) break;
    // A negative result reports a gap or damaged data; it adds no bytes and reading goes on.
    if (got > 0) pcm.insert(pcm.end(), chunk, chunk + got);
  }
  ov_clear(&file);
  return pcm;
}

TBytes DecodeWithSndfile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("sndfile cannot read " + path);
  // Two bytes per sample: 100 stereo frames need 400 bytes. The read below counts frames, not
  // samples.
  TBytes pcm(static_cast<size_t>(info.frames * info.channels) * 2);
  sf_readf_short(file, reinterpret_cast<short*>(pcm.data()), info.frames);
  sf_close(file);
  return pcm;
}

size_t FirstSoundAt(const TBytes& bytes, size_t blockAlign) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Rounds down to the start of the frame: with blockAlign 4, a first non-zero byte at 10 gives
    // 8.
    if (bytes[i] != 0) return i - i % blockAlign;
  }
  return bytes.size();
}

size_t FindWhole(const TBytes& bytes, const TBytes& part, size_t from, size_t blockAlign) {
  if (part.empty()) return from;
  // Stepping by whole frames skips matches that straddle channels or samples. A start of 10 with
  // blockAlign 4 is rounded down to 8.
  for (size_t at = from - from % blockAlign; at + part.size() <= bytes.size(); at += blockAlign) {
    if (std::equal(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
      return at;
    }
  }
  return std::string::npos;
}

bool AllSilent(const TBytes& bytes, size_t from, size_t to) {
  for (size_t i = from; i < to && i < bytes.size(); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void TStartedAudio::Start(const std::string& driver, const std::string& diskFile) {
  driver_ = std::make_unique<TScopedAudioDriver>(driver, diskFile);
  device_ = std::make_unique<TDXSound>();
  device_->Init(0);
  BindOggDecoder();
  OggReady();
}

void TStartedAudio::Stop() {
  // driver_ marks a started state, so the destructor's call after an explicit Stop does nothing.
  if (!driver_) return;
  device_.reset();
  UnbindOggDecoder();
  driver_.reset();
}
