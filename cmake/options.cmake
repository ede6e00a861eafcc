# One place for the warning set and the sanitizer flags, so every target is
# built the same way. Warnings are errors where the presets ask for it (the
# developers' builds and CI); a plain configure, as a packager's with another
# compiler, only reports them.
function(artkit_set_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
  if(ARTKIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O2/-O3 reports -Wrestrict on plain std::string concatenation
  # (a known false positive in its inlined char_traits copies); it would make
  # release builds fail on correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ARTKIT_FUZZ)
    # Fuzzers see only the code built with coverage: every library they link
    # is instrumented, not just the fuzzer's own source. UBSan's findings
    # abort, as ASan's do, so a run stops on one and keeps its input.
    target_compile_options(${target} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(ARTKIT_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
