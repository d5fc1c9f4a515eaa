#!/usr/bin/env bash
# Installs every Debian 12 package the wallet needs to build, run and test.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config git ca-certificates \
  clang libclang-rt-14-dev clang-format python3 openssl \
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtquickcontrols2-5-dev \
  libqt5svg5-dev libqt5sql5-sqlite libqt5network5 libqt5concurrent5 \
  qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-templates2 \
  qml-module-qtquick-window2 qml-module-qtquick-layouts qml-module-qtquick-dialogs \
  qml-module-qtquick-controls qml-module-qtqml-models2 \
  qml-module-qtgraphicaleffects qml-module-qttest qml-module-qt-labs-settings \
  libqzxing-dev libssl-dev libsecp256k1-dev nlohmann-json3-dev libcurl4-openssl-dev \
  libqzxing3 sqlite3 xvfb xauth
# npm fetches the interface fonts; a Node.js that brings its own npm is kept.
if ! command -v npm >/dev/null; then
  $SUDO apt-get install -y -q --no-install-recommends npm
fi
bash "$(dirname "$0")/fetch-fonts.sh"
