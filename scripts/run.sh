#!/usr/bin/env bash
# Installs what is needed, builds, and starts the wallet from the repository folder,
# where it reads ./config.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/app/vlywallet "$@"
