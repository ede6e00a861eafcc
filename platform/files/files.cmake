# DOS error numbers and texts, the directory search, whole-file replacement
# and the no-replace rename. Part of platform_text: every program that links
# the text core has files too.
file(GLOB files_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(platform_text PRIVATE ${files_sources})
