# Figures of the terminal backend: bytes per typed character, per painted pixel and per full
# repaint, wake-ups and CPU time of idling. Prints them; run build/<preset>/bench/terminal_bench.
# bench/typed_bytes.sh measures the bytes per typed character of any program
# through tmux, the editor's against another editor's.
add_executable(terminal_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp)
target_link_libraries(terminal_bench PRIVATE cellsmith_app platform_term util)
artkit_set_options(terminal_bench)
