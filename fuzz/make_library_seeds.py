#!/usr/bin/env python3
"""Writes the seed corpus of the brush and fill library fuzz targets.

The seeds are library files and packs as the program writes them (the same manifests, data and
asset layout), plus a few damaged ones. The files are committed; run this again only to change
them. Inputs found by the fuzzer are saved into library_regressions/ and kept there as they are.
"""
import json
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "library_corpus")
STAMP = (2024, 1, 2, 3, 4, 6)


def png(width, height, grey):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + bytes([grey]) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def stored_zip(name, entries):
    with zipfile.ZipFile(os.path.join(CORPUS, name), "w", zipfile.ZIP_STORED) as archive:
        for entry, data in entries:
            archive.writestr(zipfile.ZipInfo(entry, STAMP), data)


def write(name, data):
    with open(os.path.join(CORPUS, name), "wb") as out:
        out.write(data)


def manifest(fmt, kind):
    return json.dumps({"format": fmt, "version": 1, "packKind": kind, "createdBy": "Vellumkin",
                       "createdVersion": "1.0"}, indent=4).encode()


def brush_values(**overrides):
    values = {"spacing": 0.6, "angleOffset": 0, "sizeMultiplier": 1, "tileScale": 128,
              "rotation": 0, "scatterAmount": 0.35, "angleJitter": 12, "scaleJitter": 0.25,
              "countPerStep": 1, "orientationMode": 1, "hueJitter": 14, "lightnessJitter": 8,
              "saturationJitter": 24, "alphaJitter": 0.08, "aspectRatio": 1, "endFade": 0.2,
              "widthJitterAmount": 0, "widthJitterSpacing": 8}
    values.update(overrides)
    return values


os.makedirs(CORPUS, exist_ok=True)
tip = png(16, 16, 40)

grass = {"name": "Meadow", "settings": dict(brush_values(),
         texture={"kind": "builtin-stamp", "id": "stamp/grass", "index": 103})}
dots = {"name": "Dots", "settings": dict(brush_values(spacing=2, countPerStep=40),
        texture={"kind": "user-stamp", "id": "dots", "index": 120})}
weave = {"name": "Weave", "settings": dict(brush_values(),
         texture={"kind": "user-tile", "id": "weave", "index": 5001})}
stored_zip("preset.vkbrush", [("manifest.json", manifest("vk-brush-pack", "preset")),
                              ("data.json", json.dumps(grass, indent=4).encode())])
stored_zip("library.vkbrush", [
    ("manifest.json", manifest("vk-brush-pack", "library")),
    ("data.json", json.dumps({"entries": [grass, dots, weave, 7, dots]}, indent=4).encode()),
    ("assets/stamps/dots/0.png", tip),
    ("assets/stamps/dots/1.png", png(16, 16, 90)),
    ("assets/stamps/dots/meta.json", b'{"displayName":"Dots"}'),
    ("assets/textures/weave/tile.json", b'{"displayName":"Weave","preserveColor":true}'),
    ("assets/textures/weave/tile.png", png(8, 8, 128)),
])
write("brush-library.json", json.dumps({"version": 1, "entries": [
    {"id": "0b1c6d2e-3f40-4a51-8b62-7c83d94ea5f6", "name": "Ink",
     "settings": {"index": 0}},
    {"id": "1b1c6d2e-3f40-4a51-8b62-7c83d94ea5f6", "name": "",
     "settings": {"index": 100, "spacing": "wide", "countPerStep": 5.5}},
    {"id": "", "name": "No id", "settings": {"index": 3}},
    {"id": "x", "name": "Half", "settings": {"index": 5.5}}]}, indent=4).encode())

linen = {"name": "Linen", "settings": {"texture": {"kind": "user-tile", "id": "linen", "index": 5000},
                                       "scale": 64, "scaleX": 1, "scaleY": 0, "rotation": 15,
                                       "tintWithFillColor": True, "contrast": 1.5}}
grain = {"name": "Grain", "settings": {"texture": {"kind": "builtin-tile", "id": "tile/grain",
                                                   "index": 4},
                                       "scale": 128, "scaleX": 1, "scaleY": 1, "rotation": 0}}
gone = {"name": "Gone", "settings": {"texture": {"kind": "bundled-fill", "id": "paper/none"}}}
stored_zip("preset.vkfill", [("manifest.json", manifest("vk-fill-pack", "preset")),
                             ("data.json", json.dumps(grain, indent=4).encode())])
stored_zip("library.vkfill", [
    ("manifest.json", manifest("vk-fill-pack", "library")),
    ("data.json", json.dumps({"entries": [linen, grain, gone, "x"]}, indent=4).encode()),
    ("assets/textures/linen/tile.json", b'{"displayName":"Linen","preserveColor":false}'),
    ("assets/textures/linen/tile.png", png(8, 8, 200)),
])
write("fill-texture-library.json", json.dumps({"version": 7, "entries": [
    {"id": "a", "name": "", "settings": {"index": 4, "scale": 64, "strength": 0.5}},
    {"id": "b", "name": "No index", "settings": {"scale": 3}},
    {"id": "c", "name": "Odd", "settings": {"index": 6, "tintWithFillColor": 1, "scaleX": 0}}]},
    indent=4).encode())
write("huge_number.json", b'{"entries": [{"id": "a", "settings": {"index": 1e400}}]}')
