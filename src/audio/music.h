// Background music: an Ogg file streams through the Ogg player (looping or not);
// any other file is decoded whole by libsndfile and played once, and so is a file
// named as Ogg that the Ogg player cannot open (a WAV saved as bm.ogg).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/ogg_player.h"
#include "audio/sound_buffer.h"

class TDXSound;

// What plays as background music; the application owns one (AppState::Music),
// made after and destroyed before the sound device it plays on.
struct TMusic {
  // The current Ogg player, or nullptr.
  std::unique_ptr<TOGG> MusicPlayer;
  // Id of the open one-shot music, 0 when none is open.
  uint16_t MusicDevice = 0;
  // The buffer of the open one-shot music (MusicDevice names it).
  std::unique_ptr<TSoundBuffer> OneShotMusic;
  uint16_t LastDeviceId = 0;  // the id given last; ids count up from 1
};

// The last three characters, lower-cased, decide the path: "ogg" streams. Plays
// on sound (nullptr or one without an output: nothing plays).
void PlayMusic(TMusic& music, const TDXSound* sound, const std::string& fileName, bool loop);
// Closes the one-shot music and destroys the Ogg player.
void StopMusic(TMusic& music);
// Shutdown: destroys the Ogg player (an open one-shot music is left alone).
void FreeMusicPlayer(TMusic& music);

// A copy in which A-Z (65-90) and the CP1251 capitals (192-223) become their small
// letters (code + 32); every other byte, 168 included, is unchanged.
std::string LowerCaseText(const std::string& text);
