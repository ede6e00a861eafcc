# The editor's file readers, fed any bytes as a file's content.
artkit_fuzzer(fuzz_load_ansi ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_ansi.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_binary ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_binary.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_thedraw ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_thedraw.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_xbin ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_xbin.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_pcb ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_pcb.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_adf ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_adf.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_idf ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_idf.cpp cellsmith_formats)
artkit_fuzzer(fuzz_load_tnd ${CMAKE_CURRENT_LIST_DIR}/fuzz_load_tnd.cpp cellsmith_formats)
