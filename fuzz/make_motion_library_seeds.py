#!/usr/bin/env python3
"""Writes the seed corpus and the regression inputs of the motion library fuzz target.

The files are committed; run this again only to change them. Inputs found by the fuzzer are
saved into motion_library_regressions/ and kept there as they are.
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "motion_library_corpus")
REGRESSIONS = os.path.join(HERE, "motion_library_regressions")

BONES = ["pelvis", "spine_02", "spine_03", "neck_01", "Head", "upperarm_l", "lowerarm_l",
         "hand_l", "middle_01_l", "upperarm_r", "lowerarm_r", "hand_r", "middle_01_r", "thigh_l",
         "calf_l", "foot_l", "ball_l", "thigh_r", "calf_r", "foot_r", "ball_r"]
STAND = [(0, .95, 0), (0, 1.07, 0), (0, 1.25, 0), (0, 1.47, 0), (0, 1.57, 0), (.18, 1.43, 0),
         (.18, 1.15, 0), (.18, .9, 0), (.18, .82, 0), (-.18, 1.43, 0), (-.18, 1.15, 0),
         (-.18, .9, 0), (-.18, .82, 0), (.1, .9, 0), (.1, .48, 0), (.1, .08, 0), (.1, .03, .12),
         (-.1, .9, 0), (-.1, .48, 0), (-.1, .08, 0), (-.1, .03, .12)]


def glb(times, frames, name="Idle_Loop", extra=None, normalized_rotation=False):
    """Bones as root nodes keyed by translation (and one rotation track on the head)."""
    binary = bytearray()
    views, accessors = [], []

    def add(data, fmt, kind, count, component=5126, normalized=False):
        offset = len(binary)
        binary.extend(struct.pack("<%d%s" % (len(data), fmt), *data))
        while len(binary) % 4:
            binary.append(0)
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(binary) - offset})
        accessor = {"bufferView": len(views) - 1, "componentType": component, "type": kind,
                    "count": count}
        if normalized:
            accessor["normalized"] = True
        accessors.append(accessor)
        return len(accessors) - 1

    inp = add(times, "f", "SCALAR", len(times))
    samplers, channels = [], []
    for b in range(len(BONES)):
        values = [c for f in frames for c in f[b]]
        samplers.append({"input": inp, "output": add(values, "f", "VEC3", len(frames))})
        channels.append({"sampler": b, "target": {"node": b, "path": "translation"}})
    if normalized_rotation:
        shorts = [0, 0, 0, 32767] * len(times)
        samplers.append({"input": inp, "output": add(shorts, "h", "VEC4", len(times), 5122, True),
                         "interpolation": "STEP"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": 4, "path": "rotation"}})
    doc = {"asset": {"version": "2.0"}, "nodes": [{"name": n} for n in BONES],
           "buffers": [{"byteLength": len(binary)}], "bufferViews": views,
           "accessors": accessors,
           "animations": [{"name": name, "samplers": samplers, "channels": channels}]}
    if extra:
        doc.update(extra)
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (b"glTF" + struct.pack("<II", 2, total) + struct.pack("<I", len(text)) + b"JSON" + text
            + struct.pack("<I", len(binary)) + b"BIN\0" + bytes(binary))


def pack(records, magic=0x56414354, fmt=1, count=None):
    out = struct.pack("<iii", magic, fmt, len(records) if count is None else count)
    for key, label, group, loop, samples in records:
        for text in (key, label, group):
            data = text.encode("utf-8")
            out += struct.pack("<i", len(data)) + data
        out += struct.pack("<bdi", loop, 1.0, len(samples))
        for t in samples:
            out += struct.pack("<6d", t, 0.5, 0.0, 0.01, 0.5, 0.0)
            for view in range(5):
                out += struct.pack("<i", 0x7FFF) + struct.pack("<15d", *[0.1 * view] * 15)
                out += struct.pack("<bd", 1, -1.5)
    return out


def main():
    os.makedirs(CORPUS, exist_ok=True)
    os.makedirs(REGRESSIONS, exist_ok=True)
    walk = [tuple((x, y, z + 0.1 * i) for x, y, z in STAND) for i in range(3)]
    seeds = {
        "standing.glb": glb([0.0, 0.5, 1.0], [STAND, STAND, STAND]),
        "walking.glb": glb([0.0, 1 / 30, 2 / 30], walk, name="Walk_Loop", normalized_rotation=True),
        "external_image.glb": glb([0.0, 1.0], [STAND, STAND],
                                  extra={"images": [{"uri": "../outside.png"}]}),
        "pack_two.vact": pack([("mine/walk", "Walk", "Mine", 1, [0.0, 0.1]),
                               ("run", "", "", 0, [0.0])]),
        "pack_empty.vact": pack([]),
    }
    regressions = {
        "pack_huge_count.vact": pack([], count=10001),
        "glb_external_buffer.glb": glb([0.0, 1.0], [STAND, STAND],
                                       extra={"buffers": [{"byteLength": 4,
                                                           "uri": "/etc/hostname"}]}),
        "glb_endless_clip.glb": glb([0.0, 1e30], [STAND, STAND]),
    }
    # A record claiming more samples than the limit.
    head = struct.pack("<iii", 0x56414354, 1, 1) + struct.pack("<i", 1) + b"k"
    head += struct.pack("<i", 0) + struct.pack("<i", 0) + struct.pack("<bdi", 0, 1.0, 200001)
    regressions["pack_huge_samples.vact"] = head
    for folder, files in ((CORPUS, seeds), (REGRESSIONS, regressions)):
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
