// The program's sound device (the application owns it: AppState::SoundDevice): the output, its
// primary buffer, the 3-D listener values and the table of sound channels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/sound_buffer.h"

struct TSoundVector {
  float x = 0, y = 0, z = 0;
  bool operator==(const TSoundVector&) const = default;
};

// The listener values, kept as state: sounds are mixed without positioning.
struct TListener {
  float DistanceFactor = 0;  // metres per world unit
  float RolloffFactor = 0;
  TSoundVector Front;  // the direction the listener faces
  TSoundVector Top;    // the listener's up
};

// The device's primary buffer: the format the default output offered when probed.
// The SDL device itself opens with the first streaming buffer, in that buffer's
// format (see sound_buffer.h), so this record holds no device open.
struct TPrimaryBuffer {
  TWaveFormat Format;
  bool Playing = false;
};

// One channel slot; nothing in the editor fills them.
struct TChannel {
  std::unique_ptr<TSoundBuffer> Buffer;
  std::optional<TSoundVector> Buffer3D;  // the position of a 3-D sound
};

constexpr int32_t kChannelCount = 32;
constexpr float kListenerDistanceFactor = 1.0f;
constexpr float kListenerRolloffFactor = 0.05f;
// The listener faces +Y, the direction the level runs, with +Z up.
constexpr TSoundVector kListenerFront{0, 1, 0};
constexpr TSoundVector kListenerTop{0, 0, 1};

class TDXSound {
 public:
  TDXSound() = default;
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  // Opens the default output for the window. False on a second call (nothing
  // changes) and when no output device can be opened.
  bool Init(uintptr_t window);

  bool Initialized() const { return initialized_; }
  const TPrimaryBuffer* PrimaryBuffer() const { return primaryBuffer_.get(); }
  const TListener* Listener() const { return listener_.get(); }
  int32_t ChannelCount() const { return channelCount_; }
  const std::vector<TChannel>& Channels() const { return channels_; }
  // Creates the streaming and one-shot buffers; nullptr until Init got an output.
  const TSoundOutput* Device() const { return device_.get(); }
  uintptr_t Window() const { return window_; }

 private:
  bool initialized_ = false;
  std::unique_ptr<TPrimaryBuffer> primaryBuffer_;
  std::unique_ptr<TListener> listener_;
  int32_t channelCount_ = 0;
  std::vector<TChannel> channels_;
  std::unique_ptr<TSoundOutput> device_;
  uintptr_t window_ = 0;
};
