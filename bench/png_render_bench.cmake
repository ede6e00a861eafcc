# --png on a piece of 1,000 x 10,000 cells: wall time and peak memory of the
# program drawing it.
add_executable(png_render_bench ${CMAKE_CURRENT_LIST_DIR}/png_render_bench.cpp)
artkit_set_options(png_render_bench)
