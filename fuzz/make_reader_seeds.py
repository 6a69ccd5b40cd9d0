#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets of readers among the program's objects: the
lip-sync DAT output, the test-shot settings, live-view JPEGs, MP3 and mixing conversion, library
items, the stop-motion blocks of a project and capture folders with their stills.

The files are committed; run this again only to change them (the JPEG and MP3 seeds are encoded
by ffmpeg). Inputs found by the fuzzer are saved into <target>_regressions/ and kept there as
they are.
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from make_seeds import container, qcompress, tiny_png  # noqa: E402


def write(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ffmpeg(arguments, suffix):
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out" + suffix)
        subprocess.run(["ffmpeg", "-v", "error", "-y"] + arguments + [out], check=True)
        with open(out, "rb") as f:
            return f.read()


def jpeg(width, height, extra=()):
    return ffmpeg(["-f", "lavfi", "-i", "testsrc=size=%dx%d:rate=1" % (width, height),
                   "-frames:v", "1"] + list(extra), ".jpg")


def wav_bytes(rate, channels, width, frames):
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "x.wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(width)
            w.setframerate(rate)
            w.writeframes(bytes((i * 37) & 0xFF for i in range(frames * channels * width)))
        with open(path, "rb") as f:
            return f.read()


def lip_sync_dat():
    write("lip_sync_dat_corpus", "cues.dat", b"MohoSwitch1\n1 rest\n5 MBP\n9 E\n14 etc\n20 rest\n")
    write("lip_sync_dat_corpus", "mixed.dat",
          b"MohoSwitch1\r\n\r\n12 3\r\n  5   MBP \r\n1 2 3\r\nx A\r\n-2 A\r\n99999999999 E\r\n")
    write("lip_sync_dat_corpus", "extremes.dat", b"-2147483648 A\n2147483647 O\n+7 U\n0x10 W\n")


def test_shots():
    write("test_shot_corpus", "stopmo_tests.xml",
          b'<?xml version="1.0" encoding="UTF-8"?>\n<body>\n    <Tstopmo_0001>\n'
          b"        <Aperture>5.6</Aperture>\n        <ShutterSpeed>1/60</ShutterSpeed>\n"
          b"        <Iso>400</Iso>\n        <WhiteBalance>Daylight</WhiteBalance>\n"
          b"    </Tstopmo_0001>\n    <Tstopmo_0002><Iso>800</Iso><Iso>100</Iso></Tstopmo_0002>\n"
          b"    <Tstopmo_0001><Iso>1</Iso></Tstopmo_0001>\n</body>\n")
    write("test_shot_corpus", "nested.xml",
          b"<body><Tstopmo_0003><Aperture><Deeper>8</Deeper></Aperture></Tstopmo_0003>"
          b"<!-- note --><?pi x?></body>")
    write("test_shot_corpus", "empty_body.xml", b"<body/>")
    write("test_shot_corpus", "broken.xml", b"<body><Tstopmo_0001><Iso>4")


def live_view():
    write("live_view_corpus", "testsrc_64x48.jpg", jpeg(64, 48))
    write("live_view_corpus", "testsrc_33x17_gray.jpg", jpeg(33, 17, ["-pix_fmt", "gray"]))
    write("live_view_corpus", "testsrc_40x30_444.jpg", jpeg(40, 30, ["-pix_fmt", "yuvj444p"]))
    cut = jpeg(48, 32)
    write("live_view_corpus", "cut.jpg", cut[: len(cut) // 2])


def mp3():
    tone = ["-f", "lavfi", "-i", "sine=frequency=440:duration=0.2:sample_rate=22050"]
    write("mp3_corpus", "tone_mono.mp3", ffmpeg(tone + ["-c:a", "libmp3lame", "-b:a", "32k"], ".mp3"))
    write("mp3_corpus", "tone_stereo.mp3",
          ffmpeg(tone + ["-ac", "2", "-c:a", "libmp3lame", "-b:a", "48k"], ".mp3"))
    write("mp3_corpus", "pcm16_8000_mono.wav", wav_bytes(8000, 1, 2, 400))
    write("mp3_corpus", "pcm8_11025_stereo.wav", wav_bytes(11025, 2, 1, 300))
    write("mp3_corpus", "pcm24_96000_stereo.wav", wav_bytes(96000, 2, 3, 500))
    write("mp3_corpus", "pcm16_44100_stereo.wav", wav_bytes(44100, 2, 2, 300))
    # A rate at the edge of what a header can claim.
    odd = bytearray(wav_bytes(8000, 1, 2, 64))
    odd[24:28] = struct.pack("<I", 1)
    write("mp3_corpus", "rate_1.wav", bytes(odd))
    # Found by the fuzzer: the same claim over more frames had the mixing conversion resample
    # for minutes (1000 frames) or ask for 1.7 GB (5000 frames).
    for frames in (1000, 5000):
        long = bytearray(wav_bytes(8000, 1, 2, frames))
        long[24:28] = struct.pack("<I", 1)
        long[28:32] = struct.pack("<I", 2)
        write("mp3_regressions", "rate_1_%d_frames.wav" % frames, bytes(long))


def library_items():
    cover = tiny_png(8, 6, b"\x10\x20\x30\xff")
    reel = [tiny_png(4, 4, bytes([i * 40, 0, 0, 255])) for i in range(3)]
    for name in ("smile_clip", "every_record"):
        with open(os.path.join(ROOT, "tests", "fixtures", "project", name + ".xml"), "rb") as f:
            document = f.read()
        entries = [("scene", 1, qcompress(document)), ("cover", 0, cover)]
        entries += [("previewReel/%d" % i, 0, png) for i, png in enumerate(reel)]
        write("library_item_corpus", name + ".vklib", container(entries))
        write("library_item_corpus", name + "_plain.vklib", container([("scene", 0, document)]))
    write("library_item_corpus", "no_cover.vklib",
          container([("scene", 0, b"<body><Layers><Layer_0><Frames><Frame_0/><Frame_3/>"
                                   b"</Frames></Layer_0></Layers><Groups/></body>")]))


CAPTURES = (b"<StopMotionCaptures><Root>/elsewhere/walk_StopMotion/</Root><CameraAt>12</CameraAt>"
            b"<Capture><AbsFrame>3</AbsFrame><HoldFrames>2</HoldFrames></Capture>"
            b"<Capture><AbsFrame>7</AbsFrame></Capture></StopMotionCaptures>")
CAMERA = (b"<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
          b"<CameraId>/dev/video0</CameraId><CameraResolution>640x480</CameraResolution>"
          b"<Aperture>5.6</Aperture><ShutterSpeed>1/60</ShutterSpeed><Iso>400</Iso>"
          b"<WhiteBalance>Daylight</WhiteBalance><Zoom>3</Zoom></CameraInfo>")
OPTIONS = (b"<StopMotionOptions><ExposeAs>2</ExposeAs><ReviewTime>3</ReviewTime>"
           b"<ScreenLight1>true</ScreenLight1><ScreenLightColor1>#ff8000</ScreenLightColor1>"
           b"<ChromaKey>true</ChromaKey><ChromaKeyColor>#00ff00</ChromaKeyColor>"
           b"<ChromaKeyTolerance>0.25</ChromaKeyTolerance><ChromaKeySoftness>0.1</ChromaKeySoftness>"
           b"<TimeLapseInterval>-5</TimeLapseInterval><Unknown><Deep/></Unknown></StopMotionOptions>")


def stop_motion_blocks():
    write("stopmotion_blocks_corpus", "all_three.bin", CAPTURES + b"\0" + CAMERA + b"\0" + OPTIONS)
    write("stopmotion_blocks_corpus", "captures_only.bin", CAPTURES)
    write("stopmotion_blocks_corpus", "options_only.bin", b"\0\0" + OPTIONS)
    write("stopmotion_blocks_corpus", "numbers.bin",
          b"<StopMotionCaptures><CameraAt>99999999999</CameraAt><Capture><AbsFrame>2147483647"
          b"</AbsFrame><HoldFrames>2147483647</HoldFrames></Capture></StopMotionCaptures>\0"
          b"<CameraInfo><Zoom>nan</Zoom></CameraInfo>\0"
          b"<StopMotionOptions><ExposeAs>-9</ExposeAs><ReviewTime>1e99</ReviewTime>"
          b"</StopMotionOptions>")


def capture_folders():
    still = jpeg(32, 24)
    write("capture_folder_corpus", "still.bin", b"walk_0001.jpg\0" + CAPTURES + b"\0" + still)
    write("capture_folder_corpus", "png_still.bin",
          b"walk_0002.png\0<StopMotionCaptures/>\0" + tiny_png(5, 5, b"\x00\xff\x00\xff"))
    write("capture_folder_corpus", "climbing.bin", b"../../etc/passwd\0\0" + still)
    write("capture_folder_corpus", "no_still.bin", b"walk_0003.jpg\0\0")


def main():
    lip_sync_dat()
    test_shots()
    live_view()
    mp3()
    library_items()
    stop_motion_blocks()
    capture_folders()
    for target in ("lip_sync_dat", "test_shot", "live_view", "mp3", "library_item",
                   "stopmotion_blocks", "capture_folder"):
        os.makedirs(os.path.join(HERE, target + "_regressions"), exist_ok=True)
        keep = os.path.join(HERE, target + "_regressions", ".keep")
        if not os.listdir(os.path.join(HERE, target + "_regressions")):
            open(keep, "wb").close()


if __name__ == "__main__":
    main()
