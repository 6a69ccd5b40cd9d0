#!/usr/bin/env python3
"""Writes the seed corpus and the regression inputs of the project-file fuzz target.

The files are committed; run this again only to change them. Regression inputs found by
./vk fuzz are saved into regressions/ by the fuzzer itself and kept there as they are.
"""
import base64
import hashlib
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def qcompress(data, level=9):
    return struct.pack(">I", len(data)) + zlib.compress(data, level)


def qstring(text):
    raw = text.encode("utf-16-be")
    return struct.pack(">I", len(raw)) + raw


def container(entries, version=2):
    """entries: (name, flags, bytes); offsets follow the layout."""
    data = b"".join(e[2] for e in entries)
    out = b"VREL" + struct.pack(">iq", version, 16 + len(data)) + data
    out += struct.pack(">i", len(entries))
    offset = 16
    for name, flags, payload in entries:
        out += qstring(name) + struct.pack(">Bqq", flags, offset, len(payload))
        offset += len(payload)
    return out


FX_STACK = (
    b"<FxStack><Fx_0><Type>Glow</Type><ClipId>2</ClipId><GlowColor>#ff00ff00</GlowColor>"
    b"<GlowGradient linked=\"true\" swatchId=\"s\" type=\"0\" angle=\"90.000\" direction=\"0\">"
    b"<Stop position=\"0.000\" color=\"#ff00ff00\"/><Stop position=\"1.000\" color=\"#ffffffff\"/>"
    b"</GlowGradient></Fx_0><Fx_1><Type>SegmentAura</Type><AuraColor>#ffff0000</AuraColor>"
    b"<AuraGradient type=\"1\"><Stop position=\"0.5\" color=\"#80102030\"/></AuraGradient>"
    b"<AuraChargeSprite>builtin:spark</AuraChargeSprite><AuraTargetX>3</AuraTargetX></Fx_1>"
    b"<Fx_2><Type>TurbulentDisplace</Type><TurbPinEdges>false</TurbPinEdges><TurbSeed>7</TurbSeed>"
    b"<Enabled>false</Enabled><OutlinePosition>Inside</OutlinePosition></Fx_2></FxStack>"
)
FX_CLIPS = (
    b"<LayerFxClips nextId=\"0\"><Clip id=\"4\" scope=\"1\" type=\"1\" enabled=\"0\" stack=\"0\""
    b" in=\"0\" out=\"-1\" layer=\"0\"><Prop id=\"glowBlurRadius\" animated=\"1\">"
    b"<Static kind=\"real\" v=\"0.1\"/><Key f=\"3\" tween=\"1\" kind=\"point\" v=\"1\" y=\"2\"/>"
    b"<Key f=\"5\" kind=\"color\" v=\"#ff010203\"/><Key f=\"6\" kind=\"flag\" v=\"1\"/></Prop></Clip>"
    b"<Clip id=\"2\"/></LayerFxClips>"
)
GRADIENT = (
    b"<FillGradient direction=\"3\"><Stop position=\"1.5\" color=\"#ff0000ff\"/>"
    b"<Stop position=\"0.3\" color=\"red\"/><Stop position=\"0.3000001\" color=\"bad\"><X/></Stop>"
    b"</FillGradient>"
)
SCENE_LAYERS = (
    b"<body><SceneInfo><Speed>24</Speed><PhysicsGravityAngle>-30</PhysicsGravityAngle>"
    b"<WindGust>4</WindGust><PhysicsExplosions><Explosion id=\"4\" x=\"0.5\" timelineFrame=\"1\"/>"
    b"<Explosion id=\"9\" frameOffset=\"7\"/></PhysicsExplosions></SceneInfo>"
    b"<Layers><Layer_0><Visible>false</Visible><Name>A</Name><Color>#35d0ef</Color>"
    b"<Frames><Frame_0><TweenFrames>4</TweenFrames><TweenType>1</TweenType>"
    b"<TweenStepAmount>3</TweenStepAmount><ClipOnlyChange><ClipChange figureId=\"1\" "
    b"segmentId=\"2\" groupFrame=\"3\" lookY=\"1\"/></ClipOnlyChange>"
    b"<Figure0><Color>#ffff0000</Color><Id>3</Id><XLocation>1234.5678</XLocation>"
    b"<UseGradient>true</UseGradient><TextGradientColor>#ff00ff00</TextGradientColor>"
    b"<CoMoveSegments>3, 5,,x</CoMoveSegments><Filled>yes</Filled>"
    b"<FigureFillGradient linked=\"true\" swatchId=\"s1\"><Stop position=\"0\" "
    b"color=\"#ff0000ff\"/></FigureFillGradient><FxStack/></Figure0></Frame_0>"
    b"<Frame_5/></Frames><LayerFxStacks><LayerFx key=\"2\"><StackOpacity>0.5</StackOpacity>"
    b"</LayerFx></LayerFxStacks></Layer_0><Layer_2><Role>StopMotion</Role></Layer_2></Layers></body>"
)
SEGMENTS = (
    b"<Figure0><Id>1</Id><Segment0><Color linked=\"true\" swatchId=\"s2\">#ff102030</Color>"
    b"<SegmentGradient><Stop position=\"0\" color=\"#ff000000\"/><Stop position=\"1\" "
    b"color=\"#ffffffff\"/></SegmentGradient><Thickness>inf</Thickness><Id>2147483647</Id>"
    b"<Parent>3</Parent><ClipMaskMode>fillonly</ClipMaskMode><Anchor>false</Anchor>"
    b"<SegGroupId>4</SegGroupId><MorphWeights><W name=\"a\" v=\"nan\"/><W v=\"1\"/>"
    b"</MorphWeights><SkinBones><Rigidity>" + base64.b64encode(b"\x01" * 2304) + b"</Rigidity>"
    b"<PictureY>2</PictureY><Bone><Id>3</Id></Bone></SkinBones><MeshEdge>4</MeshEdge>"
    b"<CurveGeometry>7</CurveGeometry><Length>1e400</Length><Angle>0.5</Angle></Segment0>"
    b"<Segment1><Id>3</Id><Parent>2147483647</Parent><Length>2</Length><Angle>1</Angle>"
    b"</Segment1><ArmSegment9><Id>5</Id><Parent>5</Parent><Angle>0</Angle></ArmSegment9>"
    b"</Figure0>"
)
DOCUMENT = (
    b"<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo/><Layers><Layer_0>"
    + FX_STACK.replace(b"FxStack", b"LayerFxStack") + FX_CLIPS + b"</Layer_0></Layers>"
    + b"<SharedProps><Layers/></SharedProps><Drawings/>" + GRADIENT
    + b"<ImageGroups/><Images/><Groups/><Characters/></body>"
)


INK = (
    b"<Figure0><Id>2</Id><BrushTexture kind=\"builtin-stamp\" id=\"stamp/grass\">7</BrushTexture>"
    b"<FigureBrushSpacing>nan</FigureBrushSpacing><FigureBrushCountPerStep>9e9</FigureBrushCountPerStep>"
    b"<Segment0><Id>0</Id><InkLocalSpace>true</InkLocalSpace><DrawingStroke0><StrokeId>a</StrokeId>"
    b"<Color linked=\"true\" swatchId=\"s\">bad</Color><BrushTexture>103</BrushTexture>"
    b"<BrushSpacing>0.3</BrushSpacing><Thickness>inf</Thickness><Filled>TRUE</Filled>"
    b"<FillGradient><Stop position=\"0\" color=\"#ff000000\"/></FillGradient>"
    b"<FillTexture>4</FillTexture><FillTextureScale>1e400</FillTextureScale>"
    b"<Cubic0><P0X>1</P0X><P3X>nan</P3X><Pressure0>0.2</Pressure0><Pressure1>0.8</Pressure1>"
    b"<CornerP0>true</CornerP0></Cubic0><Cubic1><PressureCp1>1</PressureCp1></Cubic1>"
    b"<HoleContour0><Cubic0><P0X>2</P0X></Cubic0></HoleContour0><HoleContour3/></DrawingStroke0>"
    b"<DrawingStroke1><Thickness>2</Thickness></DrawingStroke1><Length>4</Length><Angle>0</Angle>"
    b"</Segment0><Polyfill0><Id>5</Id><StrokeWidth>1e30</StrokeWidth><DrawOrder>2147483647"
    b"</DrawOrder><StackPosition>-7</StackPosition><FillId0><Id>0</Id></FillId0>"
    b"<UseGradient>true</UseGradient><GradientDirection>99</GradientDirection></Polyfill0>"
    b"<Polyfill1><Id>5</Id><StackPosition>2</StackPosition><PolyfillGradient linked=\"true\" "
    b"swatchId=\"q\"/></Polyfill1></Figure0>"
    b"<DrawingStroke0><Cubic0><P0X>3</P0X></Cubic0></DrawingStroke0>"
    b"<Polyfill2><Id>1</Id><DrawOrder>-5</DrawOrder></Polyfill2>"
)


# A drawing with morph channels over its own stroke: current and legacy span changes, a hole, a
# far index, paint entries, a driver, an unnamed channel; weights keyed on a clip-only frame.
MORPHS = (
    b"<body><Layers><Layer_0><Frames><Frame_0><Morphs><Channel name=\"Smile\" min=\"1\" max=\"0\">"
    b"<Driver enabled=\"1\" fig=\"1\" seg=\"x\"/><Stop pos=\"1\" z=\"2 1 1\">"
    b"<F id=\"1\" loc=\"1 2\" fill=\"50 50 50 0\" z=\"0\"><Grad slot=\"fill\" angle=\"1e308\">"
    b"<GS i=\"0\" c=\"50 50 50 0\"/><GS i=\"-1\"/></Grad><S id=\"0\" len=\"2\" bhm=\"9\" z=\"a b\">"
    b"<K id=\"a\" n=\"2\" filled=\"1\"><C i=\"0\">1 2 4 6 0 0 10 10 0 0 0 0</C>"
    b"<C i=\"1\" h=\"p\">0 1 0.5 2 0 0 0 0 0 0 0 0</C>"
    b"<C i=\"1048576\" h=\"p\">1 1 1 1 1 1 1 1 1 1 1 1</C><Hole i=\"0\"><C i=\"2\">"
    b"1 2 3 4 5 6 7 8 9 10 11 12</C></Hole></K><K n=\"1\"/></S></F></Stop><Stop pos=\"nan\"/>"
    b"</Channel><Channel name=\"\"/></Morphs>"
    b"<Figure0><Id>1</Id><Segment0><Id>0</Id><DrawingStroke0><StrokeId>a</StrokeId>"
    b"<Cubic0><P0X>0</P0X><P3X>10</P3X></Cubic0><Cubic1><P0X>10</P0X><P3X>20</P3X></Cubic1>"
    b"<HoleContour0><Cubic0><P0X>2</P0X></Cubic0></HoleContour0></DrawingStroke0>"
    b"<Length>4</Length><Angle>0</Angle></Segment0></Figure0></Frame_0><Frame_3><ClipOnlyChange>"
    b"<ClipChange figureId=\"1\" segmentId=\"0\"><MorphWeights><W name=\"Smile\" v=\"0.5\"/>"
    b"<W name=\"\" v=\"1\"/><W name=\"Smile\" v=\"inf\"/></MorphWeights></ClipChange>"
    b"</ClipOnlyChange></Frame_3></Frames></Layer_0></Layers></body>"
)


SECTIONS = (
    b"<body><PropKeyframes><PropKeyframe_3><CameraSet>true</CameraSet><CameraScale>nan</CameraScale>"
    b"<SoundFile>/dev/zero</SoundFile><SoundHash>k</SoundHash><Volume>9e99</Volume>"
    b"<Color>#123456</Color><UseGradient>true</UseGradient><GradientDirection>77</GradientDirection>"
    b"<BackgroundGradient linked=\"true\" swatchId=\"b\"/><WindAngle>-1e308</WindAngle>"
    b"<FrameFxSet>true</FrameFxSet><SceneFxStack><SceneFx_0 type=\"CRT\"><TweenType>3</TweenType>"
    b"<CrtLineColor>bad</CrtLineColor></SceneFx_0><SceneFx_1><Type>Particles</Type>"
    b"<ParticleMaxCount>2147483647</ParticleMaxCount><ParticlePreWarmFrames>-1</ParticlePreWarmFrames>"
    b"<ParticleSizeCurve>0.2,1.5;-1,0.5;0.8,0.3;0.1,0.1;0.3,0.3;0.4,0.4;0.5,0.5;0.6,0.6;0.7,0.7"
    b"</ParticleSizeCurve><EmitterMotion>5,1,2,3,4;-2,0,0,0,0;9e99,1,1,1,1</EmitterMotion>"
    b"<EmitterSize>1,2,3;x</EmitterSize><ParticleSpriteAsset>missing</ParticleSpriteAsset>"
    b"<ParticleSpriteData>c3ByaXRl</ParticleSpriteData><LightGlowGradient><Stop position=\"0\""
    b" color=\"red\"/></LightGlowGradient><EmitterAttach><X/></EmitterAttach></SceneFx_1>"
    b"</SceneFxStack></PropKeyframe_3><PropKeyframe_-5><WindSet>true</WindSet></PropKeyframe_-5>"
    b"<SceneFxClips nextId=\"2147483647\"><Clip id=\"2147483647\"/></SceneFxClips></PropKeyframes>"
    b"<SoundClips nextId=\"3\"><SoundClip id=\"7\" start=\"2\"><SoundFile>C:\\a.wav</SoundFile>"
    b"</SoundClip><SoundClip id=\"2147483647\"><SoundHash>h</SoundHash></SoundClip>"
    b"<SoundClip><SoundFile>x</SoundFile></SoundClip></SoundClips>"
    b"<TimelineMarkers><Marker_24><Color>#ff0000</Color></Marker_24><Marker_x/><Marker_-1/>"
    b"</TimelineMarkers><Thumbnails><Thumb_0><Thumbnail>iVBORw0KGgo=</Thumbnail></Thumb_0>"
    b"<Thumb_1><ThumbnailHash>none</ThumbnailHash></Thumb_1></Thumbnails></body>"
)


# A figure of an older file, its energy auras kept in a FigureAura element.
LEGACY_AURA = (
    b"<Figure0><Id>3</Id><FigureAura><Aura><Kind>Lightning</Kind><Color>#40ff8000</Color>"
    b"<Energy>1.5</Energy><Intensity>0.8</Intensity><Enabled>false</Enabled></Aura>"
    b"<Aura><Kind>charge</Kind><Color>bad</Color><Energy>x</Energy><Other>1</Other></Aura>"
    b"<Note/></FigureAura><XLocation>4</XLocation></Figure0>"
)


def tiny_png(width, height, rgba):
    """A PNG of one colour, 8-bit RGBA."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + rgba * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def write(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


PALETTE = (
    b'{"id": "p1", "name": "Mine", "builtIn": false, "swatches": ['
    b'{"id": "a", "name": "Red", "kind": "preset", "paint": {"type": 0, "angle": 90,'
    b' "direction": 0, "colorOrder": "argb", "stops": [{"position": 0, "color": "#800000ff"}]}},'
    b'{"id": "b", "name": "red", "kind": "tag", "paint": {"type": 1, "angle": 45, "direction": 4,'
    b' "stops": [{"position": 0.5, "color": "#CC4534FF"}, {"position": 1, "color": "red"},'
    b' {"position": "x", "color": 7}]}},'
    b'{"name": "", "paint": {"stops": []}}, 3]}'
)


def main():
    write("corpus", "palette_library.json",
          b'{"version": 1, "palettes": [' + PALETTE + b', {"name": "No id", "swatches": []}]}')
    write("corpus", "palette_bare.vkpalette", PALETTE.replace(b'"id": "p1", ', b""))
    write("corpus", "document.xml", DOCUMENT)
    write("corpus", "document_compressed.bin", qcompress(DOCUMENT))
    write("corpus", "fx_stack.xml", FX_STACK)
    write("corpus", "fx_clips.xml", FX_CLIPS)
    write("corpus", "legacy_figure_aura.xml", LEGACY_AURA)
    write("corpus", "gradient.xml", GRADIENT)
    write("corpus", "scene_layers.xml", SCENE_LAYERS)
    write("corpus", "segments.xml", SEGMENTS)
    write("corpus", "ink_and_polyfills.xml", INK)
    write("corpus", "keys_sounds_markers.xml", SECTIONS)
    write("corpus", "morphs.xml", MORPHS)
    write("corpus", "container.vkproj", container([
        ("scene", 1, qcompress(DOCUMENT)),
        ("cover", 0, b"\x89PNG\r\n\x1a\n"),
        ("previewReel/0", 0, b"\x89PNG\r\n\x1a\n"),
        ("asset/" + "a" * 40, 0, b"RIFF....WAVE"),
    ]))

    stamp_blob = b"vst1" + struct.pack("<iii", 8, 1, 8) + b"\x89PNG\r\n\x1a\n"
    stamp_key = hashlib.sha1(stamp_blob).hexdigest()
    stamps = (b"<body><EmbeddedStamps><Stamp index=\"140\" id=\"u\" name=\"Leaves\" cellSize=\"8\""
              b" variantCount=\"1\"><AssetHash>" + stamp_key.encode() + b"</AssetHash><X/></Stamp>"
              b"<Stamp index=\"-3\"/><Stamp index=\"141\"><AssetHash>none</AssetHash></Stamp>"
              b"<Other/></EmbeddedStamps></body>")
    write("corpus", "embedded_stamps.vkproj", container([
        ("scene", 1, qcompress(stamps)),
        ("asset/" + stamp_key, 0, stamp_blob),
    ]))

    tile_png = tiny_png(2, 2, b"\x96\x5a\x1e\xff")
    tile_key = hashlib.sha1(tile_png).hexdigest()
    textures = (b"<body><EmbeddedTextures><Texture index=\"5003\" id=\"wood\" name=\"Wood\""
                b" width=\"2\" height=\"2\" preserveColor=\"true\"><AssetHash>" + tile_key.encode() +
                b"</AssetHash><X/></Texture><Texture index=\"2147483647\"><AssetHash>" +
                tile_key.encode() + b"</AssetHash></Texture><Texture index=\"5004\" width=\"-9\">"
                b"<AssetHash>none</AssetHash></Texture><Other/></EmbeddedTextures></body>")
    write("corpus", "embedded_textures.vkproj", container([
        ("scene", 1, qcompress(textures)),
        ("asset/" + tile_key, 0, tile_png),
    ]))

    good = container([("scene", 1, qcompress(b"<body/>"))])
    toc = 16 + len(qcompress(b"<body/>"))
    write("regressions", "table_count_ffffffff.vkproj",
          good[:toc] + b"\xff\xff\xff\xff" + good[toc + 4:])
    write("regressions", "entry_past_end.vkproj",
          good[:-16] + struct.pack(">qq", len(good) - 4, 1 << 40))
    write("regressions", "table_offset_past_end.vkproj",
          good[:8] + struct.pack(">q", 1 << 40) + good[16:])
    write("regressions", "other_version.vkproj", container([("scene", 0, b"<body/>")], 3))
    write("regressions", "vrel_text.bin", b"VREL<body/>")
    stream = zlib.compress(b"\0" * (16 << 20), 9)
    write("regressions", "bomb_announced_huge.vkproj",
          container([("scene", 1, struct.pack(">I", 0xFFFFFFF0) + stream)]))
    write("regressions", "bomb_announced_small.bin", struct.pack(">I", 10) + stream)
    # A compressed document that an earlier check took for UTF-8 text.
    write("regressions", "compressed_short_document.bin", qcompress(b"<body><Layers/></body>"))
    write("regressions", "same_compressed_entry_repeated.vkproj", container(
        [("scene", 1, qcompress(b"<body/>"))] + [("asset/%d" % i, 1, qcompress(b"x" * 4096))
                                                  for i in range(50)]))
    # Positions that would grow the layer list or a key map without bound, or overflow "key + 1".
    write("regressions", "layer_and_key_out_of_range.xml",
          b"<body><Layers><Layer_2000000000/><Layer_-1/><Layer_0><Frames><Frame_2147483647/>"
          b"<Frame_-5/></Frames><LayerFxStacks><LayerFx key=\"2147483647\"/></LayerFxStacks>"
          b"</Layer_0></Layers><SceneInfo><PhysicsExplosions>"
          b"<Explosion id=\"2147483647\" timelineFrame=\"-2147483648\"/></PhysicsExplosions>"
          b"<WindAngle>1e400</WindAngle></SceneInfo></body>")
    # Far span indices, each a few bytes, that would each grow a list to a million entries.
    far = b"<K id=\"k\" n=\"1\"><C i=\"1048576\" h=\"p\">1 1 1 1 1 1 1 1 1 1 1 1</C></K>"
    write("regressions", "morph_far_indices.xml",
          b"<body><Layers><Layer_0><Frames><Frame_0><Morphs><Channel name=\"A\"><Stop pos=\"1\">"
          b"<F id=\"1\"><S id=\"0\">" + far * 64 + b"</S></F></Stop></Channel></Morphs>"
          b"</Frame_0></Frames></Layer_0></Layers></body>")
    write("regressions", "unknown_body_child.xml",
          b"<body><Mystery><Layers><Fx_0/></Layers></Mystery><Characters/></body>")


if __name__ == "__main__":
    main()
