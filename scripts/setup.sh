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

# The locales that the translation tests run under, made once.
TEST_LOCALES=(de_DE.UTF-8 fr_FR.UTF-8)
generate_test_locales() {
  local wanted=() name
  for name in "${TEST_LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" || wanted+=("$name")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Generating the locales ${wanted[*]}"
  for name in "${wanted[@]}"; do
    $sudo sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
}

# source_files: the project's own files, one a line, as paths from the top folder, whichever
# way the sources came: in a git checkout the files git tracks; in a tree unpacked from the
# source tarball the files its MANIFEST lists (scripts/dist writes it); otherwise (an export
# made by `git archive`, or a checkout on a machine without git) the files of the tree itself.
source_files() {
  if [ -f "$ROOT/MANIFEST" ]; then
    cat "$ROOT/MANIFEST"
  elif is_git_checkout; then
    git -C "$ROOT" ls-files
  else
    tree_files
  fi
}

# is_git_checkout: whether $ROOT is the top of a git checkout that git can read. A tree
# unpacked inside another checkout (an export in a build folder) is not one.
is_git_checkout() {
  command -v git >/dev/null || return 1
  local top
  top=$(git -C "$ROOT" rev-parse --show-toplevel 2>/dev/null) || return 1
  [ "$(cd "$top" && pwd -P)" = "$(cd "$ROOT" && pwd -P)" ]
}

# tree_files: every file under $ROOT but what building, running and editing leave behind: the
# repository's own folder, build trees (build*/ at the top, or any folder holding a
# CMakeCache.txt), caches, node modules, editors' backup, swap and lock files, patch leftovers
# and MANIFEST.
tree_files() {
  (
    cd "$ROOT" || exit 1
    local builds
    builds=$(find . -name CMakeCache.txt -printf '%h\n' | sed 's|^\./||')
    find . \( -path ./.git -o -path './build*' -o -name .cache -o -name node_modules \
      -o -name __pycache__ \) -prune -o \( -type f -o -type l \) \
      ! -name '*~' ! -name '*.sw[a-p]' ! -name '.#*' ! -name '#*#' ! -name '*.orig' \
      ! -name '*.rej' ! -name '*.pyc' ! -name .DS_Store ! -name compile_commands.json \
      ! -path ./MANIFEST -print |
      sed 's|^\./||' |
      awk -v builds="$builds" 'BEGIN { n = split(builds, b, "\n") }
        { for (i = 1; i <= n; i++) if (b[i] != "" && index($0, b[i] "/") == 1) next; print }' |
      LC_ALL=C sort
  )
}

# check_formatting: clang-format finds nothing to change in the project's C++ sources and the
# JavaScript of the pages and their tests.
check_formatting() {
  local list
  list=$(source_files) || return 1
  (cd "$ROOT" && grep -E '\.(cpp|h|js)$' <<<"$list" | tr '\n' '\0' |
    xargs -0 clang-format --dry-run --Werror)
}

# configure_and_build [CMAKE-OPTIONS...]: configures every time, so options given now are never
# dropped by an earlier configuration (cmake is quick when nothing changed), then builds.
configure_and_build() {
  local log="$BUILD_DIR/build.log"
  mkdir -p "$BUILD_DIR"
  [ ! -t 2 ] || printf '\r\033[KConfiguring %s' "$BUILD_DIR" >&2
  if ! ${CONFIGURE_WRAPPER:-} cmake -S "${SOURCE_DIR:-$ROOT}" -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "Configuration failed." >&2
    return 1
  fi
  # Quiet when all is well, but for the progress on a terminal; the whole log when the build
  # fails, its warnings otherwise.
  if ! build_with_progress "$log"; then
    cat "$log" >&2
    echo "Build failed." >&2
    return 1
  fi
  grep -i "warning:" "$log" >&2 || true
}

# build_with_progress LOG: builds $BUILD_DIR into LOG. When standard error is a terminal, it
# shows the build's progress there on one line ("[12/345] Building CXX object ..."), cleared
# once the build ends (with the configuring note before it); elsewhere (a log, CI) nothing.
build_with_progress() {
  local log="$1"
  if [ ! -t 2 ]; then
    cmake --build "$BUILD_DIR" -j"$(nproc)" >"$log" 2>&1
    return
  fi
  local columns
  columns=$(tput cols 2>/dev/null || echo 80)
  cmake --build "$BUILD_DIR" -j"$(nproc)" 2>&1 | tee "$log" |
    awk -v width="$columns" '/^\[[0-9]+\/[0-9]+\]/ {
        printf "\r\033[K%s", substr($0, 1, width - 1); fflush(); shown = 1 }
      END { printf "\r\033[K"; fflush() }' >&2
  return "${PIPESTATUS[0]}"
}

# configure_and_build_web [CMAKE-OPTIONS...]: the same for the programs in the browser, a tree
# of its own (web/) that emscripten builds; the site lands in $WEB_BUILD_DIR/site. Debian's
# emscripten finds its JavaScript modules only in Debian's node folder.
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$ROOT/build-web}"
configure_and_build_web() {
  install_page_test_packages || return 1
  NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" SOURCE_DIR="$ROOT/web" \
    BUILD_DIR="$WEB_BUILD_DIR" CONFIGURE_WRAPPER=emcmake \
    configure_and_build -DCMAKE_BUILD_TYPE=Release "$@"
}

# install_page_test_packages: the npm packages the page tests drive the browsers with, as
# web/tests/package-lock.json pins them, installed by `npm ci` into web/tests/node_modules
# when that lock file changed since the last install (npm's cache serves a repeat offline).
# The browsers are Debian's: nothing downloads one.
install_page_test_packages() {
  local dir="$ROOT/web/tests" log
  cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" && return 0
  log=$(mktemp)
  if ! (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --ignore-scripts \
    --no-audit --no-fund --loglevel=error) >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Could not install the page tests' npm packages." >&2
    return 1
  fi
  rm -f "$log"
  cp "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json"
}

# Run rather than sourced (scripts/setup.sh [CMAKE-OPTIONS...]): installs what is missing and
# configures and builds the development tree, ready for ctest --test-dir build.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  install_missing_packages
  generate_test_locales
  configure_and_build "$@"
fi
