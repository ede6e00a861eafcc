# DOS error numbers and texts, the directory search, whole-file replacement,
# and the no-replace rename. Part of platform_text: every program
# that links the text core has files too.
target_sources(platform_text PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dir_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_rename.cpp
  ${CMAKE_CURRENT_LIST_DIR}/safe_write.cpp
)
