# Screen memory, keys, mouse driver, clock, shell, the backend interface with
# the headless backend, and a DOS program's console output and line input.
file(GLOB text_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(platform_text PRIVATE ${text_sources})
