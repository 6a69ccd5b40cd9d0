// The text page and the gradient groups as the shown window draws them. No page shows the
// gradient groups, so the test shows them itself to look at them. The grabs are kept for a person
// to look at.
#include "app/main_window.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"

#include "common/test_support.h"
#include "properties_window_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

QString textWindowArtefact(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

TEST(PropertiesTextWindow, ASelectedTextFigureShowsItsTextPageAndTheGradientGroupsDraw)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    Figure text;
    text.id = 1;
    text.location = QPointF(300, 300);
    text.setText(QStringLiteral("Hello"));
    text.fontStyle = 3;
    text.strokeText = true;
    text.textStrokeWidth = 7;
    text.color = QColor(200, 20, 20);
    text.textGradient = GradientData::twoColor(QColor(200, 20, 20), QColor(20, 20, 200), 3);
    key.figures = {text};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    d.updateProperties();
    QTest::qWait(50);

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    const Properties::Controls& c = panel->controls();
    ASSERT_TRUE(c.text->isVisible());
    EXPECT_EQ(c.textBox->toPlainText(), QStringLiteral("Hello"));
    EXPECT_TRUE(c.bold->isChecked());
    EXPECT_TRUE(c.italic->isChecked());
    EXPECT_TRUE(c.figureOutline->isChecked());
    EXPECT_FALSE(c.textGradient->isVisible()) << "no page shows the gradient groups";
    EXPECT_TRUE(window.grab().save(textWindowArtefact(QStringLiteral("properties_text_page.png"))));

    // Shown by hand: the refresh filled them from the text fill (blue end, "Horizontal
    // Flipped").
    c.textGradient->show();
    c.figureGradient->show();
    QTest::qWait(50);
    EXPECT_EQ(c.textGradientDirection->currentText(), QStringLiteral("Horizontal Flipped"));
    const QImage group = c.textGradient->grab().toImage();
    EXPECT_TRUE(group.save(textWindowArtefact(QStringLiteral("properties_text_gradient.png"))));
    const QPoint swatch =
        c.textGradientButton->mapTo(c.textGradient, c.textGradientButton->rect().center());
    EXPECT_EQ(group.pixelColor(swatch), QColor(20, 20, 200));
    EXPECT_TRUE(c.figureGradient->grab().save(
        textWindowArtefact(QStringLiteral("properties_figure_gradient.png"))));
}

} // namespace
