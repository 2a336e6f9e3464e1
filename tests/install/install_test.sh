#!/usr/bin/env bash
# Stages a build as a host developer would and builds hosts against it with
# pkg-config alone:
#   install_test.sh native BUILD SOURCE
#   install_test.sh arm BUILD SOURCE ARM_SYSROOT EMULATOR...
# native installs into a fresh prefix; arm copies the armel sysroot (the
# Debian packages of the image) into a fresh root and stages into it with
# DESTDIR, as a firmware image is put together, then builds with the cross
# compiler and runs under the emulator. Then:
#   1. every installed header compiles alone, with the include folder and
#      the flags of its own .pc only (C headers as C and as C++);
#   2. a one-file host per library links with `pkg-config --cflags --libs`
#      and runs (the analytics stand-in where the library needs the host's
#      services, none where it needs nothing);
#   3. the example hosts build out of the tree with the make command that
#      docs/hosting.md gives (the cross form of examples/Makefile's comment
#      for arm), its variables on the command line only, and one of them
#      runs its scene;
#   4. the samples of docs/hosting.md, as extracted from the file, are built
#      and run by the guide's own commands, its prefix or staged root
#      replaced by the fresh one (native: every sample; arm: the cross
#      command, its program run under the emulator);
#   5. (native) every program and source path that README.md and docs/ name
#      exists.
# Everything it writes lies in one scratch folder, removed on any exit.
set -euo pipefail

mode=$1 build=$2 source=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/camside-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

case $mode in
native)
    root=$work/prefix
    cmake --install "$build" --prefix "$root" >/dev/null
    export PKG_CONFIG_PATH=$root/lib/pkgconfig
    libdirs=$root/lib
    include=$root/include/camside
    cc=(cc) cxx=(c++) ldflags=() emulator=()
    make_vars=("PKG_CONFIG_PATH=$root/lib/pkgconfig")
    ;;
arm)
    sysroot=$1
    shift
    root=$work/root
    mkdir -p "$root"
    cp -a "$sysroot/usr" "$root/"
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    export PKG_CONFIG_SYSROOT_DIR=$root
    export PKG_CONFIG_LIBDIR=$root/usr/lib/pkgconfig:$root/usr/lib/arm-linux-gnueabi/pkgconfig
    unset PKG_CONFIG_PATH
    libdirs=$root/usr/lib:$root/usr/lib/arm-linux-gnueabi
    include=$root/usr/include/camside
    arch=(-mcpu=arm926ej-s -mfloat-abi=soft)
    cc=(arm-linux-gnueabi-gcc "${arch[@]}") cxx=(arm-linux-gnueabi-g++ "${arch[@]}")
    # The libraries' own dependencies are found in the image, as a
    # firmware build finds them.
    ldflags=("-Wl,-rpath-link,$libdirs")
    emulator=("$@")
    make_vars=(CXX=arm-linux-gnueabi-g++ "CXXFLAGS=-O2 -mcpu=arm926ej-s"
        "LDFLAGS=-Wl,-rpath-link,$libdirs" "PKG_CONFIG_SYSROOT_DIR=$root"
        "PKG_CONFIG_LIBDIR=$PKG_CONFIG_LIBDIR")
    ;;
*)
    echo "install_test: unknown mode $mode" >&2
    exit 2
    ;;
esac
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
run() { LD_LIBRARY_PATH=$libdirs "${emulator[@]}" "$@"; }
# A command as a reader runs it: no pkg-config variable of this script's own.
as_reader() { env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_SYSROOT_DIR "$@"; }

# 1. Each header alone. The Debian libraries' headers sit in the compiler's
# own search path, so a header could use one that its .pc does not name;
# a folder of stand-ins that refuse to compile goes first for every library
# header whose .pc does not name it.
debian_headers="mxml.h:mxml tinyxml.h:tinyxml zlib.h:z"
poisoned() { # pc: a folder refusing the Debian headers the pc does not name
    local folder=$work/refused/$1 libs entry
    libs=" $(pkg-config --libs --static "$1") "
    mkdir -p "$folder"
    for entry in $debian_headers; do
        [[ $libs == *" -l${entry#*:} "* ]] && continue
        echo "#error ${entry%%:*} is not named by $1.pc" >"$folder/${entry%%:*}"
    done
    echo "$folder"
}
compile_alone() { # language header pc compiler...
    local language=$1 header=$2 pc=$3
    shift 3
    # shellcheck disable=SC2046
    echo "#include \"$header\"" |
        "$@" -x "$language" -fsyntax-only -Wall -Wextra -Werror -I"$(poisoned "$pc")" \
            $(pkg-config --cflags "$pc") - ||
        fail "$header does not compile alone as $language with the flags of $pc.pc"
}
headers=0
while read -r pc language header; do
    [ -n "$header" ] || continue
    [ -f "$include/$header" ] || fail "$header is not installed"
    compile_alone c++ "$header" "$pc" "${cxx[@]}" -std=c++17
    [ "$language" = c ] && compile_alone c "$header" "$pc" "${cc[@]}" -std=c99
    headers=$((headers + 1))
done <"$build/camside-installed-headers.txt"
echo "headers compiled alone: $headers"

# 2. A one-file host per library. The second column names the stand-in
# that plays what the library asks of its host, or "-" for nothing.
hosts=0
while read -r library host; do
    [ -n "$library" ] || continue
    file=$(ls "$source/tests/install/hosts/$library".c* 2>/dev/null)
    pcs=("$library")
    [ "$host" != - ] && pcs+=("$host")
    compiler=("${cc[@]}")
    [ "${file##*.}" = cpp ] && compiler=("${cxx[@]}" -std=c++17)
    # shellcheck disable=SC2046
    if "${compiler[@]}" -o "$work/$library" "$file" $(pkg-config --cflags --libs "${pcs[@]}") \
        "${ldflags[@]}"; then
        out=$(run "$work/$library") || fail "the $library host did not run: $out"
        echo "$out"
    else
        fail "the $library host does not link with pkg-config ${pcs[*]}"
    fi
    hosts=$((hosts + 1))
done <<'EOF'
qcvcore -
bgfgvana camside-standin-analytics
clbrvana camside-standin-analytics
dtcavana camside-standin-analytics
hcntvana camside-standin-analytics
bgfg camside-standin-analytics
dtca camside-standin-analytics
hcnt camside-standin-analytics
oqe_clbr camside-standin-analytics
oqe_dtca_param camside-standin-analytics
oqe_hcnt_param camside-standin-analytics
oqe_dtca camside-standin-analytics
oqe_hcnt camside-standin-analytics
vfd -
cpc2 -
sensorctl camside-standin-platform
EOF
[ "$hosts" -eq 16 ] || fail "$hosts one-file hosts, not 16"

# 3. The example hosts, out of the tree; the tripwire scene checks its own counts.
if as_reader make -C "$source/examples" O="$work/examples" "${make_vars[@]}" \
    >"$work/make.log" 2>&1; then
    run "$work/examples/tripwire_scene" | tail -1 || fail "the tripwire scene miscounted"
else
    cat "$work/make.log"
    fail "the example hosts do not build against the installed libraries"
fi

# 4. The hosting guide's samples: each fenced block opened with "FENCE LANG
# file=NAME" is a file; each opened with "FENCE sh run" (native) or "FENCE sh
# cross" (arm) holds commands that a reader types in order in one shell, in
# the folder of the files.
guide_samples() { # marker, the guide's placeholder for the root
    local marker=$1 placeholder=$2 guide=$work/guide commands name
    mkdir -p "$guide"
    awk -v dir="$guide" -v marker="$marker" '
        /^```/ && out != "" { out = ""; next }
        /^```[a-z+]+ file=[A-Za-z0-9_.]+$/ { out = dir "/" substr($2, 6); next }
        $0 == "```sh " marker { out = dir "/commands.sh"; next }
        out != "" { print > out }
    ' "$source/docs/hosting.md"
    commands=$guide/commands.sh
    [ -s "$commands" ] || { fail "docs/hosting.md has no \"sh $marker\" commands"; return; }
    if [ "$marker" = run ]; then
        for name in $(cd "$guide" && ls); do
            [ "$name" = commands.sh ] && continue
            grep -q "[ /]$name " "$commands" || fail "no command of docs/hosting.md builds $name"
            echo "guide sample: $name"
        done
    fi
    sed -i "s|$placeholder|$root|g" "$commands"
    if ! (cd "$guide" && as_reader bash -euo pipefail commands.sh) >"$work/guide.log" 2>&1; then
        cat "$work/guide.log"
        fail "the samples of docs/hosting.md do not build and run as the guide says"
    elif [ "$marker" = cross ]; then
        run "$guide/host" | tail -1 || fail "the cross-built sample of docs/hosting.md did not run"
    fi
}

# 5. What the documents name: programs under build/PRESET/bin/ (fuzz targets
# by their camside_fuzz line) and paths of the source tree.
tree_top="(scripts|examples|bench|analytics|sensorctl|vfd|cpc2|vxa|host|tests|fuzz|cmake|docs)"
named_things() {
    local doc program path
    for doc in "$source/README.md" "$source"/docs/*.md; do
        while read -r program; do
            case $program in
            build/fuzz/*) grep -rqs "camside_fuzz(${program##*/} " "$source/fuzz" ;;
            *) [ -x "$build/bin/${program##*/}" ] ;;
            esac || fail "${doc##*/} names $program, which no build makes"
        done < <(grep -oE 'build/[a-z]+/bin/[A-Za-z0-9_]+' "$doc" | sort -u)
        while read -r path; do
            [ -e "$source/$path" ] || fail "${doc##*/} names $path, which does not exist"
        done < <(grep -oE "(^|[^A-Za-z0-9_/.\$-])$tree_top/[A-Za-z0-9_./-]*[A-Za-z0-9_]" "$doc" |
            sed -E 's|^[^a-z]||' | sort -u)
    done
}

if [ "$mode" = native ]; then
    guide_samples run /opt/camside
    named_things
else
    guide_samples cross /path/to/rootfs
fi

[ "$failures" -eq 0 ] && echo "install test passed"
exit $((failures != 0))
