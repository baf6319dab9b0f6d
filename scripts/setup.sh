#!/usr/bin/env bash
# Shared set-up for scripts/run and scripts/test: installs the Debian packages that are
# missing (quietly, once), then configures and builds incrementally. Sourced by them; run on
# its own, it sets up the development tree (see the end of this file).

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# The Debian packages the project needs, one list a concern in scripts/packages/ (build
# tools and libraries, the fonts, what the end-to-end tests drive the programs with, ...).
mapfile -t PACKAGES < <(sed 's/#.*//' "$ROOT"/scripts/packages/*.txt | tr -s ' \t' '\n' | sed '/^$/d')

install_missing_packages() {
  local missing=()
  local package
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "Missing packages (${missing[*]}) and no sudo to install them: run as root." >&2
      return 1
    }
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# source_files: the project's own files, one a line, as paths from the top folder. In a git
# checkout they are the files git tracks; a tree unpacked from the source tarball has no
# repository and lists them in MANIFEST instead (scripts/dist writes it).
source_files() {
  if [ -f "$ROOT/MANIFEST" ]; then
    cat "$ROOT/MANIFEST"
  elif command -v git >/dev/null && git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$ROOT" ls-files
  else
    echo "No list of the project's files: $ROOT holds neither MANIFEST nor a git checkout." >&2
    return 1
  fi
}

# configure_and_build [CMAKE-OPTIONS...]: configures every time, so options given now are never
# dropped by an earlier configuration (cmake is quick when nothing changed), then builds.
configure_and_build() {
  local log="$BUILD_DIR/build.log"
  mkdir -p "$BUILD_DIR"
  if ! ${CONFIGURE_WRAPPER:-} cmake -S "${SOURCE_DIR:-$ROOT}" -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "Configuration failed." >&2
    return 1
  fi
  # Quiet when all is well; the whole log when the build fails, its warnings otherwise.
  if ! cmake --build "$BUILD_DIR" -j"$(nproc)" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build failed." >&2
    return 1
  fi
  grep -i "warning:" "$log" >&2 || true
}

# configure_and_build_web [CMAKE-OPTIONS...]: the same for the programs in the browser, a tree
# of its own (web/) that emscripten builds; the site lands in $WEB_BUILD_DIR/site. Debian's
# emscripten finds its JavaScript modules only in Debian's node folder.
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$ROOT/build-web}"
configure_and_build_web() {
  NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" SOURCE_DIR="$ROOT/web" \
    BUILD_DIR="$WEB_BUILD_DIR" CONFIGURE_WRAPPER=emcmake \
    configure_and_build -DCMAKE_BUILD_TYPE=Release "$@"
}

# Run rather than sourced (scripts/setup.sh [CMAKE-OPTIONS...]): installs what is missing and
# configures and builds the development tree, ready for ctest --test-dir build.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  install_missing_packages
  configure_and_build "$@"
fi
