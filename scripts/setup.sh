#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages.
# Idempotent, and quick when everything is there already.
set -euo pipefail
packages=(cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libmxml-dev zlib1g-dev g++-arm-linux-gnueabi qemu-user opencv-data
  clang-format clang-tidy libclang-rt-14-dev file binutils python3 locales pkg-config make)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
