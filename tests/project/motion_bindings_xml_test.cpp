/*
 * Checks the XML form of motion bindings and capture settings in both directions. One helper
 * writes bindings and settings to a string, another reads such a string back inside a wrapper
 * element and checks where the reader stops, and a third narrows that to a single binding. The
 * tests go from a full round trip to what the writer leaves out, and then to hand-written XML with
 * absent, malformed or out-of-range values. The last test changes the stamp registry between
 * writing and reading, so it resets that shared state before, between and after.
 */
#include "project/motion_bindings_xml.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QPixmap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// With layers null, bindings are written whichever figures exist; with layers given, just those of
// figures found in them. No XML declaration is written, so the result can be placed inside another
// element, and it is empty when the writer has nothing to say.
QString motionXmlText(const std::map<int, MotionBinding>& bindings,
                      const MotionCaptureSettings& settings,
                      const std::vector<Layer>* layers = nullptr)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeMotionBindingsElement(writer, bindings, settings, layers);
    return out;
}

// What one read produces; the bindings are keyed by figure id.
struct MotionRead
{
    std::map<int, MotionBinding> bindings;
    MotionCaptureSettings settings;
};

// The reader changes settings in place, so start stands for the values in force before the read.
// An attribute that is absent may keep its value from there.
MotionRead motionXmlRead(const QString& xml, const MotionCaptureSettings& start = {})
{
    MotionRead read;
    read.settings = start;
    // The After sibling exposes a wrong stopping place: a reader that stops too early finds
    // another tag next, and one that reads too far has already passed After.
    QXmlStreamReader wrapped(QStringLiteral("<w>") + xml + QStringLiteral("<After/></w>"));
    // The first call enters the wrapper, the second lands on the element that
    // readMotionBindingsElement() expects to start from.
    EXPECT_TRUE(wrapped.readNextStartElement());
    EXPECT_TRUE(wrapped.readNextStartElement());
    readMotionBindingsElement(wrapped, read.bindings, read.settings);
    EXPECT_FALSE(wrapped.hasError()) << wrapped.errorString().toStdString();
    // The reader ends on the element's end tag, so the sibling is next.
    EXPECT_TRUE(wrapped.readNextStartElement());
    EXPECT_EQ(wrapped.name(), QLatin1String("After"));
    return read;
}

// Takes the text of one Binding element. If the size check fails, a default binding is returned,
// because begin() of an empty map must not be dereferenced.
MotionBinding oneBindingFrom(const QString& bindingXml)
{
    const MotionRead read =
        motionXmlRead(QStringLiteral("<MotionBindings>%1</MotionBindings>").arg(bindingXml));
    EXPECT_EQ(read.bindings.size(), 1u);
    return read.bindings.empty() ? MotionBinding() : read.bindings.begin()->second;
}

// Related fields get different numbers (leftEye 7, rightEye 8, leftEyePad 3), so swapped
// attributes show up as well as lost ones. The values must stay within the reader's bounds, for
// example mouthHold at most 3 and turnSpeed at most 100, or clamping would break the round trip.
MotionBinding richBinding(int figureId)
{
    MotionBinding b;
    b.figure = figureId;
    b.partSegment[MotionPartHead] = 4;
    b.partOffset[MotionPartHead] = 0.25;
    b.partPad[MotionPartHead] = 9;
    b.partSegment[MotionPartRightFoot] = 12;
    // In the file a set bit means a flag that is off, so flags 1 and 5 off correspond to limbHold
    // 2 + 32 = 34.
    b.limbHoldFlags[1] = false;
    b.limbHoldFlags[5] = false;
    b.rest = true;
    b.leftEye = 7;
    b.rightEye = 8;
    b.leftEyePad = 3;
    b.blink = 5;
    b.blinkChannel = QStringLiteral("Blink");
    b.blinkSkew = -40;
    b.turn = 6;
    b.turnChannel = QStringLiteral("Turn");
    b.turnSpeed = 55;
    b.nod = 2;
    b.nodPad = -11;
    b.mouth = 10;
    b.mouthImage = true;
    b.mouthClip = false;
    b.mouthLips = true;
    b.mouthLipStyle = 7;
    b.mouthHold = 3;
    b.mouthOpenClosed = true;
    b.mouthOpenButton = 12;
    b.mouthLooks[4].thickness = 3.5;
    b.mouthLooks[4].fill = QColor(1, 2, 3, 200);
    b.mouthLooks[4].accents = true;
    b.mouthLooks[4].mood = -0.5;
    b.mouthLooks[4].brush = StrokeBrushSettings::defaultsForIndex(3);
    // An override is a has flag plus a value, and both halves have to survive the trip.
    b.mouthLooks[4].brush.hasSpacing = true;
    b.mouthLooks[4].brush.spacing = 0.75;
    b.mouthLooks[4].brush.hasWidthJitterAmount = true;
    b.mouthLooks[4].brush.widthJitterAmount = 0.5;
    // 0 and -1 stand in the same array and both must come back unchanged, so the format has to
    // keep them apart.
    b.mouthFrames = {0, 3, -1, 2, 1};
    // The pad and key numbers here and in the next two lists are non-zero, since entries holding 0
    // are not written and would be missing after the read.
    b.mouthButtons = {{0.5, 9}};
    b.mouthKeys = {{1.0, 65}};
    b.frameKeys = {{4, 66}};
    b.expressions = {{3, QStringLiteral("Smile"), 7, 40}, {-1, QString(), -12, 90}};
    b.morphSources = {{QStringLiteral("b"), 2}, {QStringLiteral("A"), 1}};
    return b;
}

TEST(MotionBindingsXml, EverySettingAndFieldReadsBackEqual)
{
    MotionCaptureSettings settings;
    settings.mirror = false;
    settings.followPosition = true;
    settings.strengthPercent = 70;
    settings.smoothingPercent = 30;
    settings.recordVoice = true;
    settings.countdownEnabled = false;
    settings.recordButton = 18;
    // The lowest real frame, at the edge of the one-based shift: written unshifted as 0 it would
    // read back as -1.
    settings.recordStopFrame = 0;
    // The second binding does not set its figure field; the map key 1 supplies the id in the file.
    const std::map<int, MotionBinding> bindings = {{3, richBinding(3)}, {1, MotionBinding()}};
    const QString xml = motionXmlText(bindings, settings);

    const MotionRead read = motionXmlRead(xml);
    EXPECT_EQ(read.settings, settings);
    ASSERT_EQ(read.bindings.size(), 2u);
    EXPECT_EQ(read.bindings.at(3), bindings.at(3));
    // A default binding reads back as itself but under the id it was written for.
    MotionBinding expectedDefault;
    expectedDefault.figure = 1;
    EXPECT_EQ(read.bindings.at(1), expectedDefault);
    // Ascending figure ids; morph channels in code-unit order (upper case first).
    EXPECT_LT(xml.indexOf(QStringLiteral("figure=\"1\"")),
              xml.indexOf(QStringLiteral("figure=\"3\"")));
    EXPECT_LT(xml.indexOf(QStringLiteral("channel=\"A\"")),
              xml.indexOf(QStringLiteral("channel=\"b\"")));
    // The stop frame is written one-based: stored 0 is written as 1.
    EXPECT_TRUE(xml.contains(QStringLiteral("stopFrame=\"1\"")));
}

TEST(MotionBindingsXml, WhatIsLeftOutWhenItHoldsItsDefault)
{
    // No binding and the settings at their defaults: no element.
    EXPECT_TRUE(motionXmlText({}, MotionCaptureSettings()).isEmpty());
    // No binding, but a setting changed: the element carries the settings alone.
    MotionCaptureSettings voice;
    voice.recordVoice = true;
    const QString settingsOnly = motionXmlText({}, voice);
    EXPECT_TRUE(settingsOnly.contains(QStringLiteral("recordVoice=\"1\"")));
    EXPECT_FALSE(settingsOnly.contains(QStringLiteral("<Binding")));
    EXPECT_TRUE(motionXmlRead(settingsOnly).settings == voice);

    MotionBinding b;
    b.figure = 2;
    b.mouthLooks[4].mood = 0.00005; // within the tolerance of the default 0
    const QString xml = motionXmlText({{2, b}}, MotionCaptureSettings());
    EXPECT_FALSE(xml.contains(QStringLiteral("MouthLook")));
    // The names are searched as plain text, so one list covers attributes and, with the leading
    // bracket, child elements. limbHold is absent because with the default flags, all on, no bit
    // is set.
    for (const char* absent :
         {"limbHold", "leftEyePad", "turnSpeed", "nodSpeed", "mouthHold", "mouthOpenClosed",
          "mouthOpenButton", "recordButton", "stopFrame", "<Part", "<MouthFrame"}) {
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
    }
    // Zero entries of the lists are not written.
    b.mouthButtons = {{0.5, 0}};
    b.mouthKeys = {{0.5, 0}};
    b.frameKeys = {{1, 0}};
    const QString lists = motionXmlText({{2, b}}, MotionCaptureSettings());
    EXPECT_FALSE(lists.contains(QStringLiteral("MouthButton")));
    EXPECT_FALSE(lists.contains(QStringLiteral("MouthKey")));
    EXPECT_FALSE(lists.contains(QStringLiteral("FrameKey")));
}

TEST(MotionBindingsXml, ALibraryItemWritesOnlyItsOwnFiguresAndNoSettings)
{
    // Figure 5 sits on a frame of the only layer, while figure 6 is bound but appears in no layer.
    std::vector<Layer> layers(1);
    Figure figure;
    figure.id = 5;
    layers[0].frames[3].figures.push_back(figure);
    std::map<int, MotionBinding> bindings = {{5, MotionBinding()}, {6, MotionBinding()}};
    const QString xml = motionXmlText(bindings, MotionCaptureSettings(), &layers);
    // Settings would stand as attributes in the opening tag, so a bare tag followed directly by
    // the binding shows that none were written.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<MotionBindings><Binding figure=\"5\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("figure=\"6\"")));
    // None of the library's figures bound: nothing at all.
    bindings.erase(5);
    EXPECT_TRUE(motionXmlText(bindings, MotionCaptureSettings(), &layers).isEmpty());
}

TEST(MotionBindingsXml, SettingsAttributes)
{
    // The same starting settings are used for the cases below. In the table, strength 40 and stop
    // 9 therefore mean untouched, while button 0 means reset.
    MotionCaptureSettings current;
    current.strengthPercent = 40;
    current.smoothingPercent = 60;
    current.countdownEnabled = false;
    current.recordStopFrame = 9;
    current.recordButton = 9;
    const MotionCaptureSettings absent =
        motionXmlRead(QStringLiteral("<MotionBindings/>"), current).settings;
    // Absent: mirror on, follow and voice off, the button reset; strength, smoothing, countdown
    // and the stop frame keep their values.
    EXPECT_TRUE(absent.mirror);
    EXPECT_FALSE(absent.followPosition);
    EXPECT_EQ(absent.strengthPercent, 40);
    EXPECT_EQ(absent.smoothingPercent, 60);
    EXPECT_FALSE(absent.countdownEnabled);
    EXPECT_EQ(absent.recordStopFrame, 9);
    EXPECT_EQ(absent.recordButton, 0);

    struct Case
    {
        const char* attributes;
        bool mirror;
        int strength;
        int button;
        int stop;
    };
    // An empty strength keeps 40, and 150 and -3 are clamped to 100 and 0. 99999999999 does not
    // fit an int, so it counts as malformed and gives 0, not 100. Buttons 7 and 18 are accepted,
    // while 6 and 19 fall back to 0. The stop frame is shifted by one: "1" gives 0, "0" gives -1,
    // and "x" reads as 0 and so also gives -1.
    const Case cases[] = {
        {"mirror=\"\"", true, 40, 0, 9},
        {"mirror=\"no\"", true, 40, 0, 9},
        {"mirror=\"0\"", false, 40, 0, 9},
        {"strength=\"150\" recordButton=\"6\"", true, 100, 0, 9},
        {"strength=\"-3\" recordButton=\"19\"", true, 0, 0, 9},
        {"strength=\"\" recordButton=\"18\"", true, 40, 18, 9},
        {"strength=\"99999999999\" recordButton=\"7\"", true, 0, 7, 9},
        {"stopFrame=\"1\"", true, 40, 0, 0},
        {"stopFrame=\"0\"", true, 40, 0, -1},
        {"stopFrame=\"x\"", true, 40, 0, -1},
    };
    for (const Case& c : cases) {
        const MotionCaptureSettings s =
            motionXmlRead(QStringLiteral("<MotionBindings %1/>").arg(QLatin1String(c.attributes)),
                          current)
                .settings;
        EXPECT_EQ(s.mirror, c.mirror) << c.attributes;
        EXPECT_EQ(s.strengthPercent, c.strength) << c.attributes;
        EXPECT_EQ(s.recordButton, c.button) << c.attributes;
        EXPECT_EQ(s.recordStopFrame, c.stop) << c.attributes;
    }
}

TEST(MotionBindingsXml, BindingAttributesTheirAbsentValuesAndBounds)
{
    const MotionBinding bare = oneBindingFrom(QStringLiteral("<Binding figure=\"4\"/>"));
    EXPECT_EQ(bare.figure, 4);
    EXPECT_EQ(bare.turn, -1); // absent turn and nod are none
    EXPECT_EQ(bare.nod, -1);
    EXPECT_EQ(bare.leftEye, 0); // absent eyes, blink and mouth read 0
    EXPECT_EQ(bare.mouth, 0);
    // Absent numbers have no common fallback: turnSpeed is 90 and mouthHold 1, against 0 for the
    // eyes and -1 for turn.
    EXPECT_EQ(bare.turnSpeed, 90);
    EXPECT_TRUE(bare.mouthClip);
    EXPECT_EQ(bare.mouthHold, 1);
    for (bool flag : bare.limbHoldFlags)
        EXPECT_TRUE(flag);

    // Numbers beyond a bound are clamped, not dropped: blinkSkew -500 becomes -100, turnSpeed 300
    // becomes 100, nodSpeed -2 becomes 0, mouthLipStyle 12 becomes 10 and mouthHold 0 becomes 1.
    // limbHold 5 is 1 + 4.
    const MotionBinding b = oneBindingFrom(QStringLiteral(
        "<Binding figure=\"4\" limbHold=\"5\" blinkSkew=\"-500\" turnSpeed=\"300\" "
        "nodSpeed=\"-2\" mouthClip=\"no\" mouthLipStyle=\"12\" mouthHold=\"0\" rest=\"true\"/>"));
    // Bits 0 and 2 set: flags 0 and 2 off, the others on.
    EXPECT_EQ(b.limbHoldFlags, (std::array<bool, 6>{false, true, false, true, true, true}));
    EXPECT_EQ(b.blinkSkew, -100);
    EXPECT_EQ(b.turnSpeed, 100);
    EXPECT_EQ(b.nodSpeed, 0);
    EXPECT_TRUE(b.mouthClip); // only "0" turns it off
    EXPECT_EQ(b.mouthLipStyle, 10);
    EXPECT_EQ(b.mouthHold, 1);
    EXPECT_FALSE(b.rest); // only "1" turns it on
    EXPECT_EQ(oneBindingFrom(QStringLiteral("<Binding mouthHold=\"9\"/>")).mouthHold, 3);
    // Without a figure the binding belongs to figure 0; a negative one is dropped.
    EXPECT_EQ(oneBindingFrom(QStringLiteral("<Binding/>")).figure, 0);
    // The binding inside Other is skipped as well, because bindings are read from direct children
    // only.
    EXPECT_TRUE(motionXmlRead(QStringLiteral("<MotionBindings><Binding figure=\"-2\"/>"
                                             "<Other><Binding figure=\"3\"/></Other>"
                                             "</MotionBindings>"))
                    .bindings.empty());
}

TEST(MotionBindingsXml, ChildrenOutOfRangeAreIgnoredAndLaterOnesWin)
{
    // Part ids 15 and -1, mouth shape 5 and look style 11 are out of range and must leave no
    // trace, like the entries whose pad or key is 0. Part 2 is accepted, but its "nan" offset
    // leaves partOffset at the default.
    const MotionBinding b = oneBindingFrom(
        QStringLiteral("<Binding figure=\"1\">"
                       "<Part id=\"15\" segment=\"3\"/><Part id=\"-1\" segment=\"3\"/><Part "
                       "id=\"2\" segment=\"6\" offset=\"nan\"/>"
                       "<MouthFrame shape=\"5\" frame=\"2\"/><MouthFrame shape=\"4\" frame=\"8\"/>"
                       "<MouthButton pos=\"0.5\" pad=\"0\"/><MouthKey pos=\"1\" "
                       "key=\"0\"/><FrameKey frame=\"2\" key=\"0\"/>"
                       "<Expression channel=\"E\"/>"
                       "<Morph channel=\"m\" source=\"1\"/><Morph channel=\"m\" source=\"4\"/>"
                       "<MouthLook style=\"11\" thickness=\"9\"/>"
                       "<MouthLook style=\"2\" thickness=\"9\"/><MouthLook style=\"2\" "
                       "thickness=\"100\" mood=\"-3\"/>"
                       "<MouthLook thickness=\"7\"/>"
                       "<Unknown><Part id=\"0\" segment=\"1\"/></Unknown>"
                       "</Binding>"));
    // Starts from a default binding and sets just what the XML may change. Comparing the whole
    // object then also catches an ignored child that altered some other field.
    MotionBinding expected;
    expected.figure = 1;
    // Absent segment attributes other than turn and nod read 0.
    expected.leftEye = expected.rightEye = expected.blink = expected.mouth = 0;
    expected.partSegment[2] = 6;
    expected.mouthFrames[4] = 8;
    // The expression names only its channel; 0, -1 and 90 are the fallbacks for its other three
    // values.
    expected.expressions = {{0, QStringLiteral("E"), -1, 90}};
    // Both Morph elements name channel m, so they share one entry and source 4 replaces 1.
    expected.morphSources = {{QStringLiteral("m"), 4}};
    // The later look of style 2 replaces the earlier one, clamped to its bounds.
    expected.mouthLooks[2].thickness = 40.0;
    expected.mouthLooks[2].mood = -1.0;
    // A look without a style reads as style 0, as every malformed number reads 0.
    expected.mouthLooks[0].thickness = 7.0;
    EXPECT_EQ(b, expected);
}

} // namespace

namespace {

// Registers a one-tip stamp under the id and returns its brush index. That index depends on what
// was registered before, which the test below relies on. QPixmap needs a running GUI application,
// so this must not be called from a static initialiser.
int registerMouthTestStamp(const QString& id)
{
    QPixmap tip(8, 8);
    tip.fill(Qt::black);
    return BrushTextures::registerBundledStampVariants({tip}, id, QStringLiteral("Ink"), id);
}

} // namespace

// A look's line brush on a shipped stamp names that stamp, not a number valid for one run: read
// where the shipped stamps are numbered otherwise (another start, another build), it is the same
// stamp, its overrides kept.
TEST(MotionBindingsXml, AMouthLooksShippedStampIsTheSameStampWhereTheNumbersDiffer)
{
    // Stamps left by earlier tests would shift the numbers, so both halves start from an empty
    // registration.
    BrushTextures::resetState();
    const int quill = registerMouthTestStamp(QStringLiteral("ink/MouthQuill"));
    ASSERT_GE(quill, 100);
    MotionBinding binding;
    binding.figure = 4;
    binding.mouthLooks[2].brush.index = quill;
    binding.mouthLooks[2].brush.hasSpacing = true;
    binding.mouthLooks[2].brush.spacing = 2.0;
    const QString xml = motionXmlText({{4, binding}}, MotionCaptureSettings());

    BrushTextures::resetState();
    // MouthReed is registered first and takes the number MouthQuill had, which pushes MouthQuill
    // to another one.
    const int first = registerMouthTestStamp(QStringLiteral("ink/MouthReed"));
    const int moved = registerMouthTestStamp(QStringLiteral("ink/MouthQuill"));
    // These two checks hold up the premise: the old number now belongs to a different stamp, so a
    // reader that trusted the bare number would pick MouthReed.
    ASSERT_EQ(first, quill);
    ASSERT_NE(moved, quill);
    const MotionRead read = motionXmlRead(xml);
    // Stops here if the binding is missing, as at(4) would throw.
    ASSERT_EQ(read.bindings.count(4), 1u);
    const StrokeBrushSettings& brush = read.bindings.at(4).mouthLooks[2].brush;
    EXPECT_EQ(brush.index, moved);
    EXPECT_TRUE(brush.hasSpacing);
    EXPECT_DOUBLE_EQ(brush.spacing, 2.0);
    // Keeps the test stamps out of whatever runs next in this process.
    BrushTextures::resetState();
}
