# The server's memory while artists stop reading: several stalled artists
# and one that sends whole large canvases; prints the server's peak RSS.
# Run build/<preset>/bench/joint_memory_bench [STALLED [CHANGES [COLUMNS LINES]]].
add_executable(joint_memory_bench ${CMAKE_CURRENT_LIST_DIR}/joint_memory_bench.cpp)
target_include_directories(joint_memory_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(joint_memory_bench PRIVATE cellsmith_app)
artkit_set_options(joint_memory_bench)
