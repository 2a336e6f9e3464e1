#!/usr/bin/env python3
"""Writes the trained frontal-face cascade as a C++ table of 16.16 fixed-point values.

Reads the cascade XML (20 stages of two-node trees on a 20x20 window) and
writes `Tcascade`: window side, node count, stage count, the three rectangle
sections, the two weight sections, the node thresholds, the node values
(left, right), the stage thresholds, the cumulative tree counts and an end
marker of -1. A node value of 65536 means "evaluate the tree's second node".

Thresholds and leaf values are truncated toward zero after scaling by 65536.
The shape and a few known rows are checked so that a different or damaged
file stops the build instead of producing a wrong detector.

usage: gen_cascade.py CASCADE.xml OUTPUT.cpp
"""
import sys
import xml.etree.ElementTree as ET

WINDOW_SIDE = 20
STAGES = 20
TREES = 1047
NODES = 2 * TREES
GO_TO_SECOND_NODE = 65536
TABLE_SIZE = 3 + 4 * NODES * 3 + NODES * 3 + 2 * NODES + 2 * STAGES + 1


def fail(message):
    sys.exit("gen_cascade: " + message)


def fixed(text):
    # int() truncates toward zero; scaling by a power of two is exact.
    return int(float(text) * 65536.0)


def read_features(cascade):
    features = []
    for feature in cascade.find("features"):
        if feature.find("tilted") is not None and feature.find("tilted").text.strip() != "0":
            fail("tilted features are not supported")
        rects = []
        for rect in feature.find("rects"):
            x, y, w, h, weight = rect.text.split()
            rects.append((int(x), int(y), int(w), int(h), int(float(weight))))
        if not 2 <= len(rects) <= 3 or rects[0][4] != -1:
            fail("a feature needs two or three rectangles, the first of weight -1")
        features.append(rects)
    return features


def read_tree(tree, features):
    """Returns the tree's two nodes in evaluation order as
    (rectangles, threshold, left value, right value)."""
    internal = tree.find("internalNodes").text.split()
    leaves = [fixed(v) for v in tree.find("leafValues").text.split()]
    if len(internal) != 8 or len(leaves) != 3:
        fail("every tree must have two nodes and three leaves")
    nodes = []
    for k in range(2):
        left, right, feature, threshold = internal[4 * k:4 * k + 4]
        values = []
        for child in (int(left), int(right)):
            if child > 0:
                if k != 0 or child != 1:
                    fail("only a tree's first node may lead to its second node")
                values.append(GO_TO_SECOND_NODE)
            else:
                values.append(leaves[-child])
        nodes.append((features[int(feature)], fixed(threshold), values[0], values[1]))
    if GO_TO_SECOND_NODE not in nodes[0][2:] or GO_TO_SECOND_NODE in leaves:
        fail("a leaf value collides with the second-node marker")
    return nodes


def read_cascade(path):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        fail("cannot read %s: %s" % (path, error))
    cascade = root.find("cascade")
    if cascade is None or cascade.findtext("featureType", "").strip() != "HAAR":
        fail("%s is not a Haar cascade" % path)
    if int(cascade.findtext("width")) != WINDOW_SIDE or int(cascade.findtext("height")) != WINDOW_SIDE:
        fail("the window must be %dx%d" % (WINDOW_SIDE, WINDOW_SIDE))
    features = read_features(cascade)
    nodes, stage_thresholds, cumulative = [], [], []
    for stage in cascade.find("stages"):
        stage_thresholds.append(fixed(stage.findtext("stageThreshold")))
        for tree in stage.find("weakClassifiers"):
            nodes.extend(read_tree(tree, features))
        cumulative.append(len(nodes) // 2)
    return nodes, stage_thresholds, cumulative


def check(nodes, stage_thresholds, cumulative):
    if len(stage_thresholds) != STAGES or len(nodes) != NODES or cumulative[-1] != TREES:
        fail("expected %d stages, %d trees and %d nodes; found %d, %d and %d" %
             (STAGES, TREES, NODES, len(stage_thresholds), cumulative[-1], len(nodes)))
    known = {
        0: ([(2, 7, 16, 4, -1), (2, 9, 16, 2, 2)], 283, 2515, 65536),
        1: ([(8, 4, 3, 14, -1), (8, 11, 3, 7, 2)], 856, 58754, 17231),
        4: ([(6, 3, 1, 9, -1), (6, 6, 1, 3, 3)], -60, 65536, 12803),
        30: ([(12, 0, 4, 12, -1), (14, 0, 2, 6, 2), (12, 6, 2, 6, 2)], 81, 65536, 18141),
    }
    for index, row in known.items():
        if tuple(nodes[index]) != row:
            fail("node %d is %r, expected %r" % (index, nodes[index], row))
    if stage_thresholds[0] != 22982 or stage_thresholds[-1] != 3522925:
        fail("unexpected stage thresholds %d ... %d" % (stage_thresholds[0], stage_thresholds[-1]))


def table(nodes, stage_thresholds, cumulative):
    values = [WINDOW_SIDE, NODES, STAGES]
    for k in range(3):
        for rects, _, _, _ in nodes:
            values.extend(rects[k][:4] if k < len(rects) else (0, 0, 0, 0))
    values.extend(rects[1][4] for rects, _, _, _ in nodes)
    values.extend(rects[2][4] if len(rects) > 2 else 0 for rects, _, _, _ in nodes)
    values.extend(threshold for _, threshold, _, _ in nodes)
    for _, _, left, right in nodes:
        values.extend((left, right))
    values.extend(stage_thresholds)
    values.extend(cumulative)
    values.append(-1)
    if len(values) != TABLE_SIZE:
        fail("internal error: table has %d values, expected %d" % (len(values), TABLE_SIZE))
    return values


def write(path, values):
    lines = ["// Generated at build time from the trained frontal-face cascade; do not edit.",
             '#include "cascade_table.h"', "", "namespace vfd {", "",
             "const int32_t Tcascade[kCascadeTableSize] = {"]
    for start in range(0, len(values), 12):
        lines.append("    " + ", ".join(str(v) for v in values[start:start + 12]) + ",")
    lines += ["};", "", "}  // namespace vfd", ""]
    with open(path, "w") as out:
        out.write("\n".join(lines))


def main():
    if len(sys.argv) != 3:
        fail("usage: gen_cascade.py CASCADE.xml OUTPUT.cpp")
    nodes, stage_thresholds, cumulative = read_cascade(sys.argv[1])
    check(nodes, stage_thresholds, cumulative)
    write(sys.argv[2], table(nodes, stage_thresholds, cumulative))


if __name__ == "__main__":
    main()
