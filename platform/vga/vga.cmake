# Mode 0x13 and the FLI playback kit: video memory and DAC, the retrace, DOS
# handles, the player's clock, the decoder, the frame dump, the terminal
# picture's encoders (half blocks, kitty images, sixel). The window and the
# terminal picture are a library of their own that only reelpak links; the
# window loads SDL2 when it opens.
set(vga_screen_sources
  ${CMAKE_CURRENT_LIST_DIR}/vga13_live.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_term.cpp
)
file(GLOB vga_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM vga_sources ${vga_screen_sources})

add_library(platform_vga STATIC ${vga_sources})
# The terminal picture's encoders ask the terminal what it can show.
target_link_libraries(platform_vga PUBLIC platform_text platform_term PRIVATE platform_picture)
artkit_set_options(platform_vga)

add_library(platform_vga_screens STATIC ${vga_screen_sources})
target_link_libraries(platform_vga_screens PUBLIC platform_vga platform_window PRIVATE platform_term)
artkit_set_options(platform_vga_screens)

# The decoder is built for speed in every optimised build, also where its
# library is built for size (reelpak's program file): at -Os the compiler turns
# its short runs into string instructions that take twice the time.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fli_decode.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
