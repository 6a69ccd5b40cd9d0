#include "fx/fx_type_registry.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_picker.h"
#include "panels/fx_panel_rows.h"

#include "../fx_panel_test_cards.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

QString artefactFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    return folder;
}

// The stack of an effects tab: cards in a vertical layout ending in a stretch, inside a scroll
// area, moved in the layout when a card is dropped (as the properties panel does).
struct EffectsTabStandIn
{
    QWidget window;
    QWidget* stack = nullptr;
    QVBoxLayout* stackLayout = nullptr;

    EffectsTabStandIn()
    {
        window.setStyleSheet(QStringLiteral("QWidget { background: #3a3a3a; color: #eeeeee; }"));
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(new FxPickerButton(FxPickerButton::FigureCatalog, &window));
        auto* scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        stack = new QWidget;
        stackLayout = new QVBoxLayout(stack);
        stackLayout->setSpacing(4);
        stackLayout->addStretch(1);
        scroll->setWidget(stack);
        outer->addWidget(scroll);
        window.resize(340, 520);
    }

    TestGlowCard* addCard(const QString& title)
    {
        auto* card = new TestGlowCard(stack);
        card->findChild<FxCardTitleLabel*>(QStringLiteral("fxCardTitle"))->setText(title);
        card->setTitleSwatch(figureFxSwatch(FigureFxGlow, QSize(36, 18)));
        card->stackIndex = stackLayout->count() - 1;
        stackLayout->insertWidget(stackLayout->count() - 1, card);
        card->setPropertyKeysEnabled(true);
        QObject::connect(card, &FxWidget::dropMoveRequested,
                         [this](FxWidget* source, FxWidget* target, bool before) {
                             stackLayout->removeWidget(source);
                             const int at = stackLayout->indexOf(target) + (before ? 0 : 1);
                             stackLayout->insertWidget(at, source);
                         });
        return card;
    }
};

void sendToGrip(FxGripHandle* grip, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(grip->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(grip, &event);
}

TEST(FxPanelWindow, TwoCardsShowTheirTitlesAndAGripDragReordersThem)
{
    EffectsTabStandIn tab;
    TestGlowCard* first = tab.addCard(QStringLiteral("First glow"));
    TestGlowCard* second = tab.addCard(QStringLiteral("Second glow"));
    tab.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab.window));
    QApplication::processEvents();

    for (TestGlowCard* card : {first, second}) {
        auto* title = card->findChild<FxCardTitleLabel*>(QStringLiteral("fxCardTitle"));
        EXPECT_TRUE(title->isVisible());
        const QRect inWindow(title->mapTo(&tab.window, QPoint(0, 0)), title->size());
        EXPECT_TRUE(tab.window.rect().contains(inWindow));
        EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(title->text()));
    }
    EXPECT_LT(first->geometry().bottom(), second->geometry().top());
    const QImage before = tab.window.grab().toImage();
    EXPECT_TRUE(before.save(artefactFolder() + QStringLiteral("/fx_cards_before_drag.png")));

    FxGripHandle* grip = findFxGrip(first);
    const QPoint start = grip->mapToGlobal(QPoint(7, 10));
    const QPoint belowSecond = second->mapToGlobal(QPoint(60, second->height() - 6));
    sendToGrip(grip, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendToGrip(grip, QEvent::MouseMove, start + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
    sendToGrip(grip, QEvent::MouseMove, belowSecond, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(second->dropLine->isVisible());
    const QImage hovering = tab.window.grab().toImage();
    EXPECT_TRUE(hovering.save(artefactFolder() + QStringLiteral("/fx_cards_drop_line.png")));
    // The line is drawn in its blue over the bottom edge of the second card.
    const QPoint linePoint = second->mapTo(&tab.window, QPoint(100, second->height() - 2));
    EXPECT_EQ(hovering.pixelColor(linePoint), QColor(0x4a, 0x90, 0xe2));
    sendToGrip(grip, QEvent::MouseButtonRelease, belowSecond, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();

    EXPECT_EQ(tab.stackLayout->indexOf(second), 0);
    EXPECT_EQ(tab.stackLayout->indexOf(first), 1);
    EXPECT_LT(second->geometry().bottom(), first->geometry().top());
    EXPECT_FALSE(second->dropLine->isVisible());
    const QImage after = tab.window.grab().toImage();
    EXPECT_TRUE(after.save(artefactFolder() + QStringLiteral("/fx_cards_after_drag.png")));
}

// The picker's ▾ and the ▸ of collapsed rows are not in the Inter fonts: the fallback font
// must draw them.
TEST(FxPanelWindow, TheArrowGlyphsDraw)
{
    for (const QChar glyph : {QChar(0x25BE), QChar(0x25B8), QChar(0x25C0), QChar(0x25B6),
                              QChar(0x25C7), QChar(0x25C6)}) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QFont font(QStringLiteral("Inter"));
            font.setPixelSize(24);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QString(glyph));
        }
        // Some font has the glyph: no run falls back to the missing-glyph box (index 0).
        QTextLayout layout(QString(glyph), QFont(QStringLiteral("Inter")));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty()) << int(glyph.unicode());
        for (const QGlyphRun& run : runs) {
            for (quint32 index : run.glyphIndexes())
                EXPECT_NE(index, 0u)
                    << int(glyph.unicode()) << " " << run.rawFont().familyName().toStdString();
        }
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        EXPECT_GT(dark, 10) << int(glyph.unicode());
    }
}

} // namespace
