# The FLI kit's frame reader and decoder take every byte of a file on trust
# from nobody.
artkit_fuzzer(fuzz_fli_next_frame ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_fli_next_frame.cpp
  platform_vga)
# The whole self-playing path, from the program file's own header on.
artkit_fuzzer(fuzz_self_play ${CMAKE_CURRENT_LIST_DIR}/fuzz_self_play.cpp reelpak_lib)
