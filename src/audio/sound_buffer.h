// Our DirectSound-like buffer layer on SDL2 audio. Each buffer is a ring of 16-bit
// PCM bytes in its own format with a play cursor. The buffers of one output share
// one SDL device (SDL's dummy and disk drivers allow only one open at a time): it
// opens with the first buffer, in that buffer's own format, so a single music
// buffer reaches the device byte for byte; a buffer in another format is converted
// by an SDL audio stream, and the playing buffers are summed. It closes with the
// last buffer. The SDL callback advances the cursors; cursor, play state and volume
// are touched only under the device lock, and Unlock takes the lock too, so bytes
// written through Lock are published to the callback before it can reach them.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <vector>

// PCM format of a buffer, in the field order of a wave header.
struct TWaveFormat {
  uint16_t FormatTag = 1;  // PCM
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;  // bytes per frame
  uint16_t BitsPerSample = 16;
};

// 16-bit PCM format with the block alignment and byte rate derived from it.
TWaveFormat PcmFormat(uint16_t channels, uint32_t samplesPerSec);

// Flags of a buffer description (accepted and kept; the layer behaves the same).
constexpr uint32_t kBufferCtrlFrequency = 0x20;
constexpr uint32_t kBufferCtrlVolume = 0x80;
constexpr uint32_t kBufferGetCurrentPosition2 = 0x10000;

struct TBufferDescription {
  uint32_t Flags = 0;
  uint32_t BufferBytes = 0;  // a non-zero multiple of the format's block alignment
  TWaveFormat Format;
};

// Play flags and status bits.
constexpr uint32_t kPlayLooping = 0x1;
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusBufferLost = 0x2;
constexpr uint32_t kStatusLooping = 0x4;

// Volume in hundredths of a decibel: 0 is full level, kVolumeMin is silence.
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kVolumeMin = -10000;

class TSoundMixer;

class TSoundBuffer {
 public:
  ~TSoundBuffer();
  TSoundBuffer(const TSoundBuffer&) = delete;
  TSoundBuffer& operator=(const TSoundBuffer&) = delete;

  // Starts playing from the current position; with kPlayLooping it wraps at the
  // end, otherwise it stops there.
  bool Play(uint32_t flags);
  bool Stop();
  uint32_t GetStatus() const;
  // Reopens the output after it was lost; the ring contents stay.
  bool Restore();
  // Play cursor and write cursor (the first byte safe to write), in bytes.
  bool GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  bool SetCurrentPosition(uint32_t position);
  // Gives the span [offset, offset + bytes) as one region, or two when it wraps
  // past the end of the ring. False for an offset or a length out of range.
  bool Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
            uint32_t* bytes2);
  bool Unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
  // kVolumeMin..kVolumeMax, applied as the gain 10^(volume / 2000); false outside.
  bool SetVolume(int32_t volume);
  int32_t GetVolume() const;

  const TWaveFormat& Format() const { return format_; }
  uint32_t Size() const { return static_cast<uint32_t>(ring_.size()); }

 private:
  friend class TSoundOutput;
  friend class TSoundMixer;
  TSoundBuffer(const TBufferDescription& description, std::shared_ptr<TSoundMixer> mixer);
  // The mixer's side, under the device lock:
  void MixInto(int32_t* sum, uint32_t deviceBytes);
  uint32_t TakeFromRing(uint8_t* out, uint32_t bytes);  // with gain, wrap and end

  TWaveFormat format_;
  std::vector<uint8_t> ring_;
  std::shared_ptr<TSoundMixer> mixer_;
  SDL_AudioStream* converter_ = nullptr;  // when the device runs another format
  std::vector<uint8_t> scratch_;          // callback only
  // Shared with the callback, under the device lock:
  bool playing_ = false;
  bool looping_ = false;
  uint32_t playCursor_ = 0;
  int32_t volume_ = kVolumeMax;
  float gain_ = 1.0f;
};

// The device: creates buffers. It and its buffers share the mixer, which holds
// SDL's audio subsystem open, so their lifetimes are independent.
class TSoundOutput {
 public:
  // nullptr when SDL has no usable audio driver.
  static std::unique_ptr<TSoundOutput> Open();
  TSoundOutput(const TSoundOutput&) = delete;
  TSoundOutput& operator=(const TSoundOutput&) = delete;

  // Format the default output device runs at; false when no output device opens.
  bool ProbeDefaultOutput(TWaveFormat* format) const;
  // nullptr on a bad description or when no output device opens for it.
  std::unique_ptr<TSoundBuffer> CreateSoundBuffer(const TBufferDescription& description) const;

 private:
  explicit TSoundOutput(std::shared_ptr<TSoundMixer> mixer) : mixer_(std::move(mixer)) {}
  std::shared_ptr<TSoundMixer> mixer_;
};

// Gain factor of a volume in hundredths of a decibel (0 for kVolumeMin).
float GainOfVolume(int32_t volume);
