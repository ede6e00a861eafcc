# Undo and redo of one step, the block commands on the whole canvas, and the
# history's bytes per typed character.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_include_directories(history_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(history_bench PRIVATE cellsmith_app benchmark::benchmark benchmark::benchmark_main)
artkit_set_options(history_bench)

# The process's peak resident memory over 4,000 whole-canvas steps, against
# the history's cap: a plain program, since the figure is the whole process's.
add_executable(history_memory_bench ${CMAKE_CURRENT_LIST_DIR}/history_memory_bench.cpp)
target_include_directories(history_memory_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(history_memory_bench PRIVATE cellsmith_app)
artkit_set_options(history_memory_bench)
