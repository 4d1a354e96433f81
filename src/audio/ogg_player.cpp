#include "audio/ogg_player.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sound_device.h"

namespace {

constexpr int kLittleEndian = 0;
constexpr int kWordBytes = 2;
constexpr int kSigned = 1;

}  // namespace

int32_t VolumeOfPercent(int32_t percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == 0) return kVolumeMin;
  return static_cast<int32_t>(std::trunc(3322.0 * std::log(percent / 100.0) / std::log(10.0)));
}

TOGG::TOGG(std::unique_ptr<TStream> stream, const TDXSound* sound)
    : decoder_(LatchedOggDecoder()),
      stream_(std::move(stream)),
      vorbisFile_(std::make_unique<OggVorbis_File>()) {
  const TSoundOutput* device = sound ? sound->Device() : nullptr;
  bool decoderOpen = false;
  if (decoder_ && stream_ && stream_->IsOpen()) {
    decoderOpen =
        decoder_->OpenCallbacks(&stream_, vorbisFile_.get(), nullptr, 0, decoder_->Callbacks) >= 0;
  }
  if (decoderOpen && device && vorbisFile_->vi && vorbisFile_->vi->channels > 0 &&
      vorbisFile_->vi->rate > 0) {
    TBufferDescription description;
    description.Flags = kBufferGetCurrentPosition2 | kBufferCtrlVolume | kBufferCtrlFrequency;
    description.Format = PcmFormat(static_cast<uint16_t>(vorbisFile_->vi->channels),
                                   static_cast<uint32_t>(vorbisFile_->vi->rate));
    // Whole frames only, so every refill span holds whole frames for ov_read.
    description.BufferBytes =
        kStreamBufferBytes - kStreamBufferBytes % description.Format.BlockAlign;
    buffer_ = device->CreateSoundBuffer(description);
  }
  if (buffer_) {
    active_ = true;
    SetVolume(100);
    return;
  }
  if (decoderOpen) decoder_->Clear(vorbisFile_.get());
  stream_.reset();
  vorbisFile_.reset();
}

TOGG::~TOGG() {
  if (!active_) return;
  Stop();
  buffer_.reset();
  // The decoder goes before the stream it reads from.
  decoder_->Clear(vorbisFile_.get());
  vorbisFile_.reset();
  stream_.reset();
}

void TOGG::SetVolume(int32_t percent) {
  if (!active_) return;
  buffer_->SetVolume(VolumeOfPercent(percent));
}

bool TOGG::IsPlaying() const {
  if (!active_ || !buffer_) return false;
  return (buffer_->GetStatus() & kStatusPlaying) != 0;
}

void TOGG::Play(bool loop) {
  if (!active_) return;
  // A streaming thread that still runs (the buffer may have been stopped under it)
  // must end before the decoder is touched here.
  if (streamThread_.joinable() || IsPlaying()) Stop();
  if (stopped_) {
    stopped_ = false;
    decoder_->PcmSeek(vorbisFile_.get(), 0);
    fileEnded_ = false;
  }
  looping_ = loop;

  void* region = nullptr;
  uint32_t length = 0;
  if (buffer_->Lock(0, buffer_->Size(), &region, &length, nullptr, nullptr)) {
    Decode(static_cast<uint8_t*>(region), length);
    buffer_->Unlock(region, length, nullptr, 0);
  }
  writePos_ = 0;
  buffer_->SetCurrentPosition(0);

  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopRequested_ = false;
  }
  // Started here rather than by the thread, so IsPlaying holds as soon as Play returns.
  buffer_->Play(kPlayLooping);
  streamThread_ = std::thread(&TOGG::StreamLoop, this);
}

void TOGG::Stop() {
  if (!active_) return;
  if (streamThread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(stopMutex_);
      stopRequested_ = true;
    }
    stopSignal_.notify_all();
    streamThread_.join();  // a refill in progress is finished, never cut off
  }
  buffer_->Stop();
  buffer_->SetCurrentPosition(0);
  stopped_ = true;
}

void TOGG::StreamLoop() {
  pthread_setname_np(pthread_self(), kStreamThreadName);
  try {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // A lost buffer keeps the thread going so the next visit can restore it.
    while (buffer_ && (buffer_->GetStatus() & (kStatusPlaying | kStatusBufferLost)) &&
           !stopRequested_) {
      lock.unlock();
      Refill();
      lock.lock();
      stopSignal_.wait_for(lock, kRefillPeriod, [this] { return stopRequested_; });
    }
  } catch (...) {
    // Ends the thread silently; the buffer keeps its state.
  }
}

void TOGG::Refill() {
  if (buffer_->GetStatus() & kStatusBufferLost) {
    buffer_->Restore();
    return;
  }
  uint32_t play = 0;
  buffer_->GetCurrentPosition(&play, nullptr);
  if (play == writePos_) return;
  const uint32_t span = writePos_ < play ? play - writePos_ : buffer_->Size() - writePos_ + play;

  void* region1 = nullptr;
  void* region2 = nullptr;
  uint32_t length1 = 0;
  uint32_t length2 = 0;
  if (!buffer_->Lock(writePos_, span, &region1, &length1, &region2, &length2)) return;
  writePos_ = play;
  if (length1 > 0) Decode(static_cast<uint8_t*>(region1), length1);
  if (region2 && length2 > 0) Decode(static_cast<uint8_t*>(region2), length2);
  buffer_->Unlock(region1, length1, region2, length2);
}

void TOGG::Decode(uint8_t* region, uint32_t length) {
  uint32_t filled = 0;
  int errorsInRow = 0;
  // Guards against a file that yields nothing even right after a rewind.
  bool decodedSinceRewind = true;
  while (filled < length && !fileEnded_) {
    const long got = decoder_->Read(vorbisFile_.get(), reinterpret_cast<char*>(region + filled),
                                    static_cast<int>(length - filled), kLittleEndian, kWordBytes,
                                    kSigned, nullptr);
    if (got > 0) {
      filled += static_cast<uint32_t>(got);
      errorsInRow = 0;
      decodedSinceRewind = true;
      continue;
    }
    // A hole or a damaged packet: skip it, never moving backwards.
    if (got < 0 && ++errorsInRow < kMaxDecodeErrorsInRow) continue;
    // The end of the file (or a run of errors taken as its end). Looping goes on
    // from the beginning in the same region, so the loop point is seamless.
    if (looping_ && decodedSinceRewind && decoder_->PcmSeek(vorbisFile_.get(), 0) == 0) {
      decodedSinceRewind = false;
      errorsInRow = 0;
      continue;
    }
    fileEnded_ = true;
  }
  std::memset(region + filled, 0, length - filled);  // silence after the end
}
