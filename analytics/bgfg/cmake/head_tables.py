#!/usr/bin/env python3
"""Writes the head detector's direction and length tables.

lut256_length[dy * 256 + dx] = floor(128 * sqrt(dx^2 + dy^2)), dx, dy in 0..255
lut256_angle[(dy + 128) * 256 + dx + 128] = atan2(dy, dx) in degrees truncated
    toward zero, plus 360 when negative; 0 for (0, 0)
lut360_vecxy[a] = (trunc(1024 cos a), trunc(1024 sin a)), a in whole degrees

Values that are exact integers (axis and diagonal angles, cosines of 0, 1/2
and 1) are taken exactly; every other value lies well away from an integer,
which the script checks, so floating point decides no entry.
Run as: head_tables.py <output file>
"""
import math
import sys

MARGIN = 1e-7


def exact_degrees(dx, dy):
    """The angle in degrees when it is a multiple of 45, else None."""
    if dx == 0 and dy == 0:
        return 0
    if dy == 0:
        return 0 if dx > 0 else 180
    if dx == 0:
        return 90 if dy > 0 else -90
    if abs(dx) == abs(dy):
        return {(1, 1): 45, (-1, 1): 135, (-1, -1): -135, (1, -1): -45}[
            (dx // abs(dx), dy // abs(dy))]
    return None


def angle(dx, dy):
    a = exact_degrees(dx, dy)
    if a is None:
        a = math.degrees(math.atan2(dy, dx))
        assert abs(a - round(a)) > MARGIN, (dx, dy)
        a = math.trunc(a)
    return a + 360 if a < 0 else a


def scaled_trunc(v):
    s = 1024 * v
    r = round(s)
    if abs(s - r) < MARGIN:
        return r
    return math.trunc(s)


def rows(values, per_line):
    out = []
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(values[i:i + per_line]) + ",")
    return "\n".join(out)


def main():
    length = [str(math.isqrt(16384 * (dx * dx + dy * dy)))
              for dy in range(256) for dx in range(256)]
    angles = [str(angle(dx, dy)) for dy in range(-128, 128) for dx in range(-128, 128)]
    vec = []
    for a in range(360):
        r = math.radians(a)
        c = 0 if a in (90, 270) else scaled_trunc(math.cos(r))
        s = 0 if a in (0, 180) else scaled_trunc(math.sin(r))
        vec.append("{%d, %d}" % (c, s))
    text = (
        "// Generated at build time; do not edit.\n"
        "#include \"head/head_lut.h\"\n\nnamespace bgfg {\n\n"
        "const uint16_t lut256_length[65536] = {\n" + rows(length, 16) + "\n};\n\n"
        "const uint16_t lut256_angle[65536] = {\n" + rows(angles, 16) + "\n};\n\n"
        "const UnitVector lut360_vecxy[360] = {\n" + rows(vec, 8) + "\n};\n\n"
        "} // namespace bgfg\n")
    with open(sys.argv[1], "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
