#!/usr/bin/env bash
# Builds if needed, then writes a PNG of every screen of the real interface, drawn under Xvfb at
# 1024 x 768, into build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  bash scripts/build.sh
else
  cmake --build build --parallel "$(nproc)" --target vly_screenshots
fi
out="$PWD/build/screenshots"
rm -rf "$out"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ./build/tests/screenshots/vly_screenshots "$out"
echo "Screenshots are in $out"
