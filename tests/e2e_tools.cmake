# Test-only programs that the tmux end-to-end tests drive.
add_executable(term_probe ${CMAKE_CURRENT_LIST_DIR}/e2e_tools/term_probe.cpp)
target_link_libraries(term_probe PRIVATE platform_term)
artkit_set_options(term_probe)

# The terminal's own end-to-end tests find the probe through TERM_PROBE.
file(GLOB terminal_e2e CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/e2e/terminal_*.sh)
foreach(script ${terminal_e2e})
  get_filename_component(stem ${script} NAME_WE)
  set_property(TEST e2e_${stem} APPEND PROPERTY ENVIRONMENT "TERM_PROBE=$<TARGET_FILE:term_probe>")
endforeach()

# The window's end-to-end tests find theirs through WINDOW_PROBE.
add_executable(window_probe ${CMAKE_CURRENT_LIST_DIR}/e2e_tools/window_probe.cpp)
target_link_libraries(window_probe PRIVATE platform_window)
artkit_set_options(window_probe)
file(GLOB window_e2e CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/e2e/window_*.sh)
foreach(script ${window_e2e})
  get_filename_component(stem ${script} NAME_WE)
  set_property(TEST e2e_${stem} APPEND PROPERTY ENVIRONMENT "WINDOW_PROBE=$<TARGET_FILE:window_probe>")
endforeach()
