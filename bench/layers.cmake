# Figures of layers: a key pass and a viewport repaint on flat art and on
# art of four layers, and taking another cel in hand. Run
# build/<preset>/bench/layers_bench.
add_executable(layers_bench ${CMAKE_CURRENT_LIST_DIR}/layers_bench.cpp)
target_link_libraries(layers_bench PRIVATE cellsmith_app benchmark::benchmark)
artkit_set_options(layers_bench)
