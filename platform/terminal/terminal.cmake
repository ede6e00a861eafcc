# The real terminal: raw keys, mouse reports, rendering, signals, the shell.
file(GLOB terminal_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(platform_term STATIC ${terminal_sources})
target_link_libraries(platform_term PUBLIC platform_text)
artkit_set_options(platform_term)
