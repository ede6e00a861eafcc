# The FLI kit's frame reader and decoder take every byte of a file on trust
# from nobody.
artkit_fuzzer(fuzz_fli_next_frame ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_fli_next_frame.cpp
  platform_vga)
