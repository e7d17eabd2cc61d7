#!/usr/bin/env bash
# Checks the include arrows between the source folders.
#   check_layers.sh SRC qt       no core file includes a Qt header
#   check_layers.sh SRC layers   every folder includes only the folders below it
#
# The Qt code lives in the gui/ folders (the domains' window subfolders and the
# desktop program src/gui/) and in platform/qt/; every other folder is core.
# From the bottom up:
#   platform/                   number text, text files, canvases
#   model/                      the beam model, the solver, the solution, messages
#   setup/ present/             the domains beside each other, over model/
#   editing/                    over present/: the edit rules read clicks on
#                               the beam as it is drawn (present/screen_geometry.h)
#   run/                        the analysis run over the domains
#   shell/                      start-up, settings, the document; its main window starts runs
#   cli/ gui/ (web/)            the programs
# A gui/ folder may use its own domain, the core below it, platform/qt and the
# tool windows' host (editing/gui/hosted_window.h); no tool window includes the
# main window.
set -euo pipefail
src=$1
mode=$2
cd "$src"

status=0
fail() {
  echo "$1"
  status=1
}

# The folder of a source file: its first two path parts when the second is
# gui or qt ("editing/gui", "platform/qt"), else the first.
folder_of() {
  local f=$1
  local first=${f%%/*}
  local rest=${f#*/}
  local second=${rest%%/*}
  if [ "$rest" != "$f" ] && { [ "$second" = gui ] || [ "$second" = qt ]; } && [ "$rest" != "$second" ]; then
    echo "$first/$second"
  else
    echo "$first"
  fi
}

is_qt_folder() {
  case $1 in
    */gui | gui | platform/qt) return 0 ;;
    *) return 1 ;;
  esac
}

# The folders each folder may include (besides itself).
allowed() {
  case $1 in
    platform) echo "" ;;
    model) echo "platform" ;;
    setup | present) echo "platform model" ;;
    editing) echo "platform model present" ;;
    run) echo "platform model setup editing present" ;;
    shell) echo "platform model setup editing present run" ;;
    platform/qt) echo "platform" ;;
    editing/gui) echo "platform platform/qt model present editing" ;;
    setup/gui) echo "platform platform/qt model setup present editing editing/gui" ;;
    present/gui) echo "platform platform/qt model present editing editing/gui" ;;
    shell/gui) echo "platform platform/qt model setup editing present run shell editing/gui setup/gui present/gui" ;;
    cli | web) echo "platform model setup editing present run shell" ;;
    gui) echo "platform platform/qt model setup editing present run shell editing/gui setup/gui present/gui shell/gui" ;;
    *) echo "?" ;;
  esac
}

files=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)
for f in $files; do
  from=$(folder_of "$f")
  if [ "$mode" = qt ]; then
    if ! is_qt_folder "$from" && grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q' "$f"; then
      fail "Qt included in a core file: $f"
    fi
    continue
  fi
  rules=$(allowed "$from")
  if [ "$rules" = "?" ]; then
    fail "$f: a folder the layer rules do not know ($from)"
    continue
  fi
  while IFS= read -r inc; do
    [ -z "$inc" ] && continue
    to=$(folder_of "$inc")
    [ "$to" = "$from" ] && continue
    ok=0
    for a in $rules; do [ "$a" = "$to" ] && ok=1; done
    [ $ok = 1 ] || fail "$f includes $inc: $from may include only ${rules:-nothing outside itself}"
    if [ "$inc" = shell/gui/main_window.h ] && [ "$from" != shell/gui ] && [ "$from" != gui ]; then
      fail "$f includes the main window: tool windows talk to their host (editing/gui/hosted_window.h)"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done
exit $status
