// What reading morph channels may allocate for far indices, per call and per document; and older
// handle changes brought into the written form once the drawing they change is read.
#include "model/frame.h"
#include "morph/morph_legacy_handles.h"
#include "morph/morph_target_apply.h"
#include "morph/morph_xml.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// A channel whose one stop holds a stroke delta per index, each with one span change there.
QString farIndices(std::initializer_list<int> indices)
{
    QString strokes;
    for (int i : indices)
        strokes += QStringLiteral("<K id=\"k%1\" n=\"1\"><C i=\"%1\" h=\"p\">"
                                  "1 1 0 0 0 0 1 1 0 0 0 0</C></K>")
                       .arg(i);
    return QStringLiteral("<Morphs><Channel name=\"A\"><Stop pos=\"1\"><F id=\"1\"><S id=\"0\">") +
           strokes + QStringLiteral("</S></F></Stop></Channel></Morphs>");
}

std::vector<std::size_t> spanListSizes(const QString& xml)
{
    QXmlStreamReader reader(xml);
    std::vector<MorphChannel> channels;
    EXPECT_TRUE(reader.readNextStartElement());
    MorphXml::readChannels(reader, channels);
    std::vector<std::size_t> sizes;
    if (channels.empty())
        return sizes;
    for (const MorphStrokeDelta& k :
         channels[0].stops.at(0).target.figures.at(0).segments.at(0).strokes)
        sizes.push_back(k.cubics.size());
    return sizes;
}

TEST(MorphReadBounds, ZeroEntriesInFrontOfFarIndicesAreBoundedPerDocument)
{
    // 600000 zero entries fit the bound of 2^20 once, not twice; a near index still reads.
    EXPECT_EQ(spanListSizes(farIndices({600000, 600000, 5})),
              (std::vector<std::size_t>{600001, 0, 6}));
    EXPECT_EQ(spanListSizes(farIndices({1048576})), (std::vector<std::size_t>{1048577}))
        << "exactly the bound";
    EXPECT_EQ(spanListSizes(farIndices({1048577})), (std::vector<std::size_t>{0}))
        << "past the largest index";
    {
        // Inside one document scope, two readings share one bound.
        const MorphXml::ReadScope document;
        EXPECT_EQ(spanListSizes(farIndices({600000})), (std::vector<std::size_t>{600001}));
        EXPECT_EQ(spanListSizes(farIndices({600000, 3})), (std::vector<std::size_t>{0, 4}));
        const MorphXml::ReadScope inner;
        EXPECT_EQ(spanListSizes(farIndices({600000})), (std::vector<std::size_t>{0}))
            << "an inner scope shares the outer one's bound";
    }
    // Without a scope each reading has its own.
    EXPECT_EQ(spanListSizes(farIndices({600000})), (std::vector<std::size_t>{600001}));
    EXPECT_EQ(spanListSizes(farIndices({600000})), (std::vector<std::size_t>{600001}));

    // Hole contours and paint entries count alike.
    QXmlStreamReader reader(QStringLiteral(
        "<Morphs><Channel name=\"A\"><Stop pos=\"1\"><F id=\"1\"><Grad slot=\"fill\">"
        "<GS i=\"600000\" p=\"1\"/></Grad><S id=\"0\"><K id=\"k\" n=\"1\"><Hole i=\"600000\"/>"
        "<Hole i=\"2\"><C i=\"1\" h=\"p\">1 1 0 0 0 0 1 1 0 0 0 0</C></Hole></K></S></F></Stop>"
        "</Channel></Morphs>"));
    std::vector<MorphChannel> channels;
    ASSERT_TRUE(reader.readNextStartElement());
    MorphXml::readChannels(reader, channels);
    const MorphFigureDelta& f = channels.at(0).stops.at(0).target.figures.at(0);
    EXPECT_EQ(f.fillGradient.stops.size(), 600001u);
    const MorphStrokeDelta& k = f.segments.at(0).strokes.at(0);
    ASSERT_EQ(k.holes.size(), 3u) << "the far hole does not fit after the far paint entry";
    EXPECT_EQ(k.holes[2].size(), 2u);
}

// Figure 1, segment 0, stroke "a" of the given spans, each from (10 i, 0) to (10 i + 9, 0) with
// its handles 3 in from the ends.
Frame drawingOfSpans(int spans)
{
    DrawingStroke stroke;
    stroke.id = QStringLiteral("a");
    for (int i = 0; i < spans; ++i) {
        ThickCubic c;
        c.p0 = QPointF(10.0 * i, 0.0);
        c.cp1 = QPointF(10.0 * i + 3.0, 0.0);
        c.cp2 = QPointF(10.0 * i + 6.0, 0.0);
        c.p3 = QPointF(10.0 * i + 9.0, 0.0);
        stroke.curves.push_back(c);
    }
    Segment segment;
    segment.id = 0;
    segment.drawingStrokes.push_back(stroke);
    Figure figure;
    figure.id = 1;
    figure.addSegment(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// The drawing with one channel holding the older span changes as read from "C" elements.
Frame withOlderChanges(int spans, const QString& cubics, int recorded)
{
    Frame frame = drawingOfSpans(spans);
    const QString xml = QStringLiteral("<Morphs><Channel name=\"A\"><Stop pos=\"1\"><F id=\"1\">"
                                       "<S id=\"0\"><K id=\"a\" n=\"%1\">")
                            .arg(recorded) +
                        cubics + QStringLiteral("</K></S></F></Stop></Channel></Morphs>");
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    MorphXml::readChannels(reader, frame.morphChannels);
    return frame;
}

std::vector<ThickCubic> appliedCurves(const Frame& frame)
{
    const Frame morphed = morphMaterialize(frame, frame.morphChannels.at(0).stops.at(0).target);
    return morphed.figures[0].segments[0].drawingStrokes[0].curves;
}

const MorphCubicDelta& firstDelta(const Frame& frame, std::size_t i)
{
    return frame.morphChannels.at(0)
        .stops.at(0)
        .target.figures.at(0)
        .segments.at(0)
        .strokes.at(0)
        .cubics.at(i);
}

void expectSameCurves(const std::vector<ThickCubic>& a, const std::vector<ThickCubic>& b,
                      const char* what, double tolerance = 1e-9)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const auto& [p, q] : {std::pair{a[i].p0, b[i].p0}, std::pair{a[i].cp1, b[i].cp1},
                                   std::pair{a[i].cp2, b[i].cp2}, std::pair{a[i].p3, b[i].p3}}) {
            EXPECT_NEAR(p.x(), q.x(), tolerance) << what << ", span " << i;
            EXPECT_NEAR(p.y(), q.y(), tolerance) << what << ", span " << i;
        }
    }
}

TEST(MorphLegacyHandles, OlderHandleChangesBecomeTurnsAndStretchesThatGiveTheSameSpan)
{
    // Span 0 of (0,0) (3,0) (6,0) (9,0): p0 moved by (1, 2), cp1 by (4, 6), cp2 by (0, 5), p3 by
    // (10, 10). The span it means: (1, 2) (7, 6) (6, 5) (19, 10).
    Frame frame =
        withOlderChanges(2, QStringLiteral("<C i=\"0\">1 2 4 6 0 5 10 10 0 0 0 0</C>"), 2);
    ASSERT_EQ(firstDelta(frame, 0).cp1Offset, QPointF(3.0, 4.0)) << "as read";
    morphConvertLegacyHandleOffsets(frame);
    const MorphCubicDelta& converted = firstDelta(frame, 0);
    EXPECT_EQ(converted.cp1Offset, QPointF());
    EXPECT_EQ(converted.cp2Offset, QPointF());
    const std::vector<ThickCubic> curves = appliedCurves(frame);
    ThickCubic meant = drawingOfSpans(2).figures[0].segments[0].drawingStrokes[0].curves[0];
    meant.p0 = QPointF(1, 2);
    meant.cp1 = QPointF(7, 6);
    meant.cp2 = QPointF(6, 5);
    meant.p3 = QPointF(19, 10);
    expectSameCurves({curves[0]}, {meant}, "converted");
    // The out-handle (6, 4) from (3, 0): turned by atan2(4, 6), stretched from 3 to sqrt(52).
    EXPECT_NEAR(converted.cp1Angle, std::atan2(4.0, 6.0), 1e-12);
    EXPECT_NEAR(converted.cp1Length, std::sqrt(52.0) - 3.0, 1e-12);

    // Written and read again, the change is the same.
    QString xml;
    QXmlStreamWriter writer(&xml);
    MorphXml::writeChannels(writer, frame.morphChannels);
    EXPECT_FALSE(xml.contains(QStringLiteral("<C i=\"0\">"))) << xml.toStdString();
    Frame reread = drawingOfSpans(2);
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    MorphXml::readChannels(reader, reread.morphChannels);
    // Ten significant digits in the file.
    expectSameCurves(appliedCurves(reread), curves, "written and read again", 1e-7);
}

TEST(MorphLegacyHandles, EachChangeIsMeasuredOnTheSpanItLandsOn)
{
    // Handles moved down by 5 (anchors kept) on every span of a delta recorded for 2 spans,
    // applied to a stroke of 3: re-mapped, the change lands on spans 0, 1 (the blend at 0.5) and
    // 2; converted on those spans it gives what the offsets gave there.
    const QString down = QStringLiteral("<C i=\"0\">0 0 0 5 0 5 0 0 0 0 0 0</C>"
                                        "<C i=\"1\">0 0 0 5 0 5 0 0 0 0 0 0</C>");
    Frame older = withOlderChanges(3, down, 2);
    const std::vector<ThickCubic> asRead = appliedCurves(older);
    morphConvertLegacyHandleOffsets(older);
    EXPECT_EQ(firstDelta(older, 1).cp1Offset, QPointF());
    expectSameCurves(appliedCurves(older), asRead, "re-mapped");

    // One to one: every span as the older file meant it.
    Frame same = withOlderChanges(2, down, 2);
    const std::vector<ThickCubic> meant = appliedCurves(same);
    morphConvertLegacyHandleOffsets(same);
    expectSameCurves(appliedCurves(same), meant, "one to one");
    EXPECT_NEAR(meant[1].cp1.y(), 5.0, 1e-12);

    // A stroke the drawing does not hold keeps its offsets: nothing applies them.
    Frame elsewhere = withOlderChanges(2, down, 2);
    elsewhere.figures[0].segments[0].drawingStrokes[0].id = QStringLiteral("b");
    morphConvertLegacyHandleOffsets(elsewhere);
    EXPECT_EQ(firstDelta(elsewhere, 0).cp1Offset, QPointF(0.0, 5.0));
}

} // namespace
