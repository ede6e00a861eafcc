#!/usr/bin/env bash
# Where the real cellsmith --png writes: standard output for "-", into a FIFO
# and a character device in place (both stay what they were), through a link
# into the file it names, never over its own input by another spelling, and
# never over a read-only file.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
[ -r /usr/share/consolefonts/default8x16.psf.gz ] || { echo "no console font: skipped"; exit 77; }

cd "$E2E_DIR"
printf 'art\r\n' > art.ans
signature=89504e470d0a1a0a
starts_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "$signature" ]; }

"$editor" --png art.ans - > piped.bin || e2e_fail "--png to standard output failed"
starts_png piped.bin || e2e_fail "standard output got no PNG"
[ ! -e ./- ] || e2e_fail "a file named - was made"

mkfifo pipe
# The reader has the FIFO open before the editor starts (a FIFO nobody reads
# is refused at once), and reads until the writer has come and gone.
perl -e '
  use Fcntl;
  sysopen(my $f, "pipe", O_RDONLY | O_NONBLOCK) or die "open: $!";
  open(my $ready, ">", "reader.ready"); close $ready;
  fcntl($f, F_SETFL, 0);
  open(my $out, ">", "from_pipe.bin") or die;
  my ($got, $buffer, $tries) = (0, "", 0);
  while (1) {
    my $n = sysread($f, $buffer, 65536);
    if ($n) { print $out $buffer; $got = 1; next; }
    last if $got || ++$tries > 1000;
    select(undef, undef, undef, 0.01);
  }' &
reader=$!
for ((i = 0; i < 200; i++)); do [ -e reader.ready ] && break; sleep 0.02; done
"$editor" --png art.ans pipe || e2e_fail "--png into a FIFO failed"
wait "$reader"
starts_png from_pipe.bin || e2e_fail "the FIFO's reader got no PNG"
[ -p pipe ] || e2e_fail "the FIFO was replaced"

# A character device of the test's own: a null device made here.
if mknod null c 1 3 2>/dev/null; then
  "$editor" --png art.ans null || e2e_fail "--png into a character device failed"
  [ -c null ] || e2e_fail "the character device was replaced by a $(stat -c %F null)"
fi

printf 'old' > real.png
ln -s real.png link.png
"$editor" --png art.ans link.png || e2e_fail "--png through a link failed"
[ -L link.png ] || e2e_fail "the link was replaced"
starts_png real.png || e2e_fail "the file the link names got no PNG"

cp art.ans before.ans
set +e
"$editor" --png art.ans ./art.ans 2> err.txt
code=$?
set -e
[ "$code" = 2 ] || e2e_fail "--png over its own input by another spelling: exit $code"
cmp -s art.ans before.ans || e2e_fail "the input was written over"
grep -qF "would replace ./art.ans itself" err.txt || e2e_fail "no reason given: $(cat err.txt)"

printf 'keep' > locked.png
chmod 0444 locked.png
set +e
"$editor" --png art.ans locked.png 2> err.txt
code=$?
set -e
[ "$code" = 1 ] || e2e_fail "--png over a read-only file: exit $code"
[ "$(cat locked.png)" = keep ] || e2e_fail "the read-only file was written over"
[ "$(stat -c %a locked.png)" = 444 ] || e2e_fail "the read-only file's mode changed"
grep -qF "locked.png: Permission denied" err.txt || e2e_fail "no reason given: $(cat err.txt)"
echo ok
