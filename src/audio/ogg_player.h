// Streams one Ogg Vorbis file: decoded by libvorbisfile through our callbacks
// straight into a looping 65536-byte sound buffer in the file's own format, which a
// streaming thread refills every 100 ms with exactly the span played since its
// last visit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "audio/file_stream.h"
#include "audio/ogg_binding.h"
#include "audio/sound_buffer.h"

class TDXSound;

constexpr uint32_t kStreamBufferBytes = 65536;
constexpr std::chrono::milliseconds kRefillPeriod{100};
// A run of this many decoding errors in a row is taken as the end of the file.
constexpr int kMaxDecodeErrorsInRow = 32;
// Name of the streaming thread (as shown by ps and debuggers).
constexpr const char* kStreamThreadName = "tv-ogg-stream";

// The buffer volume for a percentage (clamped to 0..100), in hundredths of a dB:
// each halving lowers the level by 10 dB; 0 is silence.
int32_t VolumeOfPercent(int32_t percent);

class TOGG {
 public:
  // Takes ownership of the stream in every case; streams into sound's output,
  // which must outlive the player. Any failure (decoder not ready, file not
  // open, not Ogg Vorbis, no sound device or no output) gives an inactive
  // player, silently; every operation of an inactive player does nothing.
  TOGG(std::unique_ptr<TStream> stream, const TDXSound* sound);
  ~TOGG();
  TOGG(const TOGG&) = delete;
  TOGG& operator=(const TOGG&) = delete;

  // Starts from the beginning when the player was stopped (or is playing).
  void Play(bool loop);
  // Waits for the streaming thread to finish its visit, then stops the buffer.
  void Stop();
  // True while the buffer plays, silence after the end of a non-looping file included.
  bool IsPlaying() const;
  void SetVolume(int32_t percent);

  bool Active() const { return active_; }
  // The streaming buffer, for inspection; nullptr when inactive.
  const TSoundBuffer* Buffer() const { return buffer_.get(); }

 private:
  void StreamLoop();
  void Refill();
  // Decodes into a region; past the end: rewinds when looping, else silence.
  void Decode(uint8_t* region, uint32_t length);

  const TOggDecoder* decoder_ = nullptr;
  bool active_ = false;
  bool looping_ = false;  // changed only while no streaming thread runs
  bool stopped_ = false;
  std::unique_ptr<TStream> stream_;
  std::unique_ptr<OggVorbis_File> vorbisFile_;
  std::unique_ptr<TSoundBuffer> buffer_;
  std::thread streamThread_;
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopRequested_ = false;  // under stopMutex_
  // Used by whichever thread streams (the window's thread only while none runs):
  uint32_t writePos_ = 0;   // where the next refill starts
  bool fileEnded_ = false;  // the decoder has nothing more; only silence follows
};
