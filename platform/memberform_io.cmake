# The console text layer, line input and the no-replace rename that the
# application form program needs.
target_sources(platform_text PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tty_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_rename.cpp
)
