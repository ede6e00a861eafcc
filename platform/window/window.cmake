# SDL2, loaded at run time (dlopen) only when a window opens, and the text
# screen's window. SDL's headers only: nothing here links against SDL2, so
# programs that never open a window never load it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED sdl2)
add_library(platform_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/desktop_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_blend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_zoom.cpp
)
target_include_directories(platform_window SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_compile_options(platform_window PUBLIC ${SDL2_CFLAGS_OTHER})
target_link_libraries(platform_window PUBLIC platform_picture platform_term ${CMAKE_DL_LIBS})
artkit_set_options(platform_window)
