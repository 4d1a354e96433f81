/*
 * Loads the Ogg decoder library at run time and lends its streams to it through C callbacks.
 * BindOggDecoder fills the shared function table, OggReady latches once all four entries are
 * found, and LatchedOggDecoder hands out the table only after that latch. So the order is bind,
 * OggReady, then use; unbinding resets all three pieces of state.
 */
#include "audio/ogg_binding.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "audio/file_stream.h"

namespace {

// Process-wide: a library is loaded into the whole process, once, before any window.
void* LibraryHandle = nullptr;
TOggDecoder Decoder;
bool ReadyLatch = false;

// datasource points to the owning unique_ptr, not to the stream, so an emptied owner is noticed
// here. The throw is caught inside each callback.
TStream& StreamOf(void* datasource) {
  auto* owner = static_cast<std::unique_ptr<TStream>*>(datasource);
  if (!owner || !*owner) throw std::runtime_error("no stream");
  return **owner;
}

template <typename Function>
void LookUp(Function* entry, const char* name) {
  *entry = reinterpret_cast<Function>(::dlsym(LibraryHandle, name));
}

}  // namespace

void BindOggDecoder() {
  UnbindOggDecoder();
  LibraryHandle = ::dlopen(kOggDecoderLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!LibraryHandle) return;
  LookUp(&Decoder.Clear, "ov_clear");
  LookUp(&Decoder.OpenCallbacks, "ov_open_callbacks");
  LookUp(&Decoder.PcmSeek, "ov_pcm_seek");
  LookUp(&Decoder.Read, "ov_read");
  // Positional: ov_callbacks expects read, seek, close, tell in this order.
  Decoder.Callbacks = ov_callbacks{&OggRead, &OggSeek, &OggClose, &OggTell};
}

void UnbindOggDecoder() {
  ReadyLatch = false;
  // The table is emptied along with the unload, so no pointer into the library remains in it.
  Decoder = TOggDecoder{};
  if (LibraryHandle) {
    ::dlclose(LibraryHandle);
    LibraryHandle = nullptr;
  }
}

bool OggReady() {
  if (!ReadyLatch && Decoder.Clear && Decoder.OpenCallbacks && Decoder.PcmSeek && Decoder.Read) {
    ReadyLatch = true;
  }
  return ReadyLatch;
}

const TOggDecoder* LatchedOggDecoder() { return ReadyLatch ? &Decoder : nullptr; }

// The callbacks run inside C code, so nothing may escape them.

size_t OggRead(void* ptr, size_t size, size_t nmemb, void* datasource) {
  if (size == 0 || nmemb == 0) return 0;
  try {
    const size_t wanted = size * nmemb;
    // Stream counts are 32-bit; a larger request is capped and simply yields a short read.
    const auto count = static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted);
    const int32_t got = StreamOf(datasource).Read(ptr, count);
    // The result counts whole items, as fread does: 10 bytes with size 4 give 2.
    return got > 0 ? static_cast<size_t>(got) / size : 0;
  } catch (...) {
    return 0;
  }
}

int OggSeek(void* datasource, ogg_int64_t offset, int whence) {
  try {
    TStream& stream = StreamOf(datasource);
    const auto low = static_cast<int32_t>(offset);  // 32-bit positions
    switch (whence) {
      case SEEK_SET:
        stream.Seek(low);
        break;
      case SEEK_CUR:
        stream.Seek(stream.Position() + low);
        break;
      case SEEK_END:
        // The offset is normally negative here: size 1000 and offset -100 seek to 900.
        stream.Seek(stream.Size() + low);
        break;
      default:
        break;
    }
    return 0;
  } catch (...) {
    return -1;
  }
}

int OggClose(void* /*datasource*/) { return 0; }  // the player destroys its stream itself

long OggTell(void* datasource) {
  try {
    return StreamOf(datasource).Position();
  } catch (...) {
    return -1;
  }
}
