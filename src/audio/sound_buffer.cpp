#include "audio/sound_buffer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr Uint16 kCallbackFrames = 1024;  // ~23 ms at 44100 Hz
constexpr int kSilentByte = 0;            // signed 16-bit silence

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

bool ValidDescription(const TBufferDescription& d) {
  const TWaveFormat& f = d.Format;
  return f.FormatTag == 1 && f.BitsPerSample == 16 && f.Channels >= 1 && f.Channels <= 8 &&
         f.SamplesPerSec > 0 && f.BlockAlign == 2 * f.Channels && d.BufferBytes > 0 &&
         d.BufferBytes % f.BlockAlign == 0;
}

}  // namespace

TWaveFormat PcmFormat(uint16_t channels, uint32_t samplesPerSec) {
  TWaveFormat format;
  format.Channels = channels;
  format.SamplesPerSec = samplesPerSec;
  format.BlockAlign = static_cast<uint16_t>(2 * channels);
  format.AvgBytesPerSec = format.BlockAlign * samplesPerSec;
  return format;
}

float GainOfVolume(int32_t volume) {
  if (volume <= kVolumeMin) return 0.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// --- TSoundBuffer ---

TSoundBuffer::TSoundBuffer(const TBufferDescription& description)
    : format_(description.Format), ring_(description.BufferBytes, kSilentByte) {}

TSoundBuffer::~TSoundBuffer() {
  CloseOutput();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the hold CreateSoundBuffer took
}

bool TSoundBuffer::OpenOutput() {
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(format_.SamplesPerSec);
  wanted.format = AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(format_.Channels);
  wanted.samples = kCallbackFrames;
  wanted.callback = &TSoundBuffer::AudioCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the hardware needs, so the
  // callback always sees the ring's own format.
  output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output_ == 0) return false;
  callbackBytes_ = obtained.size;
  if (playing_) SDL_PauseAudioDevice(output_, 0);
  return true;
}

void TSoundBuffer::CloseOutput() {
  if (output_ != 0) {
    SDL_CloseAudioDevice(output_);  // waits for the callback to finish
    output_ = 0;
  }
}

void TSoundBuffer::AudioCallback(void* self, Uint8* stream, int length) {
  static_cast<TSoundBuffer*>(self)->Mix(stream, static_cast<uint32_t>(length));
}

void TSoundBuffer::Mix(uint8_t* out, uint32_t length) {
  const uint32_t size = Size();
  while (length > 0) {
    if (!playing_) {
      std::memset(out, kSilentByte, length);
      return;
    }
    const uint32_t chunk = std::min(length, size - playCursor_);
    const uint8_t* from = ring_.data() + playCursor_;
    if (gain_ == 1.0f) {
      std::memcpy(out, from, chunk);
    } else {
      for (uint32_t i = 0; i + 1 < chunk; i += 2) {
        Uint16 raw;
        std::memcpy(&raw, from + i, 2);
        const auto sample = static_cast<int16_t>(SDL_SwapLE16(raw));
        raw = SDL_SwapLE16(static_cast<Uint16>(static_cast<int16_t>(std::lrint(sample * gain_))));
        std::memcpy(out + i, &raw, 2);
      }
    }
    out += chunk;
    length -= chunk;
    playCursor_ += chunk;
    if (playCursor_ == size) {
      playCursor_ = 0;
      if (!looping_) playing_ = false;  // a one-shot buffer stops at its end
    }
  }
}

bool TSoundBuffer::Play(uint32_t flags) {
  if (output_ == 0) return false;
  {
    TDeviceLock lock(output_);
    playing_ = true;
    looping_ = (flags & kPlayLooping) != 0;
  }
  SDL_PauseAudioDevice(output_, 0);
  return true;
}

bool TSoundBuffer::Stop() {
  if (output_ != 0) SDL_PauseAudioDevice(output_, 1);
  TDeviceLock lock(output_);
  playing_ = false;
  return true;
}

uint32_t TSoundBuffer::GetStatus() const {
  if (output_ == 0 || SDL_GetAudioDeviceStatus(output_) == SDL_AUDIO_STOPPED) {
    return kStatusBufferLost;
  }
  TDeviceLock lock(output_);
  uint32_t status = 0;
  if (playing_) status |= kStatusPlaying | (looping_ ? kStatusLooping : 0);
  return status;
}

bool TSoundBuffer::Restore() {
  CloseOutput();
  return OpenOutput();
}

bool TSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  TDeviceLock lock(output_);
  if (play) *play = playCursor_;
  if (write) *write = (playCursor_ + callbackBytes_) % Size();
  return true;
}

bool TSoundBuffer::SetCurrentPosition(uint32_t position) {
  if (position >= Size()) return false;
  TDeviceLock lock(output_);
  playCursor_ = position - position % format_.BlockAlign;
  return true;
}

bool TSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                        void** region2, uint32_t* bytes2) {
  if (offset >= Size() || bytes == 0 || bytes > Size() || !region1 || !bytes1) return false;
  const uint32_t first = std::min(bytes, Size() - offset);
  *region1 = ring_.data() + offset;
  *bytes1 = first;
  if (region2) *region2 = first < bytes ? ring_.data() : nullptr;
  if (bytes2) *bytes2 = bytes - first;
  return true;
}

bool TSoundBuffer::Unlock(void* /*region1*/, uint32_t /*bytes1*/, void* /*region2*/,
                          uint32_t /*bytes2*/) {
  // Taking the device lock orders the bytes just written before the callback's
  // next read of them.
  TDeviceLock lock(output_);
  return true;
}

bool TSoundBuffer::SetVolume(int32_t volume) {
  if (volume < kVolumeMin || volume > kVolumeMax) return false;
  TDeviceLock lock(output_);
  volume_ = volume;
  gain_ = GainOfVolume(volume);
  return true;
}

int32_t TSoundBuffer::GetVolume() const {
  TDeviceLock lock(output_);
  return volume_;
}

// --- TSoundOutput ---

std::unique_ptr<TSoundOutput> TSoundOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  return std::unique_ptr<TSoundOutput>(new TSoundOutput());
}

TSoundOutput::~TSoundOutput() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

bool TSoundOutput::ProbeDefaultOutput(TWaveFormat* format) const {
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 2;
  wanted.samples = kCallbackFrames;
  SDL_AudioSpec obtained{};
  // Without a callback SDL would expect queued audio; the device is closed at once
  // and never unpaused, so nothing is played.
  const SDL_AudioDeviceID probe =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (probe == 0) return false;
  SDL_CloseAudioDevice(probe);
  if (format) *format = PcmFormat(obtained.channels, static_cast<uint32_t>(obtained.freq));
  return true;
}

std::unique_ptr<TSoundBuffer> TSoundOutput::CreateSoundBuffer(
    const TBufferDescription& description) const {
  if (!ValidDescription(description)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // From here the buffer owns the subsystem hold; its destructor gives it back.
  std::unique_ptr<TSoundBuffer> buffer(new TSoundBuffer(description));
  if (!buffer->OpenOutput()) return nullptr;
  return buffer;
}
