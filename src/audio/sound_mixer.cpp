/*
 * One SDL device serves all attached buffers: SDL's audio thread enters at AudioCallback, and Mix
 * lets each buffer add its samples to 32-bit sums before clamping them to 16 bits. Attach and
 * Detach open and close the device as buffers come and go. They take openClose_ first and the
 * device lock second, and hold the latter just while the buffer list changes.
 */
#include "audio/sound_mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr Uint16 kCallbackFrames = 1024;  // ~23 ms at 44100 Hz

int16_t Clamp16(int32_t sample) {
  return static_cast<int16_t>(std::clamp<int32_t>(sample, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

}  // namespace

std::shared_ptr<TSoundMixer> TSoundMixer::Create() {
  // SDL would turn SIGINT/SIGTERM into quit events nobody reads, and the editor
  // could then not be stopped from outside; the window toolkit owns signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  return std::shared_ptr<TSoundMixer>(new TSoundMixer());
}

TSoundMixer::~TSoundMixer() {
  // The callback uses this object's members, so it has to be stopped before they are destroyed and
  // before SDL's audio is shut down.
  CloseDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSoundMixer::OpenDevice(const TWaveFormat& format) {
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(format.SamplesPerSec);
  wanted.format = AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(format.Channels);
  wanted.samples = kCallbackFrames;
  wanted.callback = &TSoundMixer::AudioCallback;
  wanted.userdata = this;
  // No allowed changes: SDL converts to whatever the hardware needs, so the
  // callback always works in the format asked for.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
  if (device == 0) return false;
  // The device opens paused, so sum_ is sized before the first callback can run: 1024 stereo
  // frames are 4096 bytes, or 2048 sums.
  sum_.assign(spec_.size / sizeof(int16_t), 0);
  device_ = device;
  SDL_PauseAudioDevice(device, 0);  // runs silence until a buffer plays
  return true;
}

void TSoundMixer::CloseDevice() {
  const SDL_AudioDeviceID device = device_.exchange(0);
  if (device != 0) SDL_CloseAudioDevice(device);  // waits for the callback to finish
}

bool TSoundMixer::DeviceFormat(TWaveFormat* format) const {
  if (device_ == 0) return false;
  if (format) *format = PcmFormat(spec_.channels, static_cast<uint32_t>(spec_.freq));
  return true;
}

bool TSoundMixer::Attach(TSoundBuffer* buffer) {
  std::lock_guard<std::mutex> guard(openClose_);
  if (device_ == 0 && !OpenDevice(buffer->format_)) return false;
  const TWaveFormat& own = buffer->format_;
  if (own.Channels != spec_.channels || static_cast<int>(own.SamplesPerSec) != spec_.freq) {
    buffer->converter_ = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(own.Channels),
                                            static_cast<int>(own.SamplesPerSec), spec_.format,
                                            spec_.channels, spec_.freq);
    if (!buffer->converter_) {
      if (buffers_.empty()) CloseDevice();
      return false;
    }
  }
  // Once the buffer is in the list the callback may use scratch_ and the converter, so both are
  // prepared first.
  buffer->scratch_.assign(spec_.size, 0);
  TDeviceLock lock(device_);
  buffers_.push_back(buffer);
  return true;
}

void TSoundMixer::Detach(TSoundBuffer* buffer) {
  std::lock_guard<std::mutex> guard(openClose_);
  {
    // After this block no callback can reach the buffer, so its converter can be freed without the
    // lock. The lock must also be released before CloseDevice, which waits for a callback that may
    // need it.
    TDeviceLock lock(device_);
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
  }
  if (buffer->converter_) {
    SDL_FreeAudioStream(buffer->converter_);
    buffer->converter_ = nullptr;
  }
  if (buffers_.empty()) CloseDevice();
}

bool TSoundMixer::Reopen() {
  std::lock_guard<std::mutex> guard(openClose_);
  // Keeping the old format keeps the attached buffers' converters and scratch sizes valid.
  const TWaveFormat format = PcmFormat(spec_.channels, static_cast<uint32_t>(spec_.freq));
  CloseDevice();
  return OpenDevice(format);
}

bool TSoundMixer::Lost() const {
  const SDL_AudioDeviceID device = device_;
  return device == 0 || SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
}

void TSoundMixer::AudioCallback(void* self, Uint8* stream, int length) {
  static_cast<TSoundMixer*>(self)->Mix(stream, static_cast<uint32_t>(length));
}

void TSoundMixer::Mix(uint8_t* out, uint32_t length) {
  while (length > 0) {
    // A request longer than sum_ is mixed in pieces, which also keeps each piece within the
    // buffers' scratch_.
    const uint32_t bytes = std::min<uint32_t>(length, sum_.size() * sizeof(int16_t));
    std::fill(sum_.begin(), sum_.end(), 0);
    for (TSoundBuffer* buffer : buffers_) buffer->MixInto(sum_.data(), bytes);
    for (uint32_t i = 0; i < bytes / 2; ++i) {
      // Clamping comes after all buffers are added: 30000 + 10000 becomes 32767, while 30000 +
      // 10000 - 10000 stays 30000.
      const auto raw = SDL_SwapLE16(static_cast<Uint16>(Clamp16(sum_[i])));
      std::memcpy(out + 2 * i, &raw, 2);
    }
    out += bytes;
    length -= bytes;
  }
}
