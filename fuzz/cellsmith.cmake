# The editor's file readers, fed any bytes as a file's content.
artkit_fuzzer(fuzz_load_ansi ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_ansi.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_binary ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_binary.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_thedraw ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_thedraw.cpp cellsmith_formats)

