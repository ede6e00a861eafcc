# Mode 0x13 and the FLI playback kit: video memory and DAC, the retrace,
# the player's clock, the decoder, the frame dump.
# Only reelpak links the window and terminal renderers (and with them SDL2).
add_library(platform_vga STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dos_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fli_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fli_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_halfblock.cpp
)
target_link_libraries(platform_vga PUBLIC platform_text)
artkit_set_options(platform_vga)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
add_library(platform_vga_screens STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vga13_live.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vga13_term.cpp
)
target_link_libraries(platform_vga_screens PUBLIC platform_vga PRIVATE platform_term PkgConfig::SDL2)
artkit_set_options(platform_vga_screens)

# The decoder is built for speed in every optimised build, also where its
# library is built for size (reelpak's program file): at -Os the compiler turns
# its short runs into string instructions that take twice the time.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fli_decode.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O2>")
