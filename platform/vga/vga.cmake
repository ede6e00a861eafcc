# Mode 0x13 and the FLI playback kit: video memory and DAC, the retrace,
# the player's clock, the decoder, the frame dump.
# Only reelpak links the window and terminal renderers; the window loads
# SDL2 when it opens.
add_library(platform_vga STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dos_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fli_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_halfblock.cpp
)
target_link_libraries(platform_vga PUBLIC platform_text PRIVATE platform_picture)
artkit_set_options(platform_vga)

add_library(platform_vga_screens STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vga13_live.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_term.cpp
)
target_link_libraries(platform_vga_screens PUBLIC platform_vga platform_window PRIVATE platform_term)
artkit_set_options(platform_vga_screens)
