add_library(platform_term STATIC
  ${CMAKE_CURRENT_LIST_DIR}/terminal_backend.cpp
)
target_link_libraries(platform_term PUBLIC platform_text)
artkit_set_options(platform_term)
