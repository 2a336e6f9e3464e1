#!/usr/bin/env python3
"""Trains the people counter's head templates and writes them as C++ source.

Each template pair is one linear discriminant over the 31-channel features of
4x4 cells, learnt from the blocks that cpc2_feature_dump writes (head boxes
against background boxes of synthetic top-view frames). The detector scores a
box with the sum of the pair's two templates and compares it with a fixed
threshold, so the trainer fits that sum with the threshold of the default
sensitivity as its bias, keeps it inside twice the integer range of one
template, and splits it evenly between the two.

    train_templates.py [--head-share S] [--recipe TEXT] UD.bin[,UD2.bin...] LR.bin[,LR2.bin...] OUT.cpp

The dumps of one walking axis are read together (one per round of hard
background mining); all head blocks are kept and at most MAX_BACKGROUND
background blocks, drawn with a fixed seed. TEXT, when given, is written
into the generated file's opening comment (how the dumps were made). S is
the heads' share of the loss, HEAD_SHARE unless given.
"""
import sys

import numpy as np

CHANNELS, CELLS = 31, 16
LOW, HIGH = -295, 414           # range of one template's weights
THRESHOLD = 70_000_000          # score threshold of sensitivity 3
MAX_BACKGROUND = 150_000
HEAD_SHARE = 0.1                # of the loss: a missed head costs less than a false one
DECAY = 0.002                   # pull towards zero, against weights at the range's ends


def load(paths):
    rng = np.random.default_rng(1)
    raws = [np.memmap(p, dtype=np.int32, mode="r").reshape(-1, 1 + CELLS * CHANNELS)
            for p in paths.split(",")]
    labels = np.concatenate([np.asarray(r[:, 0]) for r in raws])
    heads = np.flatnonzero(labels == 1)
    background = np.flatnonzero(labels == 0)
    if len(background) > MAX_BACKGROUND:
        background = np.sort(rng.choice(background, MAX_BACKGROUND, replace=False))
    keep = np.concatenate([heads, background])
    starts = np.cumsum([0] + [len(r) for r in raws])
    rows = []
    for r, start in zip(raws, starts[:-1]):
        mine = keep[(keep >= start) & (keep < start + len(r))] - start
        rows.append(np.asarray(r[mine]))
    raw = np.concatenate(rows)
    # cell-major in the dump; the template layout is channel-major
    feats = raw[:, 1:].reshape(-1, CELLS, CHANNELS).transpose(0, 2, 1).reshape(-1, CHANNELS * CELLS)
    return feats.astype(np.float32), raw[:, 0].astype(np.float64)


def train(feats, labels, head_share, iterations=300):
    pos, neg = feats[labels == 1], feats[labels == 0]
    # Linear discriminant as the starting direction.
    cov = np.cov(np.vstack([pos - pos.mean(0), neg - neg.mean(0)]).T)
    cov += np.eye(cov.shape[0]) * (np.trace(cov) / cov.shape[0]) * 0.1
    w = np.linalg.solve(cov, pos.mean(0) - neg.mean(0))
    midpoint = 0.5 * (pos.mean(0) @ w + neg.mean(0) @ w)
    w = (w * (THRESHOLD / midpoint)).astype(np.float32)
    # Logistic loss with the bias fixed at the threshold, weights kept in range.
    # Tracks bridge frames without a detection, but every false head may
    # start a track of its own: background weighs more than heads.
    x = feats / THRESHOLD
    y = np.where(labels == 1, 1.0, -1.0).astype(np.float32)
    weight = np.where(labels == 1, head_share / len(pos),
                      (1 - head_share) / len(neg)).astype(np.float32)
    sharp = 8.0
    lr, beta1, beta2 = 2.0, 0.9, 0.999
    m = np.zeros_like(w)
    v = np.zeros_like(w)
    for step in range(1, iterations + 1):
        margin = y * (x @ w - 1.0) * sharp
        g = -(weight * y * sharp / (1.0 + np.exp(np.clip(margin, -50, 50)))) @ x
        g += DECAY * w / (2 * HIGH) ** 2
        m = beta1 * m + (1 - beta1) * g
        v = beta2 * v + (1 - beta2) * g * g
        w -= lr * (m / (1 - beta1 ** step)) / (np.sqrt(v / (1 - beta2 ** step)) + 1e-12)
        w = np.clip(w, 2 * LOW, 2 * HIGH)
    return np.round(w).astype(np.int64)


def report(name, w, feats, labels):
    s = feats @ w
    pos, neg = s[labels == 1], s[labels == 0]
    for t in (90e6, 70e6, 50e6):
        print(f"{name} threshold {t/1e6:.0f}M: heads found {np.mean(pos > t):.3f}, "
              f"background kept out {np.mean(neg <= t):.4f}", file=sys.stderr)


def split(w):
    first = np.floor_divide(w, 2)
    pair = np.stack([first, w - first])
    assert pair.min() >= LOW and pair.max() <= HIGH
    return pair


def table(name, pair):
    rows = []
    for t in range(2):
        values = pair[t]
        lines = []
        for c in range(CHANNELS):
            chunk = ", ".join(str(int(v)) for v in values[c * CELLS:(c + 1) * CELLS])
            lines.append(f"        {chunk},")
        rows.append("    {\n" + "\n".join(lines) + "\n    },")
    return f"const int16_t {name}[2][kTemplateSize] = {{\n" + "\n".join(rows) + "\n};\n"


def main():
    args = sys.argv[1:]
    recipe, head_share = "", HEAD_SHARE
    while args and args[0] in ("--recipe", "--head-share"):
        if args[0] == "--recipe":
            recipe = args[1]
        else:
            head_share = float(args[1])
        args = args[2:]
    ud_path, lr_path, out_path = args
    pairs = {}
    for name, path in (("kFilterUD", ud_path), ("kFilterLR", lr_path)):
        feats, labels = load(path)
        w = train(feats, labels, head_share)
        report(name, w, feats, labels)
        print(f"{name}: {len(labels)} blocks, {int(labels.sum())} heads, "
              f"{np.mean((w <= 2 * LOW) | (w >= 2 * HIGH)):.3f} of the weights at the range's ends",
              file=sys.stderr)
        pairs[name] = split(w)
    with open(out_path, "w") as out:
        out.write("// Generated by tools/cpc2/train_templates.py from synthetic top-view frames\n"
                  "// (tools/cpc2/feature_dump.cpp); see tools/cpc2/README.md. Do not edit.\n")
        for line in recipe.splitlines():
            out.write(f"// {line}".rstrip() + "\n")
        out.write("#include \"templates.h\"\n\nnamespace cpc2 {\n\n")
        out.write("// clang-format off\n")
        out.write(table("kFilterLR", pairs["kFilterLR"]))
        out.write("\n")
        out.write(table("kFilterUD", pairs["kFilterUD"]))
        out.write("// clang-format on\n\n} // namespace cpc2\n")


if __name__ == "__main__":
    main()
