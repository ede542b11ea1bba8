#!/usr/bin/env bash
# The Debian package as a packager and a player meet it: built by CPack into a temporary folder,
# laid out as Debian keeps a game, accepted by lintian (when installed) with no error or warning,
# and the game inside it started from its unpacked tree, finding its assets from /usr/games and
# its fonts through the links into fonts-dejavu-core and fonts-dosis.
#   package_test.sh BUILD_DIR APP_ID HARDENED     HARDENED: 1 when the build is an optimised one
set -euo pipefail
build="$1" app_id="$2" hardened="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
deb="$(ls "$scratch"/out/tessera_*.deb)"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/tessera usr/share/tessera/levels/1.txt usr/share/man/man6/tessera.6.gz \
            usr/share/doc/tessera/copyright usr/share/doc/tessera/changelog.gz \
            "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"; do
  [ -f "$root/$file" ] || fail "the package has no $file"
done
[ ! -e "$root/usr/bin" ] || fail "the package puts files in /usr/bin, not in /usr/games as its section says"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is $(dpkg-deb -f "$deb" Section)"
grep -q '^Exec="/usr/games/tessera"$' "$root/usr/share/applications/$app_id.desktop" ||
  fail "the package's menu entry says $(grep '^Exec=' "$root/usr/share/applications/$app_id.desktop")"
# The changelog's entry for this version tells of the levels the package holds.
levels="$(ls "$root/usr/share/tessera/levels" | grep -c '^[0-9]*\.txt$')"
entry="$(gzip -dc "$root/usr/share/doc/tessera/changelog.gz" | sed '/^ -- /q')"
grep -q "\b$levels levels\b" <<<"$entry" ||
  fail "the changelog's entry for $(dpkg-deb -f "$deb" Version) does not say the package's $levels levels: $entry"
# The fonts are links into the distribution's font package, which the package depends on.
for package in fonts-dejavu-core fonts-dosis; do
  dpkg-deb -f "$deb" Depends | grep -q "$package" || fail "the package does not depend on $package"
done
for font in truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf opentype/dosis/Dosis-ExtraBold.otf; do
  [ "$(readlink "$root/usr/share/tessera/fonts/${font##*/}")" = "../../fonts/$font" ] ||
    fail "the package's ${font##*/} is not a link into /usr/share/fonts/$font"
done

# The unpacked game, with the system's fonts where the package's links lead.
if [ -d /usr/share/fonts/truetype/dejavu ] && [ -d /usr/share/fonts/opentype/dosis ]; then
  mkdir -p "$root/usr/share/fonts/truetype" "$root/usr/share/fonts/opentype"
  ln -s /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/dejavu"
  ln -s /usr/share/fonts/opentype/dosis "$root/usr/share/fonts/opentype/dosis"
  cd "$scratch"
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
  "$root/usr/games/tessera" shot --out "$scratch/shot.png" --size 180x320 || fail "the packaged game could not run"
  [ -s "$scratch/shot.png" ] || fail "the packaged game wrote no picture"
else
  echo "fonts-dejavu-core or fonts-dosis is not installed; the packaged game is not started"
fi

# The manual page, read as man reads it: no complaint from the formatter, every command named.
if command -v man >/dev/null; then
  page="$root/usr/share/man/man6/tessera.6.gz"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$scratch/man.err"
  [ ! -s "$scratch/man.err" ] || fail "the manual page has faults: $(cat "$scratch/man.err")"
  text="$(MANWIDTH=80 man -M "$root/usr/share/man" tessera 2>&1)" || fail "man tessera: $text"
  for word in check-level run shot sim sounds "EXIT STATUS" FILES ENVIRONMENT; do
    grep -q -- "$word" <<<"$text" || fail "man tessera does not mention $word"
  done
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    fail "lintian rejects the package: $(grep -v 'running with root privileges' "$scratch/lintian.log")"
  # Lintian tells of an unhardened binary only as information; a debug or sanitizer build is not
  # hardened, so this holds only for an optimised one.
  if [ "$hardened" = 1 ]; then
    lintian -I --tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro "$deb" 2>/dev/null \
      >"$scratch/hardening.log" || true
    [ ! -s "$scratch/hardening.log" ] || fail "the binary is not hardened: $(cat "$scratch/hardening.log")"
  fi
else
  echo "lintian is not installed; the package is not checked by it"
fi
echo "the package $(basename "$deb") is laid out for Debian and its game runs"
