// png_render_bench CELLSMITH [RUNS [LINES]]: makes a binary piece of 1,000
// columns by LINES lines (10,000 by default) of random glyphs and colours
// and has the program CELLSMITH draw it with --png, RUNS times (3 by
// default) for each of a few option sets. Prints
// the median wall time, the largest peak resident memory of the drawing
// process (its ru_maxrss) and the picture's size.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 1000;

// Random glyphs on random colours, bit 7 included: as little for zlib to
// find as text art can give it.
void MakePiece(const std::string& path, int lines) {
  std::mt19937 random(1);
  std::string cells(size_t(kColumns) * size_t(lines) * 2, '\0');
  for (char& byte : cells) byte = char(random() & 0xFF);
  std::ofstream(path, std::ios::binary) << cells;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  long peakKb = 0;
};

Run DrawOnce(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Run run;
  Clock::time_point start = Clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: png_render_bench CELLSMITH [RUNS [LINES]]\n");
    return 2;
  }
  std::string program = std::filesystem::absolute(argv[1]).string();
  int runs = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;
  int lines = argc > 3 ? std::clamp(std::stoi(argv[3]), 1, 10000) : 10000;
  std::string folder = std::filesystem::temp_directory_path().string() + "/png_render_bench." +
                       std::to_string(getpid());
  std::filesystem::create_directories(folder);
  std::string piece = folder + "/piece.bin";
  std::string picture = folder + "/piece.png";
  MakePiece(piece, lines);
  const std::vector<std::vector<std::string>> optionSets = {
      {}, {"--9px"}, {"--aspect"}, {"--scale", "2"}};
  std::printf("%d x %d cells of random glyphs and colours, median of %d runs:\n", kColumns, lines,
              runs);
  std::printf("%-12s %10s %10s %14s %12s\n", "options", "wall s", "peak MB", "pixels", "PNG MB");
  int failures = 0;
  for (const std::vector<std::string>& options : optionSets) {
    std::vector<std::string> words = {program, "--png", "--columns", std::to_string(kColumns)};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(piece);
    words.push_back(picture);
    std::vector<double> times;
    long peak = 0;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
      std::filesystem::remove(picture);
      Run run = DrawOnce(words);
      ok = ok && run.ok;
      times.push_back(run.seconds);
      peak = std::max(peak, run.peakKb);
    }
    std::sort(times.begin(), times.end());
    std::string name;
    for (const std::string& o : options) name += (name.empty() ? "" : " ") + o;
    if (name.empty()) name = "(none)";
    std::error_code error;
    uintmax_t bytes = std::filesystem::file_size(picture, error);
    // The width and height stand in the IHDR chunk, bytes 16-23.
    uint64_t pixels = 0;
    if (std::ifstream in{picture, std::ios::binary}) {
      unsigned char head[24] = {};
      in.read(reinterpret_cast<char*>(head), sizeof head);
      uint64_t w = uint64_t(head[16]) << 24 | head[17] << 16 | head[18] << 8 | head[19];
      uint64_t h = uint64_t(head[20]) << 24 | head[21] << 16 | head[22] << 8 | head[23];
      pixels = w * h;
    }
    if (!ok) ++failures;
    std::printf("%-12s %10.2f %10.1f %14llu %12.1f%s\n", name.c_str(), times[times.size() / 2],
                double(peak) / 1024, static_cast<unsigned long long>(pixels),
                error ? 0.0 : double(bytes) / 1e6, ok ? "" : "  (failed)");
  }
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
