// A PNG writer that takes the picture a row at a time, so a picture never has to
// be held whole: 8-bit RGB, no interlace, each row filtered with "Up".
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

class PngStream {
 public:
  // write(bytes, count) delivers the file's bytes in order and returns false to stop.
  using ByteSink = std::function<bool(const uint8_t*, size_t)>;

  PngStream(int width, int height, ByteSink write);
  ~PngStream();
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  // Rows go top row first, width × 3 bytes each. False once the sink has failed.
  bool AddRow(const uint8_t* rgb);
  // After the last row; false when rows are missing or the sink failed.
  bool Finish();

 private:
  bool Chunk(const char type[4], const uint8_t* data, size_t size);
  bool Deflate(const uint8_t* data, size_t size, int flush);

  int width_, height_;
  int rowsAdded_ = 0;
  bool ok_ = true;
  ByteSink write_;
  z_stream zlib_{};
  std::vector<uint8_t> previous_, filtered_, compressed_;
};
