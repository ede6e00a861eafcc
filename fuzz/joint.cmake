# The joint takes every byte from its peers: the wire's decoding on its own,
# and the server's rules fed two artists' messages.
artkit_fuzzer(fuzz_joint_wire ${CMAKE_CURRENT_LIST_DIR}/fuzz_joint_wire.cpp cellsmith_joint)
artkit_fuzzer(fuzz_joint_rules ${CMAKE_CURRENT_LIST_DIR}/fuzz_joint_rules.cpp cellsmith_joint)
