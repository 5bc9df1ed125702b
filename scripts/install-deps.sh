#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: when everything is present it changes nothing and asks no registry.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev lld
  libprotozero-dev libprotobuf-dev protobuf-compiler
  nlohmann-json3-dev liblzf-dev libsqlite3-dev
  liblua5.2-dev lua5.2
  libasio-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libpcre2-dev libfmt-dev libutfcpp-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev
  python3
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

# The data build's tests compare its outputs under a German locale, which must exist.
ensure_test_locale() {
  if locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then return 0; fi
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: must run as root (or with sudo) to generate the locale de_DE.UTF-8" >&2
    exit 1
  fi
  echo "install-deps: generating the locale de_DE.UTF-8"
  $( [ "$(id -u)" -ne 0 ] && echo sudo ) localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  ensure_test_locale
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: must run as root (or with sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_test_locale
