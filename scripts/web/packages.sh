# Sourced by the web build and its browser test: the Debian packages they need, and the source
# packages' origin. Installs only what is missing (apt-get, with sudo when not root).

TESSERA_WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev cmake ninja-build)

tessera_web_sudo() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

tessera_web_install_packages() {
  local missing=() updated=0
  for pkg in "${TESSERA_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  # apt-get source reads deb-src entries; a machine set up for binaries alone gets them beside its
  # own deb entries, from the same archive.
  if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian source package entries for apt-get source" >&2
    local list=/etc/apt/sources.list.d/tessera-deb-src.sources
    # Debian 12 lists its archives in debian.sources; older machines in sources.list.
    { sed -n '/^Types:.*\bdeb\b/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true; } \
      | sed 's/^Types:.*/Types: deb-src/' | tessera_web_sudo tee "$list" >/dev/null
    if [ ! -s "$list" ]; then
      { grep '^deb ' /etc/apt/sources.list 2>/dev/null || true; } | sed 's/^deb /deb-src /' \
        | tessera_web_sudo tee /etc/apt/sources.list.d/tessera-deb-src.list >/dev/null
      tessera_web_sudo rm -f "$list"
    fi
    updated=1
  fi
  [ ${#missing[@]} -eq 0 ] && [ $updated -eq 0 ] && return 0
  tessera_web_sudo apt-get update -qq
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive tessera_web_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
