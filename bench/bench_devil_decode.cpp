// The floor for the editor's start-up: DevIL alone decoding every "*.jpg" and
// then every "*.png" of a sprite folder, as the catalogue loads them, with no
// window, no OpenGL and no upload. bench/frame_bench.sh compares the editor's
// start-up on the same folder against this.
//   bench_devil_decode FOLDER     prints "images: N" and "decode ms: X"
#include <IL/il.h>
#include <fnmatch.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FilesMatching(const std::string& folder, const char* pattern) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0)
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_devil_decode FOLDER\n");
    return 2;
  }
  std::vector<std::string> files = FilesMatching(argv[1], "*.jpg");
  const std::vector<std::string> pngs = FilesMatching(argv[1], "*.png");
  files.insert(files.end(), pngs.begin(), pngs.end());

  ilInit();
  const auto start = std::chrono::steady_clock::now();
  size_t decodedBytes = 0;
  int failed = 0;
  for (const std::string& file : files) {
    const ILuint image = ilGenImage();
    ilBindImage(image);
    if (ilLoadImage(file.c_str())) {
      decodedBytes += static_cast<size_t>(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
    } else {
      ++failed;
    }
    ilDeleteImage(image);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("images: %zu (%d failed, %zu decoded bytes)\n", files.size(), failed, decodedBytes);
  std::printf("decode ms: %.0f\n", ms);
  return failed == 0 ? 0 : 1;
}
