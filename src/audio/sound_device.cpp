/*
 * Brings up the output, probes its format, then fills the listener values and channel table; the
 * initialized flag is set last, so a failed call can be repeated.
 */
#include "audio/sound_device.h"

bool TDXSound::Init(uintptr_t window) {
  if (initialized_) return false;
  initialized_ = false;
  window_ = window;

  device_.reset();
  device_ = TSoundOutput::Open();
  if (!device_) return false;

  primaryBuffer_.reset();
  TWaveFormat outputFormat;
  // A failed probe leaves device_ set, so Device() is non-null while Initialized() is still false.
  if (!device_->ProbeDefaultOutput(&outputFormat)) return false;
  primaryBuffer_ = std::make_unique<TPrimaryBuffer>();
  primaryBuffer_->Format = outputFormat;
  primaryBuffer_->Playing = true;

  listener_ = std::make_unique<TListener>();
  listener_->DistanceFactor = kListenerDistanceFactor;
  listener_->RolloffFactor = kListenerRolloffFactor;
  listener_->Front = kListenerFront;
  listener_->Top = kListenerTop;

  channelCount_ = kChannelCount;
  channels_.clear();
  channels_.resize(kChannelCount);

  initialized_ = true;
  return true;
}
