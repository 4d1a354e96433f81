// The read-only file stream the Ogg player decodes from, and the file-exists
// test. Positions and sizes are 32-bit, so files are limited to 2 GiB.
#pragma once

#include <cstdint>
#include <string>

class TStream {
 public:
  virtual ~TStream() = default;
  // Moves to a position counted from the start; returns the new position, -1 on failure.
  virtual int32_t Seek(int32_t position) = 0;
  virtual bool IsOpen() const = 0;
  // Returns the number of bytes actually read (0 at the end or on failure).
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Size() const = 0;
  virtual int32_t Position() const = 0;
};

class TFileStream : public TStream {
 public:
  // A file that cannot be opened, or a name that is not a regular file (a folder),
  // gives a stream whose IsOpen is false. Nothing throws.
  explicit TFileStream(const std::string& fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int32_t Seek(int32_t position) override;
  bool IsOpen() const override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Size() const override;
  int32_t Position() const override;

 private:
  static constexpr int kNoFile = -1;
  int handle_ = kNoFile;
};

// True when the name opens for reading as a regular file; leaves nothing open.
bool FileExists(const std::string& name);
