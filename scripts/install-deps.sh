#!/usr/bin/env bash
# Installs the Debian packages Redline needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  libsqlite3-dev sqlite3          # save store
  nlohmann-json3-dev              # content files
  libglm-dev                      # maths
  libsdl2-dev libsdl2-mixer-dev   # window, input, audio
  libepoxy-dev                    # OpenGL loader
  libbullet-dev                   # rigid bodies and ray casts
  libstb-dev fonts-dejavu-core    # fonts, images
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  xvfb xdotool xauth              # window tests
  strace                          # kill-at-every-write tests (tests/store_faults/run_purchase_kills.sh)
  clang libclang-rt-dev           # fuzzing (scripts/run-fuzz.sh, REDLINE_FUZZ)
  dpkg-dev file lintian           # the Debian package: dependencies from the linked libraries, its check
  desktop-file-utils appstream    # checks of the menu entry and the AppStream metainfo
  python3                         # content generators in tools/ (the icon test runs make_icon.py)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
