/*
 * Encodes a picture as PNG using row-sized buffers and one chunk of compressed output. The
 * constructor sends the signature and header; AddRow filters a row and feeds it to zlib, whose
 * output leaves as an IDAT chunk whenever the buffer is full; Finish drains the rest and sends the
 * end chunk. ok_ carries a failure forward, so later calls write nothing more.
 */
#include "png_stream.h"

#include <cstring>

namespace {
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kFilterUp = 2;
constexpr int kBytesPerPixel = 3;
constexpr size_t kCompressedChunk = 1 << 16;  // bytes per IDAT chunk
// Pictures are mostly textured: the middle level gains little over the fast one.
constexpr int kCompressionLevel = 3;

// PNG stores its integers high byte first: 800 becomes 00 00 03 20.
void PutBigEndian(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}
}  // namespace

PngStream::PngStream(int width, int height, ByteSink write)
    : width_(width), height_(height), write_(std::move(write)) {
  const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
  previous_.assign(rowBytes, 0);
  filtered_.resize(rowBytes + 1);
  compressed_.resize(kCompressedChunk);
  ok_ = deflateInit(&zlib_, kCompressionLevel) == Z_OK;
  zlib_.next_out = compressed_.data();
  zlib_.avail_out = static_cast<uInt>(compressed_.size());

  uint8_t header[13];
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = kBitDepth;
  header[9] = kColourTypeRgb;
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filtering, no interlace
  ok_ = ok_ && write_(kSignature, sizeof(kSignature)) && Chunk("IHDR", header, sizeof(header));
}

PngStream::~PngStream() { deflateEnd(&zlib_); }

bool PngStream::Chunk(const char type[4], const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  // The checksum covers the type and the data but not the length, so it starts four bytes into
  // head.
  uLong crc = crc32(0, head + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));  // null data would restart it
  uint8_t tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  return write_(head, sizeof(head)) && (size == 0 || write_(data, size)) &&
         write_(tail, sizeof(tail));
}

bool PngStream::Deflate(const uint8_t* data, size_t size, int flush) {
  zlib_.next_in = const_cast<uint8_t*>(data);
  zlib_.avail_in = static_cast<uInt>(size);
  for (;;) {
    const int status = deflate(&zlib_, flush);
    // Z_BUF_ERROR is no failure here: it means the call could make no progress, as when the buffer
    // filled just as the input ran out.
    if (status == Z_STREAM_ERROR) return false;
    if (zlib_.avail_out == 0) {
      if (!Chunk("IDAT", compressed_.data(), compressed_.size())) return false;
      zlib_.next_out = compressed_.data();
      zlib_.avail_out = static_cast<uInt>(compressed_.size());
      continue;
    }
    // Feeding ends once zlib has taken the whole input, so the caller may overwrite its buffer;
    // finishing ends only when zlib reports the end of the stream.
    if (flush == Z_FINISH ? status == Z_STREAM_END : zlib_.avail_in == 0) return true;
  }
}

bool PngStream::AddRow(const uint8_t* rgb) {
  if (!ok_ || rowsAdded_ >= height_) return ok_ = false;
  filtered_[0] = kFilterUp;
  // The difference wraps modulo 256: a 5 below a 250 is stored as 11. previous_ starts as zeros,
  // so the top row is stored unchanged.
  for (size_t i = 0; i < previous_.size(); ++i)
    filtered_[i + 1] = static_cast<uint8_t>(rgb[i] - previous_[i]);
  std::memcpy(previous_.data(), rgb, previous_.size());
  ++rowsAdded_;
  return ok_ = Deflate(filtered_.data(), filtered_.size(), Z_NO_FLUSH);
}

bool PngStream::Finish() {
  if (!ok_ || rowsAdded_ != height_) return false;
  ok_ = Deflate(nullptr, 0, Z_FINISH);
  // Deflate has already sent the full buffers; what is left after it succeeds is less than one
  // chunk and may be nothing.
  const size_t pending = compressed_.size() - zlib_.avail_out;
  ok_ = ok_ && (pending == 0 || Chunk("IDAT", compressed_.data(), pending));
  return ok_ = ok_ && Chunk("IEND", nullptr, 0);
}
