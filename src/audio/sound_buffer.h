// Our DirectSound-like buffer layer on SDL2 audio. Each secondary buffer is a ring
// of 16-bit PCM bytes in its own format with a play cursor that SDL's audio
// callback advances; each buffer has its own SDL output device opened in exactly
// that format, so what the ring holds is what the device plays (SDL converts when
// the hardware differs). Cursor, play state and volume are shared with the callback
// and touched only under the device lock; Unlock takes the lock too, so bytes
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
  TSoundBuffer(const TBufferDescription& description);
  bool OpenOutput();
  void CloseOutput();
  static void AudioCallback(void* self, Uint8* stream, int length);
  void Mix(uint8_t* out, uint32_t length);  // runs under the device lock

  TWaveFormat format_;
  std::vector<uint8_t> ring_;
  SDL_AudioDeviceID output_ = 0;
  uint32_t callbackBytes_ = 0;  // bytes SDL asks for per callback
  // Shared with the callback, under the device lock:
  bool playing_ = false;
  bool looping_ = false;
  uint32_t playCursor_ = 0;
  int32_t volume_ = kVolumeMax;
  float gain_ = 1.0f;
};

// The device: creates buffers. Holds SDL's audio subsystem open while it lives;
// every buffer holds it too, so their lifetimes are independent.
class TSoundOutput {
 public:
  // nullptr when SDL has no usable audio driver.
  static std::unique_ptr<TSoundOutput> Open();
  ~TSoundOutput();
  TSoundOutput(const TSoundOutput&) = delete;
  TSoundOutput& operator=(const TSoundOutput&) = delete;

  // Format the default output device runs at; false when no output device opens.
  bool ProbeDefaultOutput(TWaveFormat* format) const;
  // nullptr on a bad description or when no output device opens for it.
  std::unique_ptr<TSoundBuffer> CreateSoundBuffer(const TBufferDescription& description) const;

 private:
  TSoundOutput() = default;
};

// Gain factor of a volume in hundredths of a decibel (0 for kVolumeMin).
float GainOfVolume(int32_t volume);
