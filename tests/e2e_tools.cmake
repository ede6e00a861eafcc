# Test-only programs that the end-to-end tests drive: each is built from
# e2e_tools/NAME.cpp with LIBRARY, and the scripts e2e/PATTERN find it
# through the environment variable VARIABLE.
function(artkit_e2e_probe name library variable pattern)
  add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/e2e_tools/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${library})
  artkit_set_options(${name})
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/e2e/${pattern})
  foreach(script ${scripts})
    get_filename_component(stem ${script} NAME_WE)
    set_property(TEST e2e_${stem} APPEND PROPERTY ENVIRONMENT "${variable}=$<TARGET_FILE:${name}>")
  endforeach()
endfunction()

# The terminal's own end-to-end tests (tmux), and the window's (Xvfb).
artkit_e2e_probe(term_probe platform_term TERM_PROBE terminal_*.sh)
artkit_e2e_probe(window_probe platform_window WINDOW_PROBE window_*.sh)
