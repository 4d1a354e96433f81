// Run-time binding of libvorbisfile. The editor runs without the library: then
// OggReady is false and every Ogg player is inactive (music is silent).
#pragma once

#include <cstddef>
#include <cstdint>

#define OV_EXCLUDE_STATIC_CALLBACKS  // we pass our own callbacks record
#include <vorbis/vorbisfile.h>

// The library file looked for when the program starts.
constexpr const char* kOggDecoderLibrary = "libvorbisfile.so.3";

// The four entry points and the callbacks record handed to ov_open_callbacks.
struct TOggDecoder {
  int (*Clear)(OggVorbis_File* vf) = nullptr;
  int (*OpenCallbacks)(void* datasource, OggVorbis_File* vf, const char* initial, long ibytes,
                       ov_callbacks callbacks) = nullptr;
  int (*PcmSeek)(OggVorbis_File* vf, ogg_int64_t pos) = nullptr;
  long (*Read)(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
               int* bitstream) = nullptr;
  ov_callbacks Callbacks{};
};

// Loads the library and looks up its entry points; called once before any window.
void BindOggDecoder();
// Frees the library at exit, after the last player is destroyed; the latch drops
// too, so later players stay inactive.
void UnbindOggDecoder();
// Latches true once all four entry points are bound; returns the latch.
bool OggReady();
// The bound decoder when the latch is set, else nullptr. Players consult only this,
// so OggReady must have been called before a player is made.
const TOggDecoder* LatchedOggDecoder();

// Callbacks for libvorbisfile. The datasource is the address of a player's stream
// field (a std::unique_ptr<TStream>).
size_t OggRead(void* ptr, size_t size, size_t nmemb, void* datasource);
int OggSeek(void* datasource, ogg_int64_t offset, int whence);
int OggClose(void* datasource);
long OggTell(void* datasource);
