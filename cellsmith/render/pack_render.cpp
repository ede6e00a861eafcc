/*
 * Draws many files to PNG in forked worker processes. The parent first settles files whose output
 * name is already taken and makes the folder, then maps a shared counter and opens a pipe before
 * forking, so that the children inherit both. Each child claims indices from the counter and sends
 * an answer for each file it drew or failed to draw. The parent turns the answers into messages
 * until the pipe closes, then counts each file still unsettled as failed.
 */
#include "cellsmith/render/pack_render.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#include "cellsmith/formats/file_names.h"

namespace cellsmith {
namespace {

// One answer of a worker: the file's number, its result and what to say,
// sent in one write (at most PIPE_BUF bytes, so answers never interleave).
struct Answer {
  int32_t index;
  int32_t code;
  // Length of the text that follows this header; a pipe keeps no record boundaries, so the reader
  // needs it.
  uint32_t textBytes;
};
// On Linux, where PIPE_BUF is 4096, the 12-byte Answer and the longest text make 3012 bytes, still
// one unbroken write.
constexpr size_t kMostText = 3000;

// The next file to take, shared by all workers.
struct Counter {
  std::atomic<int> next;
};
// An atomic built on a lock could keep that lock in each process's own memory, and the shared
// mapping would then not keep the workers apart.
static_assert(std::atomic<int>::is_always_lock_free);

void SendAnswer(int fd, int index, int code, std::string text) {
  if (text.size() > kMostText) text.resize(kMostText);
  Answer answer{index, code, uint32_t(text.size())};
  std::string bytes(reinterpret_cast<const char*>(&answer), sizeof answer);
  bytes += text;
  // EINTR means nothing was written yet, so sending the whole answer again repeats no bytes.
  while (::write(fd, bytes.data(), bytes.size()) < 0 && errno == EINTR) {
  }
}

// The body of a forked child. It leaves through _exit, so stdio buffers and exit handlers copied
// from the parent do not run a second time.
[[noreturn]] void Work(const PackRender& pack, Counter& counter, int answers) {
  int count = int(pack.files.size());
  for (;;) {
    // fetch_add returns the old value, so no two workers get the same index. With 3 files the
    // calls give 0, 1 and 2; a worker that gets 3 or more stops.
    int index = counter.next.fetch_add(1);
    if (index >= count) break;
    const std::string& file = pack.files[size_t(index)];
    if (file.empty()) continue;  // answered already
    std::string message;
    std::string notice;
    int code = ExportPng(file, PackPngName(pack.folder, file), pack.options, message, notice);
    // A notice is given its file's name here, while a failure's message already names the input or
    // the output. A failed file's notice is not sent.
    SendAnswer(answers, index, code,
               code != 0        ? message
               : notice.empty() ? ""
                                : file + ": " + notice);
  }
  ::_exit(0);
}

// A read may return fewer bytes than asked, so this goes on until size is reached. False means an
// error or the pipe's end, even partway through a record.
bool ReadAll(int fd, void* to, size_t size) {
  auto* p = static_cast<char*>(to);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

struct Progress {
  bool shown;
  std::FILE* to;
  int done = 0;
  int total = 0;
};

void Say(Progress& progress, const std::string& line) {
  // Wipes the progress line first, or the message would be printed onto its end.
  if (progress.shown) std::fputs("\r\x1b[K", progress.to);
  std::fprintf(progress.to, "cellsmith: %s\n", line.c_str());
}

void Advance(Progress& progress, const std::string& name) {
  ++progress.done;
  if (!progress.shown) return;
  std::fprintf(progress.to, "\r\x1b[K%d/%d %s", progress.done, progress.total, name.c_str());
  std::fflush(progress.to);
}

using Clock = std::chrono::steady_clock;

// The last line, whatever happened, so that a script can read the outcome
// from it: how many files there were, how many have no picture, how long
// it took.
int Summarize(Progress& progress, int failed, Clock::time_point start) {
  if (progress.shown) std::fputs("\r\x1b[K", progress.to);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::fprintf(progress.to, "%d picture%s, %d failed, %.2f s\n", progress.total,
               progress.total == 1 ? "" : "s", failed, seconds);
  return failed > 0 ? 1 : 0;
}

// sysconf gives -1 when it cannot tell, which becomes one worker.
int CoreCount() {
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : int(n);
}

}  // namespace

int RenderPack(const PackRender& pack, std::FILE* messages) {
  Clock::time_point start = Clock::now();
  int count = int(pack.files.size());
  Progress progress{pack.progress, messages, 0, count};
  int failed = 0;
  // Two files of one name would write one picture, the second over the first.
  std::vector<bool> done(size_t(count), false);
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string out = PackPngName(pack.folder, pack.files[size_t(i)]);
    // With folder DIR, art/X.ANS and old/X.ANS both go to DIR/X.ANS.png: the first keeps the name,
    // the second is failed here and marked done.
    if (!names.insert(out).second) {
      Say(progress, pack.files[size_t(i)] + ": another file of this name goes to " + out);
      done[size_t(i)] = true;
      ++failed;
    }
  }
  // A folder that already exists will do. Any other error means no picture can be written, so all
  // files count as failed.
  if (::mkdir(pack.folder.c_str(), 0777) != 0 && errno != EEXIST) {
    Say(progress, pack.folder + ": " + std::strerror(errno));
    return Summarize(progress, count, start);
  }
  void* shared =
      ::mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    Say(progress, std::string("cannot share work: ") + std::strerror(errno));
    return Summarize(progress, count, start);
  }
  auto* counter = new (shared) Counter{};
  // A file answered already goes to the workers without its name.
  std::vector<std::string> files = pack.files;
  // Names are blanked rather than erased, so that an index means the same file in the parent and
  // in the workers.
  PackRender work = pack;
  for (int i = 0; i < count; ++i) {
    if (done[size_t(i)]) work.files[size_t(i)].clear();
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    Say(progress, std::string("cannot start the workers: ") + std::strerror(errno));
    ::munmap(shared, sizeof(Counter));
    return Summarize(progress, count, start);
  }
  int workers = pack.workers > 0 ? pack.workers : CoreCount();
  if (workers > count) workers = count;
  // Output still buffered at the fork would be copied into every child, which could print it
  // again.
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      Work(work, *counter, fds[1]);
    }
    // A failed fork only means fewer workers, since those that did start share out all the files.
    if (pid > 0) children.push_back(pid);
  }
  ::close(fds[1]);
  if (children.empty()) {
    Say(progress, std::string("cannot start the workers: ") + std::strerror(errno));
    ::close(fds[0]);
    ::munmap(shared, sizeof(Counter));
    return Summarize(progress, count, start);
  }
  Answer answer;
  // Ends once every write end is closed: the parent has closed its own, and a worker's closes when
  // it exits, even by a crash.
  while (ReadAll(fds[0], &answer, sizeof answer)) {
    std::string text(answer.textBytes, '\0');
    if (!ReadAll(fds[0], text.data(), text.size())) break;
    if (answer.index < 0 || answer.index >= count) continue;
    done[size_t(answer.index)] = true;
    if (answer.code != 0) ++failed;
    if (!text.empty()) Say(progress, text);
    Advance(progress, NameOf(files[size_t(answer.index)]));
  }
  ::close(fds[0]);
  for (pid_t pid : children) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::munmap(shared, sizeof(Counter));
  // A worker that died took its file with it.
  for (int i = 0; i < count; ++i) {
    // If every worker died early, this also catches the files none of them had claimed.
    if (done[size_t(i)]) continue;
    Say(progress, files[size_t(i)] + ": the renderer stopped while drawing it");
    ++failed;
  }
  return Summarize(progress, failed, start);
}

}  // namespace cellsmith
