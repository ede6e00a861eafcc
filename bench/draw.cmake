# Figures of the drawing tools: whole-canvas fills, ellipses, a brush
# stroke's poll. Run build/<preset>/bench/draw_bench.
add_executable(draw_bench ${CMAKE_CURRENT_LIST_DIR}/draw_bench.cpp)
target_link_libraries(draw_bench PRIVATE cellsmith_app benchmark::benchmark)
artkit_set_options(draw_bench)
