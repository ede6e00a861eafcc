/*
 * Gives the tests a scratch directory, whole-file reads and writes, a display that records frames,
 * and a way to run the whole program in-process. RunProgram sets a headless session, the display
 * and captured stdout around one call of reelpak_main, then gathers the results into an Outcome.
 * VGA state outlives a run, so it is reset on both sides.
 */
#include "tests/reelpak/reelpak_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text/timer.h"
#include "reelpak/reelpak.h"

namespace reelpak_test {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "reelpak_XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable buffer.
  path_ = ::mkdtemp(pattern.data());
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // Step out first, so the process does not stand in a removed directory.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream f(name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const std::string& name) {
  // Opened at the end, so tellg gives the size; a missing file reads as empty.
  std::ifstream f(name, std::ios::binary | std::ios::ate);
  if (!f) return {};
  Bytes bytes(size_t(f.tellg()));
  f.seekg(0);
  f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

bool Exists(const std::string& name) { return std::filesystem::exists(name); }

Bytes ConverterImage() {
  Bytes image(size_t(reelpak::ProgramLength));
  // 7 is odd, so 256 bytes in a row all differ; at i = 37, 260 wraps to 4.
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7 + 1);
  return image;
}

void RecordingDisplay::Show(const uint8_t* pixels, const uint8_t* dac) {
  frames.push_back({Bytes(pixels, pixels + platform::kVgaBytes),
                    Bytes(dac, dac + platform::kDacBytes), platform::NowMicros()});
}

Outcome RunProgram(const std::vector<std::string>& args, platform::headless::Script script,
                   platform::headless::Options options, RecordingDisplay* display) {
  // argv points into these copies, so storage must keep its size until the run ends; args needs at
  // least the program name.
  std::vector<std::string> storage(args);
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  platform::headless::Session session(std::move(script), options);
  platform::ResetVgaState();
  platform::SetVgaDisplay(display);
  Outcome run;
  testing::internal::CaptureStdout();
  // The started name is also the program's own file here: a test names the
  // file it planted, where the program proper gives the kernel's link to it.
  run.code = reelpak::reelpak_main(int(storage.size()), argv.data(), storage[0].c_str());
  run.out = testing::internal::GetCapturedStdout();
  // Taken before the reset below, while the session still exists.
  run.mode_after = platform::VideoMode();
  run.end_micros = platform::NowMicros();
  run.sleeps = session.backend().sleeps;
  platform::SetVgaDisplay(nullptr);
  platform::ResetVgaState();
  return run;
}

}  // namespace reelpak_test
