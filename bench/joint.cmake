# The joint at scale on one machine: a server process and many scripted
# artists; prints the server's CPU and memory, the delivery and its latency.
# Run build/<preset>/bench/joint_bench [SECONDS [ARTISTS [CHANGES_PER_SECOND]]].
add_executable(joint_bench ${CMAKE_CURRENT_LIST_DIR}/joint_bench.cpp)
target_include_directories(joint_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(joint_bench PRIVATE cellsmith_app)
artkit_set_options(joint_bench)
