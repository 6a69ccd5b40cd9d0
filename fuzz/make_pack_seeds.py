#!/usr/bin/env python3
"""Writes the seed corpus and the regression inputs of the pack fuzz target.

The files are committed; run this again only to change them. Inputs found by the fuzzer are
saved into pack_regressions/ and kept there as they are.
"""
import json
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "pack_corpus")
REGRESSIONS = os.path.join(HERE, "pack_regressions")
STAMP = (2024, 1, 2, 3, 4, 6)


def png(width, height, grey):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + bytes([grey]) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def stored_zip(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, STAMP), data)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


os.makedirs(CORPUS, exist_ok=True)
tip = png(8, 8, 40)
stored_zip(os.path.join(CORPUS, "brush_pack.vkbrush"), [
    ("manifest.json", json.dumps({"kind": "brushes", "version": 1}, indent=4).encode()),
    ("data.json", json.dumps({"brushes": []}, indent=4).encode()),
    ("assets/stamps/abc/meta.json", b'{"displayName":"Dots"}'),
    ("assets/stamps/abc/0.png", tip),
    ("assets/stamps/abc/1.png", tip),
    ("assets/textures/wood/tile.png", png(4, 4, 128)),
    ("assets/textures/wood/tile.json", b'{"displayName":"Wood","preserveColor":false}'),
])
stored_zip(os.path.join(CORPUS, "empty_pack.vkfill"), [("manifest.json", b"{}"), ("data.json", b"{}")])
write(CORPUS, "user_stamps.json", json.dumps({"version": 1, "entries": [
    {"id": "abc", "name": "Dots", "brushIndex": 150, "cellSize": 64, "variantCount": 2},
    {"id": "../..", "name": "Up", "brushIndex": 151, "cellSize": 99999, "variantCount": 1000}]},
    indent=4).encode())
write(CORPUS, "user_tiles.json", json.dumps({"version": 1, "entries": [
    {"id": "wood", "name": "Wood", "brushIndex": 5003, "width": 4, "height": 4},
    {"id": "..", "name": "Up", "brushIndex": 5004, "width": 4, "height": 4, "preserveColor": True}]},
    indent=4).encode())
blob = b"vst1" + struct.pack("<ii", 64, 2)
for data in (tip, tip):
    blob += struct.pack("<i", len(data)) + data
write(CORPUS, "carried_stamp.bin", blob)

# Hostile archives: a climbing name and an entry count far beyond the directory.
climb = os.path.join(REGRESSIONS, "climbing_name.zip")
os.makedirs(REGRESSIONS, exist_ok=True)
stored_zip(climb, [("assets/../../evil.png", tip)])
with open(os.path.join(CORPUS, "brush_pack.vkbrush"), "rb") as f:
    good = bytearray(f.read())
good[-14:-12] = struct.pack("<H", 65535)
write(REGRESSIONS, "huge_count.zip", bytes(good))

# Two entries of one name, of different sizes: allowed, a read by that name gives the first.
import warnings
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    stored_zip(os.path.join(REGRESSIONS, "duplicate_names.zip"),
               [("manifest.json", b"{}"), ("manifest.json", b'{"name": "second, longer"}'),
                ("data.json", b"{}")])
