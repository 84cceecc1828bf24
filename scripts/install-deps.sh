#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Safe to run again.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6 and its QML modules
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-pdf-dev qt6-svg-dev qt6-virtualkeyboard-dev qt6-virtualkeyboard-plugin qt6-qpa-plugins
  qt6-l10n-tools libqt6svg6 libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-dialogs qml6-module-qtquick-window qml6-module-qtquick-pdf qml6-module-qt-labs-lottieqt
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtqml qml6-module-qtquick-shapes
  # libraries
  qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  # headless runs, credential store, fonts, PDF tools
  xvfb xauth libgl1-mesa-dri gnome-keyring dbus dbus-x11 libsecret-tools
  fonts-roboto-unhinted fonts-urw-base35 poppler-utils
  # Windows host: cross compiler and wine
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  # Debian packages of the till: build them, check them, validate the desktop entry and AppStream file
  debhelper dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
