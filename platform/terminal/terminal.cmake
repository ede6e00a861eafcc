# The real terminal: raw keys, mouse reports, rendering, signals, the shell.
add_library(platform_term STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/term_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_backend.cpp
)
target_link_libraries(platform_term PUBLIC platform_text)
artkit_set_options(platform_term)
