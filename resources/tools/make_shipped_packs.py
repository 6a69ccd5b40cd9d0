#!/usr/bin/env python3
"""Draws the brush and fill packs the program ships and writes them under resources/Resources.

Everything here is our own art, drawn from a fixed random seed so that the packs come out the
same byte for byte on every run:
  Brushes/Ink/StudioInk.vkbrush    two stamps ("Speckle", "Dry Leaf") and one paper tile
  Textures/Paper/PaperGrain.vkfill one fill texture that keeps its own colours

Run it again after changing the drawing; the packs are committed, the build only compiles them in.
"""
import json
import math
import os
import random
import struct
import sys
import zipfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def png_bytes(width, height, pixels):
    """pixels: list of rows of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def clamp8(v):
    return max(0, min(255, int(round(v))))


def speckle(size=128, seed=11):
    rng = random.Random(seed)
    dots = [(rng.gauss(size / 2, size / 7), rng.gauss(size / 2, size / 7), rng.uniform(2, 7))
            for _ in range(40)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            a = 0.0
            for cx, cy, r in dots:
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d < r:
                    a = max(a, 1.0 - (d / r) ** 3)
            row.append((255, 255, 255, clamp8(a * 255)))
        rows.append(row)
    return png_bytes(size, size, rows)


def dry_leaf(size=128):
    rows = []
    c = size / 2
    for y in range(size):
        row = []
        for x in range(size):
            # A leaf leaning 30 degrees: an ellipse with a pointed end and a paler vein.
            dx, dy = x + 0.5 - c, y + 0.5 - c
            u = dx * math.cos(0.52) + dy * math.sin(0.52)
            v = -dx * math.sin(0.52) + dy * math.cos(0.52)
            half = size * 0.44
            width = size * 0.2 * (1.0 - (u / half) ** 2) if abs(u) < half else 0.0
            a = 0.0
            if width > 0 and abs(v) < width:
                a = 1.0 - (abs(v) / width) ** 4
                if abs(v) < 1.2:
                    a *= 0.55
            row.append((255, 255, 255, clamp8(a * 255)))
        rows.append(row)
    return png_bytes(size, size, rows)


def paper_tile(size=128, seed=5, tint=(236, 228, 212)):
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(size)] for _ in range(size)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Wrapped box blur of the noise, so that the tile repeats without a seam.
            s = 0.0
            for oy in (-1, 0, 1):
                for ox in (-1, 0, 1):
                    s += grid[(y + oy) % size][(x + ox) % size]
            n = s / 9.0 - 0.5
            fibre = 0.5 + 0.5 * math.sin((x * 2 + y) * 2 * math.pi / size * 3)
            k = 1.0 + n * 0.35 + (fibre - 0.5) * 0.04
            row.append(tuple(clamp8(t * k) for t in tint) + (255,))
        rows.append(row)
    return png_bytes(size, size, rows)


def write_pack(path, manifest, data, assets):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w", compression=zipfile.ZIP_STORED) as z:
        def add(name, payload):
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED
            z.writestr(info, payload)
        add("manifest.json", json.dumps(manifest, indent=2, sort_keys=True))
        add("data.json", json.dumps(data, indent=2, sort_keys=True))
        for name in sorted(assets):
            add(name, assets[name])
    os.replace(tmp, path)


def manifest(kind, fmt):
    return {"format": fmt, "version": 1, "packKind": kind, "createdBy": "Vellumkin"}


def main():
    ink = os.path.join(ROOT, "Brushes", "Ink", "StudioInk.vkbrush")
    write_pack(ink, manifest("library", "vk-brush-pack"), {
        "name": "Studio Ink",
        "entries": [
            {"name": "Speckle", "settings": {
                "texture": {"kind": "user-stamp", "id": "speckle"},
                "spacing": 0.35, "scatterAmount": 0.4, "angleJitter": 180, "scaleJitter": 0.3}},
            {"name": "Dry Leaf", "settings": {
                "texture": {"kind": "user-stamp", "id": "dry-leaf"},
                "spacing": 0.6, "orientationMode": 1, "scaleJitter": 0.2}},
            {"name": "Paper", "settings": {
                "texture": {"kind": "user-tile", "id": "paper"}}},
        ]}, {
        "assets/stamps/speckle/0.png": speckle(),
        "assets/stamps/speckle/meta.json": json.dumps({"displayName": "Speckle"}),
        "assets/stamps/dry-leaf/0.png": dry_leaf(),
        "assets/stamps/dry-leaf/meta.json": json.dumps({"displayName": "Dry Leaf"}),
        "assets/textures/paper/tile.png": paper_tile(),
        "assets/textures/paper/tile.json": json.dumps({"displayName": "Paper"}),
    })
    grain = os.path.join(ROOT, "Textures", "Paper", "PaperGrain.vkfill")
    write_pack(grain, manifest("preset", "vk-fill-pack"), {
        "name": "Paper Grain",
        "settings": {"texture": {"kind": "user-tile", "id": "grain"}, "scale": 128.0,
                     "scaleX": 1.0, "scaleY": 1.0, "rotation": 0.0},
    }, {
        "assets/textures/grain/tile.png": paper_tile(seed=9, tint=(214, 204, 186)),
        "assets/textures/grain/tile.json": json.dumps({"preserveColor": True}),
    })
    return 0


if __name__ == "__main__":
    sys.exit(main())
