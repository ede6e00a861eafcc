# A pack of art drawn by one process against one process per file, and the
# PNG encoder's zlib levels over the same pictures.
add_executable(pack_bench ${CMAKE_CURRENT_LIST_DIR}/pack_bench.cpp)
target_include_directories(pack_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(pack_bench PRIVATE cellsmith_app)
artkit_set_options(pack_bench)
