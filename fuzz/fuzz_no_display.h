#pragma once
#include <cstdint>

#include "platform/vga/vga13.h"

// A display that takes mode 0x13 so that frames are presented, and shows
// nothing.
class FuzzNoDisplay final : public platform::VgaDisplay {
 public:
  bool Open() override { return true; }
  void Show(const uint8_t*, const uint8_t*) override {}
  bool Caption(const char*) override { return false; }
  void Close() override {}
  void Linger() override {}
};
