/*
 * Other threads set play state, position and volume and write the ring between Lock and Unlock, of
 * which only Unlock takes the device lock. SDL's audio thread comes in through MixInto, which
 * draws bytes with TakeFromRing, converts them if needed and adds them to the mixer's sums; this
 * is what moves the cursor and ends a one-shot buffer. TSoundOutput checks a description and
 * attaches the new buffer to the shared mixer.
 */
#include "audio/sound_buffer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sound_mixer.h"

namespace {

constexpr uint8_t kSilentByte = 0;  // signed 16-bit silence
constexpr uint16_t kMaxChannels = 8;

// The ring must hold whole frames, or wrapping would shift the channels: 65536 bytes pass for
// stereo (4-byte frames) but fail for six channels (12-byte frames, remainder 4).
bool ValidDescription(const TBufferDescription& d) {
  const TWaveFormat& f = d.Format;
  return f.FormatTag == 1 && f.BitsPerSample == 16 && f.Channels >= 1 &&
         f.Channels <= kMaxChannels && f.SamplesPerSec > 0 && f.BlockAlign == 2 * f.Channels &&
         d.BufferBytes > 0 && d.BufferBytes % f.BlockAlign == 0;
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

// Amplitude changes tenfold per 20 dB, hence 2000: a volume of -2000 gives 0.1, -600 about 0.5.
// Volume 0 gives exactly 1.0, which lets TakeFromRing copy without scaling.
float GainOfVolume(int32_t volume) {
  if (volume <= kVolumeMin) return 0.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// --- TSoundBuffer ---

TSoundBuffer::TSoundBuffer(const TBufferDescription& description,
                           std::shared_ptr<TSoundMixer> mixer)
    : format_(description.Format),
      ring_(description.BufferBytes, kSilentByte),
      mixer_(std::move(mixer)) {}

// Detach has to finish before the members are freed, since the callback may be reading ring_ and
// scratch_ until then.
TSoundBuffer::~TSoundBuffer() { mixer_->Detach(this); }

// With the cursor at 65000 in a 65536-byte ring, a request for 4096 copies 536 bytes, then 3560
// from the start if looping. A one-shot buffer returns just the 536, with playing_ cleared and the
// cursor at 0 for the next Play.
uint32_t TSoundBuffer::TakeFromRing(uint8_t* out, uint32_t bytes) {
  uint32_t taken = 0;
  while (taken < bytes && playing_) {
    const uint32_t chunk = std::min(bytes - taken, Size() - playCursor_);
    const uint8_t* from = ring_.data() + playCursor_;
    if (gain_ == 1.0f) {
      std::memcpy(out + taken, from, chunk);
    } else {
      for (uint32_t i = 0; i + 1 < chunk; i += 2) {
        Uint16 raw;
        std::memcpy(&raw, from + i, 2);
        const auto sample = static_cast<int16_t>(SDL_SwapLE16(raw));
        // The gain is at most 1, so the rounded product still fits in 16 bits.
        raw = SDL_SwapLE16(static_cast<Uint16>(static_cast<int16_t>(std::lrint(sample * gain_))));
        std::memcpy(out + taken + i, &raw, 2);
      }
    }
    taken += chunk;
    playCursor_ += chunk;
    if (playCursor_ == Size()) {
      playCursor_ = 0;
      if (!looping_) playing_ = false;  // a one-shot buffer stops at its end
    }
  }
  return taken;
}

void TSoundBuffer::MixInto(int32_t* sum, uint32_t deviceBytes) {
  uint32_t got = 0;
  if (!converter_) {
    if (!playing_) return;
    got = TakeFromRing(scratch_.data(), deviceBytes);
  } else {
    // Whole frames of our own format go in; device frames come out.
    const auto take = static_cast<uint32_t>(scratch_.size() - scratch_.size() % format_.BlockAlign);
    // Conversion changes the byte count, so the ring is read until the stream holds enough output.
    // A stopped buffer does not return early here: the tail of a one-shot sound may still be
    // waiting in the converter.
    while (playing_ && SDL_AudioStreamAvailable(converter_) < static_cast<int>(deviceBytes)) {
      SDL_AudioStreamPut(converter_, scratch_.data(),
                         static_cast<int>(TakeFromRing(scratch_.data(), take)));
      // Without the flush, SDL would hold back the last samples it keeps for resampling.
      if (!playing_) SDL_AudioStreamFlush(converter_);
    }
    const int out = SDL_AudioStreamGet(converter_, scratch_.data(), static_cast<int>(deviceBytes));
    got = out > 0 ? static_cast<uint32_t>(out) : 0;
  }
  for (uint32_t i = 0; i < got / 2; ++i) {
    Uint16 raw;
    std::memcpy(&raw, scratch_.data() + 2 * i, 2);
    sum[i] += static_cast<int16_t>(SDL_SwapLE16(raw));
  }
}

bool TSoundBuffer::Play(uint32_t flags) {
  TDeviceLock lock(mixer_->Device());
  playing_ = true;
  looping_ = (flags & kPlayLooping) != 0;
  return true;
}

bool TSoundBuffer::Stop() {
  TDeviceLock lock(mixer_->Device());
  playing_ = false;
  // Converted sound not yet heard is dropped, or the next Play would begin with it.
  if (converter_) SDL_AudioStreamClear(converter_);
  return true;
}

uint32_t TSoundBuffer::GetStatus() const {
  // Loss hides the play bits but leaves playing_ set, so a playing buffer carries on after
  // Restore.
  if (mixer_->Lost()) return kStatusBufferLost;
  TDeviceLock lock(mixer_->Device());
  uint32_t status = 0;
  if (playing_) status |= kStatusPlaying | (looping_ ? kStatusLooping : 0);
  return status;
}

bool TSoundBuffer::Restore() { return !mixer_->Lost() || mixer_->Reopen(); }

bool TSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  TDeviceLock lock(mixer_->Device());
  if (play) *play = playCursor_;
  if (write) *write = (playCursor_ + mixer_->CallbackBytes()) % Size();
  return true;
}

bool TSoundBuffer::SetCurrentPosition(uint32_t position) {
  if (position >= Size()) return false;
  TDeviceLock lock(mixer_->Device());
  // Rounding down to a frame start keeps the channels in step: in stereo, 1003 becomes 1000.
  playCursor_ = position - position % format_.BlockAlign;
  return true;
}

bool TSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                        void** region2, uint32_t* bytes2) {
  if (offset >= Size() || bytes == 0 || bytes > Size() || !region1 || !bytes1) return false;
  // Locking 10000 bytes at offset 60000 of a 65536-byte ring gives 5536 bytes at the end and 4464
  // at the start.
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
  TDeviceLock lock(mixer_->Device());
  return true;
}

bool TSoundBuffer::SetVolume(int32_t volume) {
  if (volume < kVolumeMin || volume > kVolumeMax) return false;
  TDeviceLock lock(mixer_->Device());
  volume_ = volume;
  gain_ = GainOfVolume(volume);
  return true;
}

int32_t TSoundBuffer::GetVolume() const {
  TDeviceLock lock(mixer_->Device());
  return volume_;
}

// --- TSoundOutput ---

std::unique_ptr<TSoundOutput> TSoundOutput::Open() {
  std::shared_ptr<TSoundMixer> mixer = TSoundMixer::Create();
  if (!mixer) return nullptr;
  return std::unique_ptr<TSoundOutput>(new TSoundOutput(std::move(mixer)));
}

bool TSoundOutput::ProbeDefaultOutput(TWaveFormat* format) const {
  // Some drivers allow one open device only: an open one answers for itself.
  if (mixer_->DeviceFormat(format)) return true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 2;
  wanted.samples = 1024;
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
  std::unique_ptr<TSoundBuffer> buffer(new TSoundBuffer(description, mixer_));
  if (!mixer_->Attach(buffer.get())) return nullptr;
  return buffer;
}
