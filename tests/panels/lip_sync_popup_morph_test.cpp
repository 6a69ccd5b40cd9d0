// The Mouth window's Morph page: one row per stop of the chosen channel, the shape each stop
// stands for, and for motion capture the controller button and key that hold it.
#include "panels/lip_sync_popup.h"

#include "director/director.h"
#include "director/motion_queries.h"
#include "director/undo.h"
#include "model/group.h"
#include "motion/motion_binding.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

struct MorphPageFixture : ::testing::Test
{
    Director& d = Director::instance();

    MorphPageFixture()
    {
        Director::resetInstance();
        Undo::resetInstance();
        Segment mouth;
        mouth.id = 2;
        mouth.angle = M_PI / 2.0;
        mouth.length = 50.0;
        mouth.buildLocation();
        mouth.segGroupId = 7;
        Figure figure;
        figure.id = 1;
        figure.segments.push_back(mouth);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(figure);
        d.activeLayer = 0;
        d.selectedFigures = {1};
        d.selectedSegment = 2;
        channel(0.0, 1.0, {0.5, 1.0});
        MouthSetup setup;
        setup.configured = true;
        setup.kind = MouthSetupKind::Morph;
        setup.morphChannel = QStringLiteral("Mouth");
        d.groups[0].mouthSetup = setup;
    }

    // A clip of three drawings whose first carries the channel "Mouth".
    void channel(double minimum, double maximum, std::vector<double> stops)
    {
        MorphChannel c;
        c.name = QStringLiteral("Mouth");
        c.minimum = minimum;
        c.maximum = maximum;
        for (const double p : stops) {
            MorphStop stop;
            stop.position = p;
            c.stops.push_back(stop);
        }
        Group clip;
        clip.id = 7;
        clip.layers.assign(1, Layer());
        for (int k = 0; k < 3; ++k)
            clip.layers[0].frames[k] = Frame();
        clip.layers[0].frames[0].morphChannels = {c};
        const MouthSetup kept = d.groups.empty() ? MouthSetup() : d.groups[0].mouthSetup;
        d.groups = {clip};
        d.groups[0].mouthSetup = kept;
    }
    MouthSetup& setup() { return d.groups[0].mouthSetup; }
    MotionBinding& binding()
    {
        MotionBinding& b = d.motionBindingFor(1);
        b.figure = 1;
        b.mouth = 2;
        return b;
    }

    static void show(LipSyncPopup& popup, bool forSelection)
    {
        popup.setForSelection(forSelection);
        popup.show();
        QCoreApplication::processEvents();
    }
};

QStringList rowLabels(const LipSyncPopup& popup)
{
    QStringList labels;
    for (const auto& row : popup.morphStopRows()) {
        auto* grid = static_cast<QGridLayout*>(row.shapeCombo->parentWidget()->layout());
        const int at = grid->indexOf(row.shapeCombo);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(at, &r, &c, &rs, &cs);
        labels << static_cast<QLabel*>(grid->itemAtPosition(r, 1)->widget())->text();
    }
    return labels;
}

std::vector<double> rowPositions(const LipSyncPopup& popup)
{
    std::vector<double> out;
    for (const auto& row : popup.morphStopRows())
        out.push_back(row.position);
    return out;
}

TEST_F(MorphPageFixture, OneRowPerStopWithTheRestFirst)
{
    struct Case
    {
        const char* name;
        double minimum, maximum;
        std::vector<double> stops;
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"stops 0.5 and 1", 0.0, 1.0, {0.5, 1.0}, {0.0, 0.5, 1.0}},
        {"rest at the minimum", 0.5, 2.0, {1.0}, {0.5, 1.0}},
        {"rest at the maximum", -2.0, -1.0, {-2.0}, {-2.0, -1.0}},
        {"no stops", -1.0, 1.0, {}, {0.0}},
        {"a stop within 1e-4 of the rest", 0.0, 1.0, {0.00005, 1.0}, {0.00005, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel(c.minimum, c.maximum, c.stops);
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.page(), 1);
        EXPECT_EQ(rowPositions(popup), c.rows);
        popup.reject();
    }
    channel(0.0, 1.0, {0.5, 1.0});
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(rowLabels(popup), (QStringList{"Stop 0", "Stop 0.5", "Stop 1"}));
    popup.reject();
}

TEST_F(MorphPageFixture, StopLabels)
{
    EXPECT_EQ(LipSyncPopup::morphStopLabel(1.00004), QStringLiteral("Stop 1"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(-2.0), QStringLiteral("Stop -2"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(2.5), QStringLiteral("Stop 2.5"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(0.123456), QStringLiteral("Stop 0.1235"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(12345.6), QStringLiteral("Stop 1.235e+04"));
}

TEST_F(MorphPageFixture, AnUnassignedRestRowShowsItsSetsClosedShapeAndTheNextSaveStoresIt)
{
    struct Case
    {
        const char* name;
        int shapeSet;
        bool forSelection;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"Preston Blair", 0, true, "M B P", "mbp"},
        {"open and closed", 1, true, "Closed", "closed"},
        {"motion capture", 0, false, "Closed", "mouthClose"},
    };
    binding();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup().shapeSet = c.shapeSet;
        setup().morphStops.clear();
        LipSyncPopup popup(d);
        show(popup, c.forSelection);
        ASSERT_EQ(popup.morphStopRows().size(), 3);
        QComboBox* rest = popup.morphStopRows()[0].shapeCombo;
        EXPECT_EQ(rest->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(rest->currentData().toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(popup.morphStopRows()[1].shapeCombo->currentText(), QStringLiteral("None"));
        // Any save stores it: here the last shape chosen for the middle stop.
        QComboBox* middle = popup.morphStopRows()[1].shapeCombo;
        middle->setCurrentIndex(middle->count() - 1);
        ASSERT_EQ(setup().morphStops.size(), 2);
        EXPECT_EQ(setup().morphStops[0].position, 0.0);
        EXPECT_EQ(setup().morphStops[0].key, QString::fromLatin1(c.key));
        popup.reject();
    }
}

TEST_F(MorphPageFixture, AShapeStandsOnOneStopAndForeignKeysSurvive)
{
    setup().morphStops = {{0.5, QStringLiteral("e")}, {2.0, QStringLiteral("ai")}};
    {
        LipSyncPopup popup(d);
        show(popup, true);
        const auto& rows = popup.morphStopRows();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[1].shapeCombo->currentText(), QStringLiteral("E"));
        rows[2].shapeCombo->setCurrentIndex(rows[2].shapeCombo->findData(QStringLiteral("e")));
        EXPECT_EQ(rows[1].shapeCombo->currentText(), QStringLiteral("None"));
        // The stop at 2 matches no row and goes; 0.5 lost its shape; the rest keeps M B P.
        const QList<MouthMorphStop> expected = {{0.0, QStringLiteral("mbp")},
                                                {1.0, QStringLiteral("e")}};
        EXPECT_EQ(setup().morphStops, expected);
        rows[0].shapeCombo->setCurrentIndex(0);
        EXPECT_EQ(rows[2].shapeCombo->currentText(), QStringLiteral("E")) << "None frees nothing";
        popup.reject();
    }
    // "mbp" is not among the open and closed shapes: shown as None, kept by the next save.
    setup().shapeSet = MouthShapeSet::OpenClosed;
    setup().morphStops = {{0.5, QStringLiteral("mbp")}};
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.morphStopRows()[1].shapeCombo->currentText(), QStringLiteral("None"));
    popup.morphStopRows()[2].shapeCombo->setCurrentIndex(2); // "Open"
    const QList<MouthMorphStop> expected = {{0.0, QStringLiteral("closed")},
                                            {0.5, QStringLiteral("mbp")},
                                            {1.0, QStringLiteral("open")}};
    EXPECT_EQ(setup().morphStops, expected);
    popup.reject();
}

TEST_F(MorphPageFixture, WithoutRowsTheStoredStopsStayAndAnUnknownChannelSaysSo)
{
    // The clip lost its channel: nothing to list, nothing to choose.
    d.groups[0].layers[0].frames[0].morphChannels.clear();
    setup().morphStops = {{0.5, QStringLiteral("e")}};
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.channelCombo()->count(), 0);
    EXPECT_TRUE(popup.morphStopRows().isEmpty());
    bool said = false;
    for (QLabel* label : popup.morphPage()->findChildren<QLabel*>())
        said = said || label->text() == QStringLiteral("This channel has no stops yet.");
    EXPECT_TRUE(said);
    popup.saveSetup();
    EXPECT_EQ(setup().morphStops, (QList<MouthMorphStop>{{0.5, QStringLiteral("e")}}));
    popup.reject();
}

TEST_F(MorphPageFixture, WithoutACanvasEachStopShowsThePlaceholder)
{
    ASSERT_EQ(d.viewer, nullptr);
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.morphStopRows().size(), 3);
    auto* grid =
        static_cast<QGridLayout*>(popup.morphStopRows()[0].shapeCombo->parentWidget()->layout());
    auto* preview = static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
    const QImage image = preview->pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(72, 72));
    EXPECT_EQ(image.pixelColor(36, 36), QColor(43, 43, 43));
    popup.reject();
}

TEST_F(MorphPageFixture, AControllerButtonHoldsOneStop)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    ASSERT_NE(rows[0].buttonCombo, nullptr);
    rows[0].buttonCombo->setCurrentIndex(rows[0].buttonCombo->findData(9));  // "A"
    rows[1].buttonCombo->setCurrentIndex(rows[1].buttonCombo->findData(10)); // "B"
    rows[2].buttonCombo->setCurrentIndex(rows[2].buttonCombo->findData(9));
    EXPECT_EQ(rows[0].buttonCombo->currentText(), QStringLiteral("None"));
    EXPECT_EQ(rows[1].buttonCombo->currentText(), QStringLiteral("B"));
    rows[1].buttonCombo->setCurrentIndex(0);
    EXPECT_EQ(rows[2].buttonCombo->currentText(), QStringLiteral("A")) << "None frees nothing";
    const std::vector<MotionMouthButton> expected = {{1.0, 9}};
    EXPECT_EQ(motionBinding(d)->mouthButtons, expected);
    popup.reject();
}

TEST_F(MorphPageFixture, CapturingAKeyAnotherStopHoldsMovesIt)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    rows[1].keyButton->click();
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("K"));

    rows[2].keyButton->click();
    // A held key repeating does not end the capture.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, QStringLiteral("j"), true);
    QCoreApplication::sendEvent(&popup, &repeat);
    EXPECT_EQ(rows[2].keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(rows[2].keyButton->text(), QStringLiteral("K"));
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("Key"));
    const std::vector<MotionMouthKey> expected = {{1.0, Qt::Key_K}};
    EXPECT_EQ(motionBinding(d)->mouthKeys, expected);
    popup.reject();
}

} // namespace
