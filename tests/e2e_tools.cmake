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
