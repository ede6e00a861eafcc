# Figures of the editor core: one key pass, the whole-canvas shift, a viewport
# repaint. Run build/<preset>/bench/editor_bench.
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE cellsmith_app benchmark::benchmark)
artkit_set_options(editor_bench)
