// The panel's columns of fixed-width labels (physics, wind, explosion and sound rows) built under
// the shipped German translation, whose labels are the longest: none is cut, the rows of a
// section stay aligned, and the English columns keep their width.
#include "panels/properties.h"

#include "app/startup.h"
#include "director/core/director.h"
#include "director/undo/undo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <memory>

namespace {

// The labels of the panel showing exactly this text.
QList<QLabel*> labelsShowing(const Properties& panel, const QString& text)
{
    QList<QLabel*> found;
    for (QLabel* label : panel.findChildren<QLabel*>())
        if (label->text() == text)
            found << label;
    return found;
}

bool hasFixedWidth(const QLabel* label)
{
    return label->minimumWidth() > 0 && label->minimumWidth() == label->maximumWidth();
}

// Widths are measured in the program's own font, the one the English columns were sized for.
class PropertiesTranslatedLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        registerInterFonts();
        QApplication::setFont(programFont());
    }
    void TearDown() override { QApplication::setFont(keptFont); }
    std::unique_ptr<Properties> buildPanel() { return std::make_unique<Properties>(); }

    const QFont keptFont = QApplication::font();
};

TEST_F(PropertiesTranslatedLabels, EnglishColumnsKeepTheirWidth)
{
    const auto panel = buildPanel();
    struct Case
    {
        const char* text;
        int width;
    };
    // Physics body and motor rows, the wind row, and the sound effect rows.
    const Case cases[] = {{"Air Drag", 64},   {"Spin Drag", 64}, {"Speed X", 64},
                          {"Turbulence", 64}, {"Feedback", 64},  {"Volume", 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QList<QLabel*> labels = labelsShowing(*panel, QString::fromLatin1(c.text));
        ASSERT_FALSE(labels.isEmpty());
        for (QLabel* label : labels) {
            EXPECT_TRUE(hasFixedWidth(label));
            EXPECT_EQ(label->width(), c.width);
        }
    }
}

TEST_F(PropertiesTranslatedLabels, GermanLabelsOfFixedColumnsReadWholeAndStayAligned)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/Vellumkin_de")));
    QCoreApplication::installTranslator(&german);
    const auto panel = buildPanel();

    // No label of a fixed-width column is narrower than its text.
    int fixed = 0;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (!hasFixedWidth(label) || label->text().isEmpty() || label->wordWrap())
            continue;
        ++fixed;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    EXPECT_GT(fixed, 20);

    // The longest German labels of the physics body rows, and their section's shorter ones,
    // share one width, so the sliders behind them still line up.
    QList<int> bodyWidths;
    for (const char* source : {"Air Drag", "Spin Drag", "Bounce", "Friction", "Weight"}) {
        SCOPED_TRACE(source);
        const QString text = QCoreApplication::translate("Properties", source);
        EXPECT_NE(text, QString::fromLatin1(source));
        const QList<QLabel*> labels = labelsShowing(*panel, text);
        ASSERT_EQ(labels.size(), 1);
        bodyWidths << labels.first()->width();
    }
    QCoreApplication::removeTranslator(&german);
    for (int width : bodyWidths)
        EXPECT_EQ(width, bodyWidths.first());
    EXPECT_GT(bodyWidths.first(), 64);
}

} // namespace
