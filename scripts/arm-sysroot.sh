#!/usr/bin/env bash
# Unpacks the armel libraries that the cross build links (TinyXML, Mini-XML,
# zlib, GoogleTest) into build/arm-sysroot.
#
# Installing :armel packages through multiarch fails on libc version skew, so
# the packages are downloaded with apt's own lists, status and cache kept
# under build/arm-apt (the machine's package state is never touched) and
# unpacked with dpkg -x. The C library itself comes from the cross compiler.
# Idempotent: a stamp holding the package list skips the work when done.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(libtinyxml-dev libtinyxml2.6.2v5 libmxml-dev libmxml1 zlib1g-dev zlib1g
  libgtest-dev libgmock-dev)
sysroot=$PWD/build/arm-sysroot
aptdir=$PWD/build/arm-apt
stamp=$sysroot/.packages

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then
  exit 0
fi

mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/debs"
touch "$aptdir/status"
apt_options=(
  -o APT::Architecture=armel -o APT::Architectures=armel
  -o Dir::State::Lists="$aptdir/lists"
  -o Dir::State::status="$aptdir/status"
  -o Dir::Cache="$aptdir/cache"
  -o Debug::NoLocking=1
)
# apt drops root to download into the current folder; keep it root so the
# private folders stay writable.
apt_options+=(-o APT::Sandbox::User=root)

echo "arm-sysroot: fetching armel package lists"
apt-get -qq "${apt_options[@]}" update
(cd "$aptdir/debs" && rm -f ./*.deb && apt-get -qq "${apt_options[@]}" download "${packages[@]}")

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$aptdir"/debs/*.deb; do
  dpkg -x "$deb" "$sysroot"
done

# Keep one library folder, as a merged /usr would: the runtime packages put
# theirs in /lib. zlib1g-dev's libz.so is an absolute link to the machine's
# own /lib/<triplet>/libz.so.N; point it at the unpacked library instead.
libdir=$sysroot/usr/lib/arm-linux-gnueabi
if [ -d "$sysroot/lib/arm-linux-gnueabi" ]; then
  mv "$sysroot"/lib/arm-linux-gnueabi/* "$libdir/"
  rm -rf "$sysroot/lib"
fi
ln -sfn "$(basename "$(readlink "$libdir/libz.so")")" "$libdir/libz.so"
[ -e "$libdir/libz.so" ] || { echo "arm-sysroot: libz.so does not resolve" >&2; exit 1; }

echo "${packages[*]}" >"$stamp"
echo "arm-sysroot: unpacked ${#packages[@]} packages into build/arm-sysroot"
