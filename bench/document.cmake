# Documents of any size: load and save of the largest canvas, memory a
# document takes.
add_executable(document_bench ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp)
target_include_directories(document_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(document_bench PRIVATE cellsmith_app benchmark::benchmark benchmark::benchmark_main)
artkit_set_options(document_bench)
