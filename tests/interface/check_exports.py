#!/usr/bin/env python3
"""Checks what each deliverable exports and what it depends on.

Every deliverable declares its interface in exports.txt in its own folder:
one pattern per line, matched against the whole raw (mangled) name and the
whole demangled name of each exported symbol. '*' matches any run of
characters ('::', spaces and parentheses included), '?' any one character;
nothing else is special. '#' starts a comment. A line "require PATTERN"
also names an operation that the library must export: at least one exported
symbol has to match it.

A deliverable fails the check when it
  - exports a symbol that no pattern of its exports.txt matches,
  - exports no symbol for a pattern that its exports.txt requires,
  - records a dependency on a library outside its ONLY_NEEDS list,
  - defines a symbol that a host stand-in implements, or
  - records a dependency (DT_NEEDED) on a host stand-in.

Usage: check_exports.py MANIFEST, where MANIFEST is the JSON list written by
the build: the nm and readelf to use, the deliverables with their files and
exports.txt, and the stand-ins' files.
"""

import json
import re
import subprocess
import sys

# What the linker, the C run-time and the sanitizers add to any shared object.
TOOLCHAIN_PATTERNS = [
    "_init", "_fini", "_edata", "_end", "__end__", "__bss_start", "__bss_start__",
    "__bss_end__", "_bss_end__", "__data_start", "data_start",
    "__asan_*", "___asan_*", "__odr_asan_gen_*", "__odr_asan.*", "__ubsan_*", "__tsan_*", "__sanitizer_*",
    "__sancov_*", "__start___sancov_*", "__stop___sancov_*",
]

# Deliverables that call nothing but the libraries listed (by soname prefix):
# a host loads them without the C++ run-time. Not asserted in a sanitized
# build, whose run-times every object needs.
ONLY_NEEDS = {
    "vfd": ["libc.so", "libm.so"],
    "cpc2": ["libc.so", "libm.so"],
}

# nm's letters for symbols that are vague-linkage copies (inline functions,
# templates, typeinfo): every object that uses them may carry one.
WEAK_TYPES = set("VvWwu")


def glob_to_regex(pattern):
    parts = (".*" if c == "*" else "." if c == "?" else re.escape(c) for c in pattern)
    return re.compile("".join(parts) + r"\Z")


REQUIRE = "require "


def read_patterns(path):
    """Returns (every pattern, the required patterns) of an exports.txt."""
    patterns = []
    required = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line.startswith(REQUIRE):
                line = line[len(REQUIRE):].strip()
                required.append(line)
            if line:
                patterns.append(line)
    return patterns, required


def dynamic_symbols(nm, path):
    """Returns [(type, raw name, demangled name)] of the defined dynamic symbols."""

    def listing(*options):
        out = subprocess.run([nm, "-D", "--defined-only", "--no-sort", *options, path],
                             check=True, capture_output=True, text=True).stdout
        rows = []
        for line in out.splitlines():
            # "address type name"; a versioned name ends in @VERSION or @@VERSION.
            fields = line.split(None, 2)
            if len(fields) == 3:
                rows.append((fields[1], re.sub(r"@@?[^@]*$", "", fields[2])))
        return rows

    raw = listing()
    demangled = listing("--demangle")
    if len(raw) != len(demangled):
        raise RuntimeError(f"{path}: nm listed {len(raw)} raw and {len(demangled)} demangled names")
    return [(kind, name, pretty) for (kind, name), (_, pretty) in zip(raw, demangled)]


def needed_libraries(readelf, path):
    out = subprocess.run([readelf, "-d", "-W", path],
                         check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def matches(regexes, raw, demangled):
    return any(r.match(raw) or r.match(demangled) for r in regexes)


def check_deliverable(config, deliverable, stand_in_names, stand_in_sonames):
    problems = []
    try:
        patterns, required = read_patterns(deliverable["exports"])
    except OSError as error:
        return [f"cannot read its interface: {error}"]
    allowed = [glob_to_regex(p) for p in patterns + TOOLCHAIN_PATTERNS]
    symbols = dynamic_symbols(config["nm"], deliverable["file"])
    for pattern in required:
        regex = [glob_to_regex(pattern)]
        if not any(matches(regex, raw, demangled) for _, raw, demangled in symbols):
            problems.append(f"does not export {pattern}, which exports.txt requires")
    for kind, raw, demangled in symbols:
        shown = demangled if demangled == raw else f"{demangled}  [{raw}]"
        if raw in stand_in_names:
            problems.append(f"defines the stand-in's symbol {shown}")
        elif not matches(allowed, raw, demangled):
            problems.append(f"exports {shown} (type {kind}), which exports.txt does not list")
    only = None if config.get("sanitizer") else ONLY_NEEDS.get(deliverable["name"])
    for needed in needed_libraries(config["readelf"], deliverable["file"]):
        if needed in stand_in_sonames:
            problems.append(f"depends on the stand-in {needed}")
        elif only is not None and not any(needed.startswith(prefix) for prefix in only):
            problems.append(f"depends on {needed}; it may need only {', '.join(only)}")
    return problems


def main():
    with open(sys.argv[1], encoding="utf-8") as manifest:
        config = json.load(manifest)
    toolchain = [glob_to_regex(p) for p in TOOLCHAIN_PATTERNS]
    stand_in_names = set()
    stand_in_sonames = set()
    for stand_in in config["stand_ins"]:
        stand_in_sonames.add(stand_in["soname"])
        for kind, raw, demangled in dynamic_symbols(config["nm"], stand_in["file"]):
            # A vague-linkage copy is legitimately in both; a real definition is not.
            if kind not in WEAK_TYPES and not matches(toolchain, raw, demangled):
                stand_in_names.add(raw)

    failed = 0
    for deliverable in config["deliverables"]:
        problems = check_deliverable(config, deliverable, stand_in_names, stand_in_sonames)
        for problem in problems:
            print(f"lib{deliverable['name']}.so {problem}")
        failed += bool(problems)
    checked = len(config["deliverables"])
    print(f"{checked - failed} of {checked} deliverables export only their interface")
    for name, only in ONLY_NEEDS.items():
        if config.get("sanitizer"):
            print(f"lib{name}.so: its needed libraries are not checked in a sanitized build")
        else:
            print(f"lib{name}.so may need only {', '.join(only)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
