# What the scripts under scripts/ share, sourced first thing by each:
#
#   . "$(dirname "$0")/lib.sh"
#
# It turns on bash's strict mode and sets `root`, the source tree, and
# `script`, the script's own name, with which its messages begin.

set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
script="$(basename "$0")"

# Ends the script: the message on standard error, exit code 1.
fail() {
  echo "$script: $*" >&2
  exit 1
}

# Ends the script on arguments it does not take: its usage, exit code 2.
usage_error() {
  echo "usage: scripts/$script $*" >&2
  exit 2
}

# Runs a command as root: directly when the script runs as root, through
# sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Whether the Debian package is installed.
is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Installs what the build, the editor and the tests need (scripts/setup).
setup_machine() {
  "$root/scripts/setup"
}

# The version that CMakeLists.txt gives the project.
project_version() {
  sed -n 's/^project(inveditor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

# configure BUILD PRESET [CMAKE-OPTION...]: the build folder made or brought
# up to date from one of CMakePresets.json's presets.
configure() {
  cmake -S "$root" -B "$1" --preset "$2" "${@:3}"
}

# build BUILD [TARGET...]: everything, or only the targets, on every core.
build() {
  local folder="$1"
  shift
  if [ $# -eq 0 ]; then
    cmake --build "$folder" -j "${JOBS:-$(nproc)}"
  else
    cmake --build "$folder" -j "${JOBS:-$(nproc)}" --target "$@"
  fi
}

# run_tests BUILD [CTEST-OPTION...]: every test of the build, on every core;
# a build without tests fails.
run_tests() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}" "${@:2}"
}

# Sets `wine` and `wineserver`: $WINE when set, else Debian's wine64 or
# whatever wine the PATH has. Fails when there is none.
find_wine() {
  wine="${WINE:-}"
  if [ -z "$wine" ]; then
    local candidate
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
      if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine="$candidate"; break; fi
    done
  fi
  [ -n "$wine" ] || fail "no Wine found (Debian's wine64 package puts it in /usr/lib/wine/wine64)"
  wineserver="$(dirname "$wine")/wineserver64"
  [ -x "$wineserver" ] || wineserver="$(dirname "$wine")/wineserver"
  [ -x "$wineserver" ] || wineserver="$(command -v wineserver || true)"
}

# Wine's name of a file of this machine: its root is drive Z:.
winepath_of() {
  printf 'Z:%s' "$(realpath -m "$1")" | tr '/' '\\'
}

# start_xvfb FOLDER [SIZE]: a virtual X display of its own, a screen of SIZE
# (1280x1024 unless given), its log in FOLDER/xvfb.log. The display is the first free one, or :$DISPLAY_NUMBER
# when that is set. Sets DISPLAY (exported) and `xvfb_pid`, once the display
# takes clients; fails, saying why, when it does not start.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "no Xvfb (Debian's xvfb package)"
  local folder="$1"
  local size="${2:-1280x1024}"
  local display_file="$folder/xvfb-display"
  local display=()
  if [ -n "${DISPLAY_NUMBER:-}" ]; then
    case "$DISPLAY_NUMBER" in
      *[!0-9]*) fail "DISPLAY_NUMBER is a display's number, not \"$DISPLAY_NUMBER\"" ;;
    esac
    display=(":$DISPLAY_NUMBER")
  fi
  rm -f "$display_file"
  # The display's number comes on descriptor 3 once the server is ready.
  Xvfb "${display[@]}" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
    3>"$display_file" >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(tail -n 5 "$folder/xvfb.log")"
    sleep 0.1
  done
  [ -s "$display_file" ] || fail "Xvfb named no display"
  export DISPLAY=":$(head -n 1 "$display_file")"
}

# Ends the display that start_xvfb started, if any.
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
