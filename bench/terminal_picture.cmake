# Figures of the terminal picture: bytes and CPU time per frame of half
# blocks, kitty images and sixel, on the shared test animation (when there),
# the test encoder's and any FLI files given.
# Run build/<preset>/bench/terminal_picture_bench [FILE.FLI...].
add_executable(terminal_picture_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_picture_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/reelpak/fli_encoder.cpp)
target_include_directories(terminal_picture_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(terminal_picture_bench PRIVATE platform_vga benchmark::benchmark)
target_compile_definitions(terminal_picture_bench PRIVATE
  ARTKIT_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
artkit_set_options(terminal_picture_bench)
