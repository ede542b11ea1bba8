# Shared by ./play and ./test: installs the Debian packages the build needs, then configures and
# builds one build folder. Sourced, not run; callers set BUILD_DIR and CMAKE_ARGS.
set -euo pipefail

TESSERA_PACKAGES=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the installed menu entry and metadata are validated by ./test; CPack's Debian package reads
  # the binary's library needs with dpkg-shlibdeps (dpkg-dev), which asks file what it is
  desktop-file-utils appstream dpkg-dev file
  # ./test checks the package with Debian's own checker and reads the manual page as man does; the
  # package's fonts are those of fonts-dejavu-core and fonts-dosis
  lintian man-db fonts-dejavu-core fonts-dosis
  # the real-window test opens the game on an X server of its own, drawn by Mesa's software OpenGL
  # (GLX for the window, EGL for the offscreen driver)
  xvfb libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)

tessera_install_packages() {
  local missing=()
  for pkg in "${TESSERA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

tessera_build() {
  local root="$1" build_dir="$2"; shift 2
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build_dir" "${generator[@]}" "$@" >&2
  fi
  cmake --build "$build_dir" -j "${TESSERA_JOBS:-$(nproc)}" >&2
}
