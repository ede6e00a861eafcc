artkit_fuzzer(fuzz_key_decoder ${CMAKE_CURRENT_LIST_DIR}/fuzz_key_decoder.cpp platform_term)
