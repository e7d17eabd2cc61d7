#!/usr/bin/env bash
# Runs one window test on an X server of its own (Xvfb), so that window tests
# running side by side never take the keyboard focus, the active window or a
# window manager from one another. The server picks a free display itself and
# says which (-displayfd), so servers started at once never collide. The test
# gets a home and configuration folders of its own, which go with it: nothing
# it runs (Qt's file dialogs keep their state there) writes into the user's.
#   own_display.sh PROGRAM [ARGS...]
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own_display.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "own_display.sh: Xvfb gave no display within 10 s" >&2
  exit 1
fi
mkdir -p "$dir/home/.config" "$dir/home/.local/share" "$dir/home/.cache"
mkdir -m 700 "$dir/runtime"
DISPLAY=":$(tr -d '\n' <"$dir/display")" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
  XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache" \
  XDG_RUNTIME_DIR="$dir/runtime" "$@"
