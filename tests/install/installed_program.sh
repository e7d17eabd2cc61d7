#!/usr/bin/env bash
# The installed program, started as a user starts it: `cmake --install` into a
# temporary prefix that is then made read-only (for root too), `girdo FILE.gdo`
# with GIRDO_HOME unset and a temporary HOME, F5 and Ctrl+Q pressed through the
# X server (xdotool). The file opens, the analysis writes the six files into the
# per-user folder, nothing into the prefix. Then a setup file that cannot be
# read: its message, an empty model (F5 analyses nothing), and a clean end.
# Usage: installed_program.sh BUILD_DIR  (needs DISPLAY: ./test runs ctest under xvfb-run)
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
prefix=$tmp/prefix
immutable=0
pids=()

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ "$immutable" = 1 ]; then chattr -R -i "$prefix" 2>/dev/null || true; fi
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "installed_program: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no DISPLAY"
command -v xdotool >/dev/null || fail "xdotool is missing (tools/install-deps installs it)"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/girdo bin/girdo-gui share/applications/girdo.desktop share/mime/packages/girdo.xml \
         share/icons/hicolor/scalable/apps/girdo.svg share/icons/hicolor/48x48/apps/girdo.png \
         share/icons/hicolor/256x256/apps/girdo.png share/girdo/examples/two_span.gdo \
         share/girdo/examples/cantilever.gdo share/girdo/examples/report.tex; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# The desktop entry runs the installed program by its full path.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/girdo.desktop")
[ "$exec_line" = "\"$prefix/bin/girdo-gui\" %f" ] || fail "desktop entry: Exec=$exec_line"

# Read-only: permissions, and for root (whom they do not stop) the immutable flag.
chmod -R a-w "$prefix"
if touch "$prefix/bin/.probe" 2>/dev/null; then
  rm -f "$prefix/bin/.probe"
  chattr -R +i "$prefix" 2>/dev/null && immutable=1
  touch "$prefix/bin/.probe" 2>/dev/null && fail "cannot make the prefix read-only here"
fi

# Waits for the program's window, gives it the keyboard and presses keys.
window_of() {
  local pid=$1 wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name 'Girdo' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window of process $pid"
  echo "$wid"
}
press() {
  local wid=$1; shift
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}
ended() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

home=$tmp/home
mkdir -p "$home"
data=$home/.local/share/girdo
example=$prefix/share/girdo/examples/two_span.gdo
# Started as the menu starts it: the entry's program, without the prefix's
# bin on PATH.
program=${exec_line#\"}
program=${program%%\"*}
env -u GIRDO_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" PATH=/usr/bin:/bin \
  "$program" "$example" 2>"$tmp/stderr1" &
pid=$!
pids+=("$pid")
wid=$(window_of "$pid")
sleep 0.5
title=$(xdotool getwindowname "$wid")
[ "$title" = "two_span.gdo - Girdo" ] || fail "the title does not name the file opened: $title"
press "$wid" F5
six=(Girdo.dat Girdo.gdo Girdo-r.tex Girdo-d.tex Girdo-s.tex Girdo-m.tex)
for _ in $(seq 100); do
  all=1
  for f in "${six[@]}"; do [ -s "$data/$f" ] || all=0; done
  [ "$all" = 1 ] && break
  sleep 0.1
done
for f in "${six[@]}"; do [ -s "$data/$f" ] || fail "$f not written into $data"; done
cmp -s "$data/Girdo.gdo" "$example" || fail "Girdo.gdo is not the file opened at start-up"
press "$wid" ctrl+q
ended "$pid" || fail "Ctrl+Q did not end the program (nothing was changed)"
wait "$pid" || fail "the program ended with status $?"
[ -s "$data/Girdo.ini" ] || fail "Girdo.ini not written into $data"
grep -q "^recent $example\$" "$data/Girdo-desktop.ini" || fail "the file is not among the recent files"
if find "$prefix" -newer "$home" -type f | grep -q .; then fail "a file was written into the prefix"; fi

# A setup file that cannot be read: its message, and the program starts empty.
printf ' 0  0 \r\n oops \r\n' > "$tmp/bad.gdo"
GIRDO_HOME=$tmp/girdo-home "$build/bin/girdo" "$tmp/bad.gdo" 2>"$tmp/stderr2" &
pid=$!
pids+=("$pid")
wid=$(window_of "$pid")
sleep 0.5
grep -q "bad.gdo" "$tmp/stderr2" || fail "no message for the unreadable file: $(cat "$tmp/stderr2")"
press "$wid" F5  # an empty model has no support: nothing is analysed or written
sleep 0.5
[ ! -e "$tmp/girdo-home/Girdo.dat" ] || fail "an empty model was analysed"
press "$wid" ctrl+q
ended "$pid" || fail "Ctrl+Q did not end the program"
[ -s "$tmp/girdo-home/Girdo.ini" ] || fail "Girdo.ini not written into GIRDO_HOME"
echo "installed_program: ok"
