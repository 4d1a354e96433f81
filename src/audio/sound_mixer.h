// The SDL device shared by the buffers of one output (private to the buffer layer).
#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/sound_buffer.h"

// Holds the device lock for one scope; SDL runs the callback under the same lock.
class TDeviceLock {
 public:
  explicit TDeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~TDeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  TDeviceLock(const TDeviceLock&) = delete;
  TDeviceLock& operator=(const TDeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

class TSoundMixer {
 public:
  // nullptr when SDL's audio subsystem cannot start (no usable driver).
  static std::shared_ptr<TSoundMixer> Create();
  ~TSoundMixer();
  TSoundMixer(const TSoundMixer&) = delete;
  TSoundMixer& operator=(const TSoundMixer&) = delete;

  // Adds a buffer to the mix, opening the device in its format when it is the
  // first; false when the device cannot be opened or the format not converted.
  bool Attach(TSoundBuffer* buffer);
  // Takes a buffer out of the mix; the last one out closes the device.
  void Detach(TSoundBuffer* buffer);
  // Closes and reopens the device in the same format (after it was lost).
  bool Reopen();
  bool Lost() const;

  SDL_AudioDeviceID Device() const { return device_; }
  // Format of the open device; false when none is open.
  bool DeviceFormat(TWaveFormat* format) const;
  uint32_t CallbackBytes() const { return spec_.size; }

 private:
  TSoundMixer() = default;
  bool OpenDevice(const TWaveFormat& format);
  void CloseDevice();
  static void AudioCallback(void* self, Uint8* stream, int length);
  void Mix(uint8_t* out, uint32_t length);  // runs under the device lock

  std::mutex openClose_;  // Attach, Detach and Reopen may come from two threads
  std::atomic<SDL_AudioDeviceID> device_{0};
  SDL_AudioSpec spec_{};
  std::vector<TSoundBuffer*> buffers_;  // changed under the device lock
  std::vector<int32_t> sum_;            // callback only: one device callback of samples
};
