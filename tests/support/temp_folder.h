// A fresh folder for one test (or one test program), removed with everything in
// it when the object goes.
#pragma once

#include <string>
#include <vector>

class TempFolder {
 public:
  // Throws std::runtime_error when the system gives no folder: a test on a
  // missing folder would fail far from the cause.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of an entry in the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The folder's entries by name, in no set order.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};
