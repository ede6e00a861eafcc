# Replacing a file through a temporary file and a rename.
target_sources(platform_text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/safe_write.cpp)
