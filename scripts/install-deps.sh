#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pelmora need.
# Runs apt-get only when something is missing, so repeated builds stay fast.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-image-formats-plugins libgl-dev
  libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool xclip x11-utils imagemagick openbox
  qt6-wayland weston qt6ct
  poppler-utils python3-pil python3-pyatspi dbus-daemon
  libcups2-dev cups cups-client
  desktop-file-utils appstream
  clang libclang-rt-14-dev libssl-dev
  locales
  pandoc lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
