// Shared pieces of the audio tests: short generated sound files, reference
// decodes, and SDL's dummy/disk output drivers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

using TBytes = std::vector<uint8_t>;

// Sets SDL_AUDIODRIVER (and SDL_DISKAUDIOFILE when given) for one scope.
class TScopedAudioDriver {
 public:
  TScopedAudioDriver(const std::string& driver, const std::string& diskFile = "");
  ~TScopedAudioDriver();
  TScopedAudioDriver(const TScopedAudioDriver&) = delete;
  TScopedAudioDriver& operator=(const TScopedAudioDriver&) = delete;

 private:
  std::string oldDriver_, oldDiskFile_;
  bool hadDriver_, hadDiskFile_;
};

// The audio side of start-up for one test: a driver, the sound device opened on
// it, the decoder bound and latched. The end of the scope undoes all of it.
class TStartedAudio {
 public:
  TStartedAudio() = default;
  ~TStartedAudio() { Stop(); }
  TStartedAudio(const TStartedAudio&) = delete;
  TStartedAudio& operator=(const TStartedAudio&) = delete;
  void Start(const std::string& driver, const std::string& diskFile = "");
  void Stop();
  // The sound device start-up made (one without an output on a driver that does
  // not open); nullptr before Start and after Stop.
  const TDXSound* Device() const { return device_.get(); }

 private:
  std::unique_ptr<TScopedAudioDriver> driver_;
  std::unique_ptr<TDXSound> device_;
};

// A tone (a different pitch per channel) written by sox as 16-bit WAV.
void MakeWav(const std::string& path, int channels, int rate, double seconds, bool noisy = false);
// The same tone encoded by oggenc; `noisy` adds noise and raises the quality so
// the file spans several Ogg pages.
void MakeOgg(const std::string& path, int channels, int rate, double seconds, bool noisy = false);

// libvorbisfile's own decode: 16-bit little-endian signed interleaved PCM.
TBytes DecodeOgg(const std::string& path);
// libsndfile's decode of any file it reads, as 16-bit PCM.
TBytes DecodeWithSndfile(const std::string& path);

// Index of the first frame holding a non-zero byte, or bytes.size() when silent.
size_t FirstSoundAt(const TBytes& bytes, size_t blockAlign);
// Frame-aligned position at or after `from` where `part` occurs whole, or npos.
size_t FindWhole(const TBytes& bytes, const TBytes& part, size_t from, size_t blockAlign);
bool AllSilent(const TBytes& bytes, size_t from, size_t to);

void SleepMs(int ms);
