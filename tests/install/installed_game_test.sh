#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a temporary prefix, then started from
# another working folder, and again after the whole prefix has moved. The installed menu entry and
# metadata go through the desktop's own validators when they are installed.
#   installed_game_test.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" app_id="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
for file in bin/tessera share/tessera/levels/1.txt share/tessera/fonts/DejaVuSans.ttf \
            share/tessera/fonts/LICENSE-DejaVu.txt share/tessera/fonts/AUTHORS-DejaVu.txt \
            share/tessera/fonts/Dosis-ExtraBold.otf share/tessera/fonts/LICENSE-Dosis.txt \
            "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/tessera.6.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# The package's layout stays the package's: the plain install ships the fonts themselves.
[ ! -e "$prefix/games" ] || fail "the plain install made $prefix/games"
[ ! -L "$prefix/share/tessera/fonts/DejaVuSans.ttf" ] || fail "the plain install's font is a link"
# `man tessera` finds the page by the prefix's bin/ on PATH, as after any install.
if command -v man >/dev/null; then
  (unset MANPATH; PATH="$prefix/bin:$PATH" MANWIDTH=80 man tessera 2>&1) | grep -q "tessera sim --merge FILE" ||
    fail "man tessera does not find the installed page"
fi
[ -f "$desktop" ] || fail "the menu entry $desktop is not installed"
[ -f "$metainfo" ] || fail "the metadata $metainfo is not installed"

# Every PNG icon is as large as the folder it sits in says, and the sizes menus use are all there.
for side in 16 24 32 48 64 128 256 512; do
  png="$share/icons/hicolor/${side}x${side}/apps/$app_id.png"
  [ -f "$png" ] || fail "no ${side}x${side} icon"
  file "$png" | grep -q "PNG image data, $side x $side," || fail "$(file "$png")"
done

# The menu entry starts this very executable, wherever the prefix is.
exec_line="$(grep '^Exec=' "$desktop")"
[ "$exec_line" = "Exec=\"$prefix/bin/tessera\"" ] || fail "the menu entry says $exec_line"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
  echo "desktop-file-validate is not installed; the menu entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  # The whole tree, so the metadata's menu entry and icon must be found where it names them.
  appstreamcli validate-tree --no-net --explain "$prefix" || fail "appstreamcli rejects the metadata"
else
  echo "appstreamcli is not installed; the metadata is not validated"
fi

# Started from elsewhere, as the menu starts it: nothing may come from or go to the working folder,
# and the player's data goes to the platform's folder for it (here under a stand-in home).
release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)"
run_from_elsewhere() {
  local game="$1" away="$scratch/elsewhere-$RANDOM"
  mkdir -p "$away" && cd "$away"
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
  local version
  version="$("$game" --version)"
  [ "$version" = "tessera $release" ] || fail "$game --version says \"$version\", the metadata's release $release"
  "$game" shot --out shot.png --size 180x320 || fail "$game shot failed"
  [ -s shot.png ] || fail "$game shot wrote no picture"
  "$game" --quit-after 0.5 || fail "$game did not play"
  [ -f "$XDG_DATA_HOME/tessera/tessera/profile.json" ] || fail "$game kept no profile in the platform's folder"
  [ "$(ls -A)" = "shot.png" ] || fail "$game left $(ls -A | tr '\n' ' ')in its working folder"
  cd "$scratch"
}
run_from_elsewhere "$prefix/bin/tessera"
mv "$prefix" "$scratch/moved"
run_from_elsewhere "$scratch/moved/bin/tessera"
echo "installed game runs from $prefix and from a moved prefix"
