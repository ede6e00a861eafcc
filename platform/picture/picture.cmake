# The exact VGA picture: the console font, the text-mode rasterizer and PNG
# files. No SDL: the PNG export and the frame dump use it without a window.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
add_library(platform_picture STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_picture.cpp
)
target_link_libraries(platform_picture PUBLIC platform_text PRIVATE platform_term PNG::PNG ZLIB::ZLIB)
artkit_set_options(platform_picture)
