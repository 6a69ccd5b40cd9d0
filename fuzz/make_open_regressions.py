#!/usr/bin/env python3
"""Writes the project fuzz target's inputs of files that are small but ask much of Open.

Each file is well under a megabyte, yet read and opened without a bound it would cost the
program gigabytes of memory (or minutes, or the stack): the target opens every input as
File > Open does, under the replay's address-space cap and the fuzzer's memory limits, so that
each of these must be refused by name or shared, not held. The files are committed; run this
again only to change them.
"""
import os
import struct
import zlib

from make_seeds import container, qcompress, write

KIB = 1024


def png_chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def png(width, height, depth, colour_type, row_bytes):
    """A PNG of blank rows: `row_bytes` zero bytes each, packing about a thousand to one."""
    rows = (b"\x00" + b"\x00" * row_bytes) * height
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def one_bit_png(side):
    return png(side, side, 1, 0, (side + 7) // 8)


def blank_rgba_png(side):
    return png(side, side, 8, 6, side * 4)


def grey_jpeg(width, height):
    """A baseline JPEG of mid grey: one component whose every block is a zero DC difference and
    an end of block, each coded in one bit, so the scan is a quarter byte a block."""
    def segment(marker, body):
        return b"\xff" + marker + struct.pack(">H", len(body) + 2) + body

    one_code = bytes([1] + [0] * 15)
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = 2 * blocks
    scan = b"\x00" * (bits // 8)
    if bits % 8:
        scan += bytes([(1 << (8 - bits % 8)) - 1])
    return (b"\xff\xd8" +
            segment(b"\xdb", b"\x00" + b"\x01" * 64) +
            segment(b"\xc0", struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00") +
            segment(b"\xc4", b"\x00" + one_code + b"\x00") +
            segment(b"\xc4", b"\x10" + one_code + b"\x00") +
            segment(b"\xda", b"\x01\x01\x00\x00\x3f\x00") + scan + b"\xff\xd9")


def silent_wav(rate, seconds):
    """Unsigned 8-bit mono silence: a byte a sample, some 350 times that in the mix's format."""
    data = b"\x80" * (rate * seconds)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def project(scene, assets=()):
    """A container with the scene compressed and each asset (name, bytes) compressed beside it."""
    return container([("scene", 1, qcompress(scene))] +
                     [("asset/" + name, 1, qcompress(data)) for name, data in assets])


ONE_KEY = b"<Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0></Layers>"


def figure(position, figure_id, inside=b"", segment=b""):
    return (b"<Figure%d><Id>%d</Id>%s<Segment0><Id>0</Id><Parent>-1</Parent><Length>10</Length>"
            b"<Angle>90</Angle>%s</Segment0></Figure%d>" %
            (position, figure_id, inside, segment, position))


def main():
    # An older frame-by-frame section after a layer list of 10,000 layers: each empty frame
    # element is a key on every layer, 40 million keys from 36 KB.
    write("regressions", "old_frames_on_many_layers.xml",
          b"<body><Layers><Layer_9999/></Layers><Frames>" + b"<Frame_/>" * 4000 +
          b"</Frames></body>")

    # A table of 11,000 records that each name the whole 300 KB of stored bytes: 3 GB of copies.
    filler = qcompress(b"<body/>") + b"\x00" * (300 * KIB)
    names = ["scene"] + ["%03d" % i for i in range(11000)]
    out = b"VREL" + struct.pack(">iq", 2, 16 + len(filler)) + filler + struct.pack(">i", len(names))
    for i, name in enumerate(names):
        raw = name.encode("utf-16-be")
        flags, size = (1, len(qcompress(b"<body/>"))) if i == 0 else (0, len(filler))
        out += struct.pack(">I", len(raw)) + raw + struct.pack(">Bqq", flags, 16, size)
    write("regressions", "stored_entries_naming_the_whole_file.vkproj", out)

    # 2,000 keys whose thumbnails all name one blank 1-bit picture of 1024²: 4 MB a pixmap each.
    thumbs = b"".join(b"<Thumb_%d><ThumbnailHash>t</ThumbnailHash></Thumb_%d>" % (i, i)
                      for i in range(2000))
    write("regressions", "thumbnails_naming_one_picture.vkproj",
          project(b"<body>" + ONE_KEY + b"<Thumbnails>" + thumbs + b"</Thumbnails></body>",
                  [("t", one_bit_png(1024))]))

    # A 1-bit picture of 16384²: 32 MB as the file's depth, 1 GB at four bytes a pixel.
    write("regressions", "one_bit_picture_past_the_decode_limit.vkproj",
          project(b"<body>" + ONE_KEY + b"<Images><Image_0><ImageId>1</ImageId>"
                  b"<ImageHash>p</ImageHash></Image_0></Images></body>",
                  [("p", one_bit_png(16384))]))

    # 100 picture records naming one grey JPEG of 4096²: 64 MB a decoding each.
    records = b"".join(b"<Image_%d><ImageId>%d</ImageId><ImageHash>j</ImageHash></Image_%d>" %
                       (i, i + 1, i) for i in range(100))
    write("regressions", "pictures_naming_one_jpeg.vkproj",
          project(b"<body>" + ONE_KEY + b"<Images>" + records + b"</Images></body>",
                  [("j", grey_jpeg(4096, 4096))]))

    # 2,000 carried tiles naming one blank 1024² picture: 4 MB decoded and kept for each.
    tiles = b"".join(b"<Texture index=\"%d\" id=\"t%d\" name=\"T\" width=\"1024\" height=\"1024\">"
                     b"<AssetHash>k</AssetHash></Texture>" % (20000 + i, i) for i in range(2000))
    write("regressions", "carried_tiles_naming_one_picture.vkproj",
          project(b"<body>" + ONE_KEY + b"<EmbeddedTextures>" + tiles +
                  b"</EmbeddedTextures></body>", [("k", blank_rgba_png(1024))]))

    # 300 carried stamps naming one file of 32 blank 256² tips: 8 MB of tips, and as much of
    # their strip, for each.
    tip = blank_rgba_png(256)
    blob = b"vst1" + struct.pack("<ii", 256, 32) + (struct.pack("<i", len(tip)) + tip) * 32
    stamps = b"".join(b"<Stamp index=\"%d\" id=\"s%d\" name=\"S\" cellSize=\"256\" variantCount="
                      b"\"32\"><AssetHash>s</AssetHash></Stamp>" % (3000 + i, i)
                      for i in range(300))
    write("regressions", "carried_stamps_naming_one_file.vkproj",
          project(b"<body>" + ONE_KEY + b"<EmbeddedStamps>" + stamps +
                  b"</EmbeddedStamps></body>", [("s", blob)]))

    # 6,000 picture groups with a mouth role at frame 100,000: a list of 100,001 roles each.
    groups = b"".join(b"<ImageGroup_%d><GroupId>%d</GroupId><MouthSetup kind=\"0\">"
                      b"<Role frame=\"100000\" role=\"3\"/></MouthSetup></ImageGroup_%d>" %
                      (i, i + 1, i) for i in range(6000))
    write("regressions", "mouth_roles_at_a_far_frame.vkproj",
          project(b"<body>" + ONE_KEY + b"<ImageGroups>" + groups + b"</ImageGroups></body>"))

    # One effect stack of 2,000 particle emitters at 20,000 particles each.
    emitters = b"".join(b"<SceneFx_%d><Type>Particles</Type><ParticleMaxCount>20000"
                        b"</ParticleMaxCount></SceneFx_%d>" % (i, i) for i in range(2000))
    write("regressions", "many_emitters.vkproj",
          project(b"<body>" + ONE_KEY + b"<PropKeyframes><PropKeyframe_0><SceneFxStack>" +
                  emitters + b"</SceneFxStack></PropKeyframe_0></PropKeyframes></body>"))

    # 3,000 clips each showing the next from its one bone, the scene showing the first.
    clips = b"".join(
        b"<Group_%d><GroupId>%d</GroupId><GroupLength>10</GroupLength><GroupWidth>10</GroupWidth>"
        b"<ClipLayers><Layer_0><Frames><Frame_0>%s</Frame_0></Frames></Layer_0></ClipLayers>"
        b"</Group_%d>" % (i, i + 1, figure(0, 1, segment=b"<SegGroupId>%d</SegGroupId>" % (i + 2)
                                           if i < 2999 else b""), i) for i in range(3000))
    write("regressions", "nested_clip_chain.vkproj",
          project(b"<body><Layers><Layer_0><Frames><Frame_0>" +
                  figure(0, 1, segment=b"<SegGroupId>1</SegGroupId>") +
                  b"</Frame_0></Frames></Layer_0></Layers><Groups>" + clips + b"</Groups></body>"))

    # 4,000 figures on one key, each attached to the one before.
    chain = b"".join(figure(i, i + 1, inside=b"<AttachedFigure>%d</AttachedFigure>"
                            b"<AttachedSegment>0</AttachedSegment>" % i if i else b"")
                     for i in range(4000))
    write("regressions", "attached_figure_chain.vkproj",
          project(b"<body><Layers><Layer_0><Frames><Frame_0>" + chain +
                  b"</Frame_0></Frames></Layer_0></Layers></body>"))

    # 400 clips of one 20-second sound, each with an effect: 7 MB of processed sound each.
    wav = silent_wav(1000, 20)
    clips = b"".join(b"<SoundClip id=\"%d\" start=\"0\"><SoundHash>w</SoundHash>"
                     b"<SoundTone>1</SoundTone></SoundClip>" % (i + 1) for i in range(400))
    write("regressions", "sound_clips_with_effects_on_one_sound.vkproj",
          project(b"<body>" + ONE_KEY + b"<SoundClips nextId=\"401\">" + clips +
                  b"</SoundClips></body>", [("w", wav)]))

    # 300 sounds that are one stored sound under 300 names: 7 MB in the mix's format each.
    stored = qcompress(b"<body>" + ONE_KEY + b"<SoundClips nextId=\"301\">" + b"".join(
        b"<SoundClip id=\"%d\" start=\"0\"><SoundHash>%03d</SoundHash></SoundClip>" % (i + 1, i)
        for i in range(300)) + b"</SoundClips></body>")
    data = stored + wav
    names = [("scene", 1, 16, len(stored))] + [("asset/%03d" % i, 0, 16 + len(stored), len(wav))
                                               for i in range(300)]
    out = b"VREL" + struct.pack(">iq", 2, 16 + len(data)) + data + struct.pack(">i", len(names))
    for name, flags, offset, size in names:
        raw = name.encode("utf-16-be")
        out += struct.pack(">I", len(raw)) + raw + struct.pack(">Bqq", flags, offset, size)
    write("regressions", "sounds_naming_one_stored_sound.vkproj", out)


if __name__ == "__main__":
    main()
