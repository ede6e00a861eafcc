# The directory search for ordinary files matching a DOS pattern.
target_sources(platform_text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dir_search.cpp)
