#!/usr/bin/env bash
# Brings the three interface fonts (SIL Open Font License) into ui/fonts from the npm registry,
# at pinned package versions, and checks every file against its known SHA-256.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=ui/fonts

# file name in ui/fonts | package | path inside the package | SHA-256
fonts=(
  "ArchivoBlack-Regular.ttf|@expo-google-fonts/archivo-black@0.4.1|400Regular/ArchivoBlack_400Regular.ttf|eebc45532e97d1c28998f1a44029562452df7fecc20401ad2eb06f53126a2602"
  "ArchivoBlack-OFL.txt|@expo-google-fonts/archivo-black@0.4.1|LICENSE_FONT|3173acd82f8c6159b5b1037b539fcbd4edff68e65c2ea8b9412b5a5ca97b08ff"
  "Exo2-Regular.ttf|@expo-google-fonts/exo-2@0.4.2|400Regular/Exo2_400Regular.ttf|2a115d5917c52ce83e5f5e5c8139b19038d70d7386d2f454178b4c6d2694b4c0"
  "Exo2-Bold.ttf|@expo-google-fonts/exo-2@0.4.2|700Bold/Exo2_700Bold.ttf|36c27d1c5a90430d7a788e07c22f35c0aa21e35829b7ae2ce6db27124046401f"
  "Exo2-OFL.txt|@expo-google-fonts/exo-2@0.4.2|LICENSE_FONT|7f95a8eeecc6904ffc81cd10cc8ebc7fcee72a67922924bf45f02dff03b88127"
)

all_present=1
for entry in "${fonts[@]}"; do
  IFS='|' read -r name _ _ sum <<<"$entry"
  if ! echo "$sum  $dest/$name" | sha256sum --check --status 2>/dev/null; then all_present=0; fi
done
if [ "$all_present" -eq 1 ]; then exit 0; fi

if ! command -v npm >/dev/null; then
  echo "fetch-fonts: npm is needed to fetch the fonts (install Debian's npm package)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "${fonts[@]}"; do
  IFS='|' read -r name package inner sum <<<"$entry"
  unpacked="$work/$(echo "$package" | tr '/@' '__')"
  if [ ! -d "$unpacked" ]; then
    mkdir -p "$unpacked"
    (cd "$unpacked" && npm pack --silent "$package" >/dev/null)
    tar -xzf "$unpacked"/*.tgz -C "$unpacked"
  fi
  if ! echo "$sum  $unpacked/package/$inner" | sha256sum --check --status; then
    echo "fetch-fonts: $package $inner does not have the expected SHA-256; not installed" >&2
    exit 1
  fi
  cp "$unpacked/package/$inner" "$dest/$name"
done
echo "fetch-fonts: fonts installed in $dest"
