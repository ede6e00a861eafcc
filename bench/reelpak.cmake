# Figures of the FLI decoder: microseconds per frame for a real animation
# (when the shared test data is there) and for one of the test encoder's with
# every chunk type. Run build/<preset>/bench/fli_bench.
add_executable(fli_bench ${CMAKE_CURRENT_LIST_DIR}/fli_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/reelpak/fli_encoder.cpp)
target_include_directories(fli_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(fli_bench PRIVATE platform_vga benchmark::benchmark)
target_compile_definitions(fli_bench PRIVATE
  ARTKIT_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
artkit_set_options(fli_bench)

# Pacing on the real clock: a frame-dump run per speed, each frame's time
# against the retrace it was due at. Run build/<preset>/bench/pacing_bench.
add_executable(pacing_bench ${CMAKE_CURRENT_LIST_DIR}/pacing_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/reelpak/fli_encoder.cpp)
target_include_directories(pacing_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(pacing_bench PRIVATE reelpak_lib platform_vga platform_vga_screens)
target_compile_definitions(pacing_bench PRIVATE
  ARTKIT_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
artkit_set_options(pacing_bench)
