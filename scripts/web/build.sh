#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ (index.html, tessera.js, tessera.wasm,
# tessera.data and nothing else): a folder any static file host can serve as it is. The build
# tree itself is build-web-tree/.
#
# SDL2 and its companions come from Debian's own source packages, built once as static WebAssembly
# libraries into a cache folder that later runs reuse (a stamp per library); Emscripten's own SDL
# ports would be downloaded, and nothing is downloaded here but Debian packages.
#
#   scripts/web/build.sh [OUT_DIR]      default: build-web/ in the project
# Environment: TESSERA_WEB_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/tessera-web),
# TESSERA_JOBS (parallel build jobs).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out_dir="${1:-$root/build-web}"
build_dir="$out_dir-tree"
cache="${TESSERA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera-web}"
prefix="$cache/prefix"
jobs="${TESSERA_JOBS:-$(nproc)}"
# The optimised link runs Emscripten's JavaScript tools, which need acorn from Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs

source "$root/scripts/web/packages.sh"
tessera_web_install_packages

# One library: configured with Emscripten's cmake wrapper against what is already in the prefix,
# built and installed there; its stamp says it need not be built again.
build_library() {
  local name="$1" source_package="$2"; shift 2
  local stamp="$prefix/stamps/$name"
  [ -f "$stamp" ] && return 0
  local src
  src="$(find "$cache/src" -maxdepth 1 -type d -name "$source_package-[0-9]*" | sort | tail -n 1)"
  if [ -z "$src" ]; then
    (cd "$cache/src" && apt-get source -qq "$source_package" >/dev/null)
    src="$(find "$cache/src" -maxdepth 1 -type d -name "$source_package-[0-9]*" | sort | tail -n 1)"
  fi
  echo "Building $name for WebAssembly from $(basename "$src")" >&2
  local work="$cache/build/$name"
  rm -rf "$work"
  # The toolchain file searches only its own root for packages: the prefix joins it.
  emcmake cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" >"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; exit 1; }
  cmake --build "$work" -j "$jobs" >>"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; exit 1; }
  cmake --install "$work" >>"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; exit 1; }
  mkdir -p "$prefix/stamps"
  touch "$stamp"
}

mkdir -p "$cache/src" "$cache/build"
build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_library sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game's pictures are SVG files, which SDL2_image reads itself; no other format is needed.
build_library sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_SVG=ON
# Every sound the game plays is made by its own synthesiser as WAV data.
build_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSERA_WEB=ON \
    -DTESSERA_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >&2
fi
cmake --build "$build_dir" -j "$jobs" --target tessera_web >&2

# The page carries its icon inline, so the folder holds only what the game is made of.
rm -rf "$out_dir"
mkdir -p "$out_dir"
cp "$build_dir"/tessera.js "$build_dir"/tessera.wasm "$build_dir"/tessera.data "$out_dir/"
icon="data:image/svg+xml;base64,$(base64 -w0 "$root/assets/icons/tessera.svg")"
sed "s|@TESSERA_ICON@|$icon|" "$root/web/index.html" >"$out_dir/index.html"
