#!/usr/bin/env bash
# Writes to standard output a two-frame FLI animation of black frames with
# its ring frame, for the end-to-end tests of the player.
printf '\xd2\x00\x00\x00\x11\xaf\x02\x00\x40\x01\xc8\x00\x08\x00\x00\x00\x05\x00'
head -c 110 /dev/zero
for _ in 1 2 3; do
  printf '\x16\x00\x00\x00\xfa\xf1\x01\x00'
  head -c 8 /dev/zero
  printf '\x06\x00\x00\x00\x0d\x00'
done
