# The editor's file readers, fed any bytes as a file's content.
artkit_fuzzer(fuzz_load_ansi ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_ansi.cpp cellsmith_lib)
artkit_fuzzer(fuzz_load_binary ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_binary.cpp cellsmith_lib)
artkit_fuzzer(fuzz_load_thedraw ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_thedraw.cpp cellsmith_lib)

# The readers live in the library: instrument it too, or the fuzzer is blind
# to their branches and the sanitizers do not see their memory accesses.
target_compile_options(cellsmith_lib PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_link_options(cellsmith_lib INTERFACE -fsanitize=address,undefined)
