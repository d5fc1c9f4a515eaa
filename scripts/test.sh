#!/usr/bin/env bash
# Installs what is needed, checks the style (scripts/lint.sh), builds everything, runs every
# test, runs the whole suite once more built with clang under AddressSanitizer and UBSan, then
# builds the fuzz targets with the same compiler and sanitizers and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/lint.sh
bash scripts/build.sh
# Tests run with a home folder of their own, so no test touches the user's data folder.
export HOME="$(mktemp -d)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

# The suite under the sanitizers; what Qt itself leaks is named in tests/sanitizer.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVLY_SANITIZE=ON -DVLY_BENCH=OFF
cmake --build build-asan --parallel "$(nproc)"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVLY_FUZZ=ON \
  -DVLY_FUZZ_SECONDS="${VLY_FUZZ_SECONDS:-20}"
cmake --build build-fuzz --parallel "$(nproc)"
ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)" -L fuzz
