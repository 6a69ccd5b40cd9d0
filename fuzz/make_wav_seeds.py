#!/usr/bin/env python3
"""Writes the seed corpus and the regression inputs of the WAV fuzz target.

The files are committed; run this again only to change them. Inputs found by the fuzzer are
saved into sound_regressions/ and kept there as they are.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "sound_corpus")
REGRESSIONS = os.path.join(HERE, "sound_regressions")


def chunk(kind, body):
    pad = b"\0" if len(body) % 2 else b""
    return kind + struct.pack("<I", len(body)) + body + pad


def fmt(tag, channels, rate, bits, align=None, extra=b""):
    align = channels * bits // 8 if align is None else align
    return struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits) + extra


def extensible(bits, code, channels):
    guid = struct.pack("<H", code) + bytes([0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
    return struct.pack("<HHI", 22, bits, 3 if channels == 2 else 4) + guid


def wav(chunks, riff=b"RIFF"):
    return riff + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def samples(bits, count, is_float=False):
    out = b""
    for i in range(count):
        s = math.sin(i * 0.37)
        if is_float:
            out += struct.pack("<f", 0.8 * s)
        elif bits == 8:
            out += bytes([int(128 + 100 * s)])
        elif bits == 16:
            out += struct.pack("<h", int(30000 * s))
        elif bits == 24:
            out += struct.pack("<i", int(8000000 * s))[:3]
        else:
            out += struct.pack("<i", int(2000000000 * s))
    return out


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    seeds = {
        "u8_mono.wav": wav(chunk(b"fmt ", fmt(1, 1, 8000, 8)) + chunk(b"data", samples(8, 64))),
        "s16_stereo.wav": wav(chunk(b"fmt ", fmt(1, 2, 44100, 16)) + chunk(b"data", samples(16, 64))),
        "s24_mono.wav": wav(chunk(b"fmt ", fmt(1, 1, 48000, 24)) + chunk(b"data", samples(24, 33))),
        "s32_stereo.wav": wav(chunk(b"fmt ", fmt(1, 2, 96000, 32)) + chunk(b"data", samples(32, 32))),
        "f32_stereo.wav": wav(chunk(b"fmt ", fmt(3, 2, 44100, 32)) + chunk(b"data", samples(32, 32, True))),
        "extensible_s32.wav": wav(chunk(b"fmt ", fmt(0xFFFE, 2, 44100, 32, extra=extensible(32, 1, 2)))
                                  + chunk(b"data", samples(32, 16))),
        "extensible_f32.wav": wav(chunk(b"fmt ", fmt(0xFFFE, 1, 44100, 32, extra=extensible(32, 3, 1)))
                                  + chunk(b"data", samples(32, 16, True))),
        "list_first.wav": wav(chunk(b"LIST", b"INFOISFT" + struct.pack("<I", 3) + b"abc")
                              + chunk(b"fmt ", fmt(1, 1, 22050, 16, extra=b"\0\0"))
                              + chunk(b"data", samples(16, 20))),
        "data_first.wav": wav(chunk(b"data", samples(16, 20)) + chunk(b"fmt ", fmt(1, 1, 22050, 16)), b"RIFX"),
    }
    for name, data in seeds.items():
        write(CORPUS, name, data)
    fmt16 = chunk(b"fmt ", fmt(1, 2, 44100, 16))
    hostile = {
        "header_names_2gb_chunk.wav": b"RIFF\xff\xff\xff\x7fWAVE" + b"data" + struct.pack("<I", 0x7FFFFFFF),
        "data_longer_than_input.wav": wav(fmt16 + b"data" + struct.pack("<I", 0x80000000)) + b"\x10\x00\x20\x00\x30",
        "list_of_4gb.wav": wav(b"LIST" + struct.pack("<I", 0xFFFFFFFF)) + fmt16,
        "block_align_zero.wav": wav(chunk(b"fmt ", fmt(1, 2, 44100, 16, align=0)) + chunk(b"data", samples(16, 8))),
        "block_align_wide.wav": wav(chunk(b"fmt ", fmt(1, 1, 44100, 24, align=4000)) + chunk(b"data", samples(24, 9))),
        "block_align_narrow.wav": wav(chunk(b"fmt ", fmt(1, 2, 44100, 32, align=1)) + chunk(b"data", samples(32, 9))),
        "fmt_cut_short.wav": wav(b"fmt " + struct.pack("<I", 16) + b"\1\0\2\0"),
        "huge_rate_8bit.wav": wav(chunk(b"fmt ", fmt(1, 2, 0xFFFFFFFF // 2, 8)) + chunk(b"data", samples(8, 7))),
    }
    for name, data in hostile.items():
        write(REGRESSIONS, name, data)


if __name__ == "__main__":
    main()
