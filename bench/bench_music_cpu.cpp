// Plays a music file through the Ogg player for a while (SDL's dummy driver by
// default) and prints what share of one core the streaming thread used, next to
// the SDL thread that mixes the buffers. Goal: the streaming thread below 1 %.
//   bench_music_cpu FILE.ogg [SECONDS]
#include <dirent.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/sound_device.h"

namespace {

struct TThread {
  pid_t tid;
  std::string name;
};

std::vector<TThread> ThreadsOfThisProcess() {
  std::vector<TThread> threads;
  DIR* dir = opendir("/proc/self/task");
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    threads.push_back({static_cast<pid_t>(std::atoi(entry->d_name)), name});
  }
  if (dir) closedir(dir);
  return threads;
}

// CPU time of another thread of this process in seconds: Linux encodes a thread's
// CPU clock as (~tid << 3) | per-thread (4) | scheduler clock (2).
double ThreadCpuSeconds(pid_t tid) {
  const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 4 | 2);
  timespec now{};
  if (clock_gettime(clock, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.ogg [SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  BindOggDecoder();
  if (!OggReady()) {
    std::fprintf(stderr, "%s could not be loaded\n", kOggDecoderLibrary);
    return 1;
  }
  auto SoundDevice = std::make_unique<TDXSound>();
  if (!SoundDevice->Init(0)) {
    std::fprintf(stderr, "no audio output (SDL_AUDIODRIVER=%s)\n", std::getenv("SDL_AUDIODRIVER"));
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  TMusic music;
  PlayMusic(music, SoundDevice.get(), file, true);
  if (!music.MusicPlayer || !music.MusicPlayer->IsPlaying()) {
    std::fprintf(stderr, "%s does not play\n", file.c_str());
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  double streaming = -1, mixing = 0;
  for (const TThread& thread : ThreadsOfThisProcess()) {
    if (thread.name == kStreamThreadName) streaming = ThreadCpuSeconds(thread.tid);
    if (thread.name.rfind("SDLAudio", 0) == 0) mixing += ThreadCpuSeconds(thread.tid);
  }
  FreeMusicPlayer(music);
  SoundDevice.reset();
  UnbindOggDecoder();
  if (streaming < 0) {
    std::fprintf(stderr, "streaming thread not found\n");
    return 1;
  }
  std::printf("music: %s, %.1f s played\n", file.c_str(), wall);
  std::printf("streaming thread: %.1f ms CPU = %.3f %% of one core (goal < 1 %%)\n",
              streaming * 1e3, 100 * streaming / wall);
  std::printf("SDL mixing thread: %.1f ms CPU = %.3f %% of one core\n", mixing * 1e3,
              100 * mixing / wall);
  std::printf("result music_cpu_percent %.4f\n", 100 * streaming / wall);
  return 0;
}
