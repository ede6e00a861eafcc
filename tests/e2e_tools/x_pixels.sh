# Sourced after x_display.sh by the tests that read a window's pixels:
# pixel X Y names the colour of a pixel of $dir/shot.png as ImageMagick does
# ("srgb(170,0,0)"); shows X Y COLOUR takes pictures of window $wid until
# that pixel is COLOUR (up to 10 seconds: the program draws a moment after
# it has been asked to).
pixel() { convert "$dir/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
shows() {
  local i
  for ((i = 0; i < 100; i++)); do
    import -window "$wid" "$dir/shot.png" 2>/dev/null && [ "$(pixel "$1" "$2")" = "$3" ] &&
      return 0
    sleep 0.1
  done
  return 1
}
