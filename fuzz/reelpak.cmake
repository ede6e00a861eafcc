# The FLI kit's frame reader and decoder take every byte of a file on trust
# from nobody. Its sources are built again here with coverage, so that the
# fuzzer sees their branches.
add_library(fuzz_fli_kit OBJECT
  ${PROJECT_SOURCE_DIR}/platform/dos_io.cpp
  ${PROJECT_SOURCE_DIR}/platform/fli_kit.cpp
  ${PROJECT_SOURCE_DIR}/platform/vga13.cpp)
target_include_directories(fuzz_fli_kit PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_fli_kit PRIVATE
  -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
artkit_fuzzer(fuzz_fli_next_frame ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_fli_next_frame.cpp
  fuzz_fli_kit platform_text)
