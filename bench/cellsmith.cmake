# Loading and saving a dense 400-line ANSI file; its text picture and PNG.
add_executable(formats_bench ${CMAKE_CURRENT_LIST_DIR}/formats_bench.cpp)
target_include_directories(formats_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(formats_bench PRIVATE cellsmith_app benchmark::benchmark benchmark::benchmark_main)
artkit_set_options(formats_bench)
