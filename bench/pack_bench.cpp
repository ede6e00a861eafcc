// pack_bench CELLSMITH [FOLDER [COUNT]]: draws COUNT pieces of FOLDER (110
// of the shared sample art by default) to PNG three ways with the program
// CELLSMITH: one process per file one after another, one process per file
// on every core at once, and one --png --out process for them all; then
// encodes the same pictures at each zlib level. Prints the median of five
// runs of each.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/render/png_export.h"
#include "platform/picture/png_file.h"

// Times a drawing program run in three ways, then times PNG encoding inside this process. main
// picks the files and makes five rounds of OneAfterAnother, EveryCoreAtOnce and Batch, all writing
// to one temporary folder, so later runs overwrite earlier pictures. Children are started by
// Spawn, which hands them this environment, and their exit is part of the measured time.
// ZlibLevels comes last and runs no children: it loads and draws the pictures once, then encodes
// them repeatedly.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The words are taken by value because argv needs writable pointers that stay valid during the
// call. posix_spawn does not search PATH, so the first word must be a usable path; main makes it
// absolute. A failed start gives -1.
pid_t Spawn(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// True only for a child that exited by itself with status 0. The pid > 0 test comes first because
// waitpid(-1) would collect any child instead of reporting the failed start.
bool Wait(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Sorts its own copy, so the caller's order stays. Five times give the third smallest; an even
// count would give the upper of the middle two. The vector must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The old extension stays in the name, so A.ANS and A.BIN become A.ANS.png and A.BIN.png and don't
// overwrite each other.
std::string Out(const std::string& folder, const std::string& file) {
  return folder + "/" + std::filesystem::path(file).filename().string() + ".png";
}

double OneAfterAnother(const std::string& program, const std::vector<std::string>& files,
                       const std::string& folder) {
  Clock::time_point start = Clock::now();
  for (const std::string& f : files) {
    if (!Wait(Spawn({program, "--png", f, Out(folder, f)})))
      std::fprintf(stderr, "failed: %s\n", f.c_str());
  }
  return Since(start);
}

double EveryCoreAtOnce(const std::string& program, const std::vector<std::string>& files,
                       const std::string& folder, int cores) {
  Clock::time_point start = Clock::now();
  std::vector<pid_t> running;
  for (const std::string& f : files) {
    // With every slot taken, wait returns whichever child ends first, so one slow picture does not
    // hold back the other slots.
    if (int(running.size()) == cores) {
      int status = 0;
      pid_t done = wait(&status);
      running.erase(std::find(running.begin(), running.end(), done));
    }
    running.push_back(Spawn({program, "--png", f, Out(folder, f)}));
  }
  // The last children, up to one per core, are still drawing here and belong to the measured time.
  for (pid_t pid : running) Wait(pid);
  return Since(start);
}

double Batch(const std::string& program, const std::vector<std::string>& files,
             const std::string& folder) {
  // The argument list is built before the clock starts; all files go to one process, which pays
  // its start-up once.
  std::vector<std::string> words = {program, "--png", "--out", folder};
  words.insert(words.end(), files.begin(), files.end());
  Clock::time_point start = Clock::now();
  if (!Wait(Spawn(words))) std::fprintf(stderr, "the batch run failed\n");
  return Since(start);
}

void ZlibLevels(const std::vector<std::string>& files) {
  std::vector<cellsmith::ArtPicture> pictures;
  for (const std::string& f : files) {
    cellsmith::Document document;
    std::string notice;
    // Files that cannot be read or drawn are left out, so the number of pictures printed below can
    // be smaller than the number of files.
    if (cellsmith::ReadArtFile(document, cellsmith::FolderOf(f), cellsmith::NameOf(f), notice) != 0)
      continue;
    cellsmith::ArtPicture picture;
    std::string message;
    if (cellsmith::DrawArtPicture(document, {}, picture, message))
      pictures.push_back(std::move(picture));
  }
  double storedBytes = 0;
  std::printf("\nzlib level over %zu pictures (median of 5 encodings of all):\n", pictures.size());
  std::printf("level   bytes      ms    ms per MB saved (against level 0)\n");
  for (int level = 0; level <= 9; ++level) {
    std::vector<double> times;
    double bytes = 0;
    for (int run = 0; run < 5; ++run) {
      // Starting again at 0 makes the total that of one run, not of five.
      bytes = 0;
      Clock::time_point start = Clock::now();
      for (const cellsmith::ArtPicture& p : pictures) {
        std::string png;
        std::string error;
        platform::EncodePng(p.pixels.data(), p.width, p.height, p.palette, 16, png, error, level);
        bytes += double(png.size());
      }
      times.push_back(Since(start));
    }
    // Level 0 stores the data uncompressed and must come first, since the later levels are
    // measured against its size. From 5,000,000 bytes down to 1,000,000 in 200 ms is 4 MB saved,
    // printed as 50.00.
    if (level == 0) storedBytes = bytes;
    double saved = storedBytes - bytes;
    double ms = Median(times);
    if (level == 0) {
      std::printf("%5d %9.0f %7.1f    -\n", level, bytes, ms);
    } else {
      std::printf("%5d %9.0f %7.1f    %.2f\n", level, bytes, ms, ms / (saved / 1e6));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pack_bench CELLSMITH [FOLDER [COUNT]]\n");
    return 2;
  }
  std::string program = std::filesystem::absolute(argv[1]).string();
  std::string folder = argc > 2 ? argv[2] : "/work/shared/testdata/ansi";
  size_t count = argc > 3 ? size_t(std::stoul(argv[3])) : 110;
  std::vector<std::string> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the check below reports it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files.push_back(entry.path().string());
  }
  if (files.empty()) {
    std::fprintf(stderr, "pack_bench: no art in %s\n", folder.c_str());
    return 1;
  }
  // Directory order is unspecified; sorting before the cut makes the same files count on every
  // run.
  std::sort(files.begin(), files.end());
  if (files.size() > count) files.resize(count);
  int cores = int(sysconf(_SC_NPROCESSORS_ONLN));
  std::string out =
      std::filesystem::temp_directory_path().string() + "/pack_bench." + std::to_string(getpid());
  std::filesystem::create_directories(out);
  std::vector<double> one;
  std::vector<double> every;
  std::vector<double> batch;
  // The three ways alternate within each round, so a slow spell of the machine does not fall on
  // just one of them.
  for (int run = 0; run < 5; ++run) {
    one.push_back(OneAfterAnother(program, files, out));
    every.push_back(EveryCoreAtOnce(program, files, out, cores));
    batch.push_back(Batch(program, files, out));
  }
  std::filesystem::remove_all(out);
  double a = Median(one);
  double b = Median(every);
  double c = Median(batch);
  std::printf("%zu files, %d cores, median of 5 runs:\n", files.size(), cores);
  std::printf("one process per file, one after another  %8.1f ms\n", a);
  std::printf("one process per file, every core at once %8.1f ms\n", b);
  std::printf("one --png --out process                  %8.1f ms\n", c);
  // Ratios above 1 favour the batch: 900 ms against 300 ms prints 3.0.
  std::printf("batch %.1f x faster than one after another, %.1f x than every core at once\n", a / c,
              b / c);
  ZlibLevels(files);
  return 0;
}
