#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/headless_backend.h"
#include "platform/vga/vga13.h"

namespace reelpak_test {

using Bytes = std::vector<uint8_t>;

// Each test runs in a fresh empty directory of its own, made current.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteFile(const std::string& name, const Bytes& bytes);
Bytes ReadFile(const std::string& name);
bool Exists(const std::string& name);

// Something of exactly the converter's length, standing for its program file.
Bytes ConverterImage();

// A display that keeps what it is shown, with the platform clock's time.
struct Shown {
  Bytes pixels;
  Bytes dac;
  int64_t micros;
};
class RecordingDisplay final : public platform::VgaDisplay {
 public:
  bool Open() override {
    ++opens;
    return true;
  }
  void Show(const uint8_t* pixels, const uint8_t* dac) override;
  bool Caption(const char* text) override {
    captions += text;
    return false;
  }
  void Close() override { ++closes; }
  void Linger() override {}
  std::vector<Shown> frames;
  std::string captions;
  int opens = 0;
  int closes = 0;
};

// A whole run of the program as a user starts it: argv[0] and the options.
struct Outcome {
  int code = 0;
  std::string out;         // what it printed
  int mode_after = 0;      // video mode when it ended
  int64_t end_micros = 0;  // platform clock when it ended
  int sleeps = 0;          // waits on the clock that had time to wait
};
Outcome RunProgram(const std::vector<std::string>& args, platform::headless::Script script,
                   platform::headless::Options options, RecordingDisplay* display);

}  // namespace reelpak_test
