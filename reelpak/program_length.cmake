# Brings the built program file to its configured length: strip (release
# only), then pad with zero bytes, then check. Never strip after padding: the
# program tells converter from player by this exact length.
if(STRIP)
  execute_process(COMMAND ${STRIP} --strip-all ${FILE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "reelpak: stripping ${FILE} failed")
  endif()
endif()
file(SIZE ${FILE} size)
if(size GREATER LENGTH)
  file(REMOVE ${FILE})
  message(FATAL_ERROR "reelpak: the program file is ${size} bytes, more than its configured "
    "length of ${LENGTH} bytes. Raise REELPAK_PROGRAM_LENGTH in reelpak/CMakeLists.txt.")
endif()
execute_process(COMMAND truncate -s ${LENGTH} ${FILE} RESULT_VARIABLE failed)
file(SIZE ${FILE} size)
if(failed OR NOT size EQUAL LENGTH)
  file(REMOVE ${FILE})
  message(FATAL_ERROR "reelpak: padding ${FILE} to ${LENGTH} bytes failed")
endif()
