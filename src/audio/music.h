// Background music: an Ogg file streams through the Ogg player (looping or not);
// any other file is decoded whole by libsndfile and played once, and so is a file
// named as Ogg that the Ogg player cannot open (a WAV saved as bm.ogg).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/ogg_player.h"

// The last three characters, lower-cased, decide the path: "ogg" streams.
void PlayMusic(const std::string& fileName, bool loop);
// Closes the one-shot music and destroys the Ogg player.
void StopMusic();
// Shutdown: destroys the Ogg player (an open one-shot music is left alone).
void FreeMusicPlayer();

// A copy in which A-Z (65-90) and the CP1251 capitals (192-223) become their small
// letters (code + 32); every other byte, 168 included, is unchanged.
std::string LowerCaseText(const std::string& text);

// The current Ogg player, or nullptr.
extern std::unique_ptr<TOGG> MusicPlayer;
// Id of the open one-shot music, 0 when none is open.
extern uint16_t MusicDevice;
