# Script mode: cmake -DSOURCE_DIR=<memberform> -DOUTPUT=<file.cpp> -P embed_screens.cmake
# Turns the binary screen dumps into the program's screen images. A dump ends
# at its last used line (and whole lines only count), so each image is
# padded to the full 4000 bytes with spaces in light grey on black.
set(images
  TITLE.BIN kTitleScreen
  COURIER.BIN kCourierForm
  DISTRO.BIN kDistroForm
  ARTIST.BIN kArtistForm
  CODER.BIN kCoderForm
  ESSAY.BIN kEssayScreen)
set(screen_bytes 4000)
set(line_bytes 160)

set(out "// Generated from the screen dumps by embed_screens.cmake.\n")
string(APPEND out "#include \"memberform/screen_images.h\"\n\nnamespace memberform {\n")
list(LENGTH images count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET images ${i} file_name)
  list(GET images ${j} variable)
  file(READ ${SOURCE_DIR}/${file_name} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR lines "${hex_length} / 2 / ${line_bytes}")
  math(EXPR used "${lines} * ${line_bytes}")
  if(used GREATER screen_bytes)
    message(FATAL_ERROR "${file_name} holds more than 25 lines")
  endif()
  math(EXPR used_hex "${used} * 2")
  string(SUBSTRING "${hex}" 0 ${used_hex} hex)
  math(EXPR pad_cells "(${screen_bytes} - ${used}) / 2")
  if(pad_cells GREATER 0)
    string(REPEAT "2007" ${pad_cells} padding)
    string(APPEND hex "${padding}")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND out "\n// ${file_name}\nconst ScreenImage ${variable} = {{${bytes}}};\n")
endforeach()
string(APPEND out "\n}  // namespace memberform\n")
file(WRITE ${OUTPUT} "${out}")
