#!/bin/sh
# The stream hosts on broken streams and refused arguments: each case wants
# an exit status, the last result line and a word of the message.
#   stream_faults.sh EMULATOR DTCA_PIPE TCNT_PIPE HCNT_PIPE VFD_PIPE CPC2_PIPE
# EMULATOR is empty for a native build.
set -u
emulator=$1 dtca=$2 tcnt=$3 hcnt=$4 vfd=$5 cpc2=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/stream-faults-XXXXXX") || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT INT TERM

# 176 x 144 frames without chroma.
header='YUV4MPEG2 W176 H144 F25:1 Cmono'
frame_bytes=25344
frames() { # N: N whole frames of grey
    printf '%s\n' "$header"
    i=0
    while [ "$i" -lt "$1" ]; do
        printf 'FRAME\n'
        head -c "$frame_bytes" /dev/zero | tr '\0' '\200'
        i=$((i + 1))
    done
}
cut_short() { frames 2; printf 'FRAME\n'; head -c 1000 /dev/zero; }
garbage() { printf '%s\n' "$header"; head -c 5000 /dev/zero | tr '\0' 'x'; }
not_frame() { frames 1; printf 'FRAMES\n'; head -c "$frame_bytes" /dev/zero; }
space() { # COLOUR: a 176 x 144 header of that colour space and some bytes
    printf 'YUV4MPEG2 W176 H144 F25:1 C%s\nFRAME\n' "$1"
    head -c 80000 /dev/zero
}
deep() { space 420p10; }
alpha() { space 444alpha; }

touch "$work/a-file"
mkdir "$work/pictures"

failures=0
# check STATUS LAST_LINE MESSAGE STREAM HOST [ARG...]: LAST_LINE "-" for
# no result line at all; MESSAGE a fixed string that standard error holds
# (empty: any).
check() {
    want_status=$1 want_last=$2 want_message=$3 stream=$4
    shift 4
    $stream | $emulator "$@" >"$work/out" 2>"$work/err"
    status=$?
    last=$(tail -n 1 "$work/out")
    [ -s "$work/out" ] || last=-
    if [ "$status" != "$want_status" ] || [ "$last" != "$want_last" ] ||
        { [ -n "$want_message" ] && ! grep -qF -- "$want_message" "$work/err"; }; then
        echo "FAIL: $stream | $*"
        echo "  status $status (want $want_status), last line '$last' (want '$want_last')"
        sed 's/^/  stderr: /' "$work/err"
        failures=$((failures + 1))
    fi
}

tcnt_line=88,0,88,143,0,1,400
cpc2_line="32 3 0,72,175,72"
for host in "$dtca" "$tcnt $tcnt_line" "$hcnt" "$vfd" "$cpc2 $cpc2_line"; do
    # shellcheck disable=SC2086 # the host word and its arguments
    {
        check 0 "frames 3" "" "frames 3" $host
        check 1 "frames 2" "frame 2 is cut short" cut_short $host
        check 1 "frames 0" "frame 0 does not begin with a FRAME line" garbage $host
        check 1 "frames 1" "frame 1 does not begin with a FRAME line" not_frame $host
        check 1 - "colour space C420p10" deep $host
        check 1 - "colour space C444alpha" alpha $host
        check 2 - "$work/none" "frames 1" $host -p "$work/none"
        check 2 - "$work/a-file" "frames 1" $host -p "$work/a-file"
    }
done
# A folder that cannot be written; the superuser writes into any.
if [ "$(id -u)" != 0 ]; then
    chmod a-w "$work/pictures"
    check 2 - "$work/pictures" "frames 1" "$dtca" -p "$work/pictures"
fi

# Numbers beyond what the usage or the channel takes.
check 2 - "FACTOR" "frames 1" "$tcnt" 88,0,88,143,0,1,400,1e-30
check 2 - "FACTOR" "frames 1" "$tcnt" 88,0,88,143,0,1,4,0.2
check 2 - "FACTOR" "frames 1" "$tcnt" 88,0,88,143,0,1,400,inf
check 2 - "XE" "frames 1" "$tcnt" 88,0,70000,143,0,1,400
check 2 - "YS" "frames 1" "$tcnt" 88,-32769,88,143,0,1,400
check 2 - "REF" "frames 1" "$tcnt" 88,0,88,143,0,1,99999999999
check 2 - "-s" "frames 1" "$dtca" -s 2147483647
# At the largest step the stamps, up to 2^31 - 1, last 41 frames.
check 1 "frames 41" "frame 41: its stamp would pass 2147483647" "frames 42" "$dtca" -s 53687091
check 2 - "-s" "frames 1" "$hcnt" -s 53687092
check 2 - "SIZE" "frames 1" "$cpc2" 31 3 0,72,175,72
check 2 - "SENS" "frames 1" "$cpc2" 32 0 0,72,175,72
check 2 - "SENS" "frames 1" "$cpc2" 32 6 0,72,175,72
check 2 - "SENS" "frames 1" "$cpc2" 32 32767 0,72,175,72
# The ends of the ranges are taken.
check 0 "frames 1" "" "frames 1" "$tcnt" 0,-32768,32767,143,0,1,4,0.25
check 0 "frames 1" "" "frames 1" "$dtca" -s 53687091
check 0 "frames 1" "" "frames 1" "$cpc2" 32 5 0,72,175,72

[ "$failures" = 0 ] && echo "all cases hold"
[ "$failures" = 0 ]
