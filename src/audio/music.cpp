#include "audio/music.h"

#include <sndfile.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "audio/sound_device.h"

namespace {

constexpr size_t kExtensionLength = 3;
constexpr uint8_t kCaseOffset = 32;

uint16_t NextDeviceId(TMusic& music) {
  music.LastDeviceId =
      music.LastDeviceId == std::numeric_limits<uint16_t>::max() ? 1 : music.LastDeviceId + 1;
  return music.LastDeviceId;
}

bool IsCapital(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF); }

// The whole file as 16-bit PCM in a buffer of its own format; nullptr when
// libsndfile cannot open it or there is no sound device.
std::unique_ptr<TSoundBuffer> DecodeWholeFile(const TDXSound* sound, const std::string& fileName) {
  const TSoundOutput* device = sound ? sound->Device() : nullptr;
  if (!device) return nullptr;
  SF_INFO info{};
  SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
  if (!file) return nullptr;
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, &sf_close);
  if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) return nullptr;

  TBufferDescription description;
  description.Flags = kBufferGetCurrentPosition2 | kBufferCtrlVolume;
  description.Format =
      PcmFormat(static_cast<uint16_t>(info.channels), static_cast<uint32_t>(info.samplerate));
  // At least one frame, so an empty file still opens and plays (nothing) once.
  const sf_count_t frames = std::max<sf_count_t>(info.frames, 1);
  const sf_count_t maxFrames = std::numeric_limits<int32_t>::max() / description.Format.BlockAlign;
  if (frames > maxFrames) return nullptr;
  description.BufferBytes = static_cast<uint32_t>(frames) * description.Format.BlockAlign;
  std::unique_ptr<TSoundBuffer> buffer = device->CreateSoundBuffer(description);
  if (!buffer) return nullptr;

  void* region = nullptr;
  uint32_t length = 0;
  if (!buffer->Lock(0, buffer->Size(), &region, &length, nullptr, nullptr)) return nullptr;
  const sf_count_t got = sf_readf_short(file, static_cast<short*>(region), frames);
  const uint32_t decoded =
      static_cast<uint32_t>(std::max<sf_count_t>(got, 0)) * description.Format.BlockAlign;
  std::memset(static_cast<uint8_t*>(region) + decoded, 0, length - decoded);
  buffer->Unlock(region, length, nullptr, 0);
  return buffer;
}

// Decodes the file whole and plays it once (the loop flag has no effect on this
// path) in place of an open one-shot music. Nothing decodable: MusicDevice stays 0
// when none was open, and nothing is shown.
void PlayOnceReplacingOneShot(TMusic& music, const TDXSound* sound, const std::string& fileName) {
  std::unique_ptr<TSoundBuffer> buffer = DecodeWholeFile(sound, fileName);
  if (!buffer) return;
  music.OneShotMusic = std::move(buffer);
  music.MusicDevice = NextDeviceId(music);
  music.OneShotMusic->Play(0);
}

}  // namespace

std::string LowerCaseText(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    const auto code = static_cast<uint8_t>(c);
    if (IsCapital(code)) c = static_cast<char>(code + kCaseOffset);
  }
  return lower;
}

void PlayMusic(TMusic& music, const TDXSound* sound, const std::string& fileName, bool loop) {
  const size_t tail = fileName.size() < kExtensionLength ? fileName.size() : kExtensionLength;
  const std::string extension = LowerCaseText(fileName.substr(fileName.size() - tail));
  if (extension == "ogg") {
    // A one-shot music that is open stays open and keeps playing.
    FreeMusicPlayer(music);
    music.MusicPlayer = std::make_unique<TOGG>(std::make_unique<TFileStream>(fileName), sound);
    music.MusicPlayer->Play(loop);
    // A WAV or MP3 saved under an Ogg name: the inactive player stays (nothing
    // streams), and the file plays once as any other would.
    if (!music.MusicPlayer->Active()) PlayOnceReplacingOneShot(music, sound, fileName);
    return;
  }
  if (music.MusicDevice != 0) StopMusic(music);
  PlayOnceReplacingOneShot(music, sound, fileName);
}

void StopMusic(TMusic& music) {
  if (music.MusicDevice != 0) {
    music.OneShotMusic.reset();
    music.MusicDevice = 0;
  }
  FreeMusicPlayer(music);
}

void FreeMusicPlayer(TMusic& music) { music.MusicPlayer.reset(); }
