# The project file: a typed character's step written at once, the load of a
# large layered project against its flat BIN, and the size of a piece's
# steps. A plain program, since its figures are disk times and file sizes.
add_executable(project_bench ${CMAKE_CURRENT_LIST_DIR}/project_bench.cpp)
target_include_directories(project_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(project_bench PRIVATE cellsmith_formats cellsmith_art)
artkit_set_options(project_bench)
