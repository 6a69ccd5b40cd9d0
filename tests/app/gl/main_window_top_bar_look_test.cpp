// The tool options bar under the program's own style sheet, in the shown window: the colours and
// sizes the sheet gives the bar, its mode chips, command buttons, swatches and toggles, read from
// what the widgets paint and carry.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "app/startup.h"
#include "panels/top_bar.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

namespace {

// The program's look for one test, taken off again afterwards so other tests keep the plain one.
class ProgramLook
{
public:
    ProgramLook()
        : m_app(qobject_cast<QApplication*>(QCoreApplication::instance())),
          m_old(m_app->styleSheet())
    {
        m_app->setStyleSheet(programStyleSheet());
    }
    ~ProgramLook() { m_app->setStyleSheet(m_old); }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

private:
    QApplication* m_app;
    QString m_old;
};

// What the bar shows at a point of one of its widgets.
QColor barPixel(TopBar* bar, QWidget* widget, QPoint point)
{
    const QImage image = bar->grab().toImage();
    return image.pixelColor(widget->mapTo(bar, point));
}

// Shows the given controls as a tool's option set would, in one batch.
void showControls(TopBar* bar, const QList<QWidget*>& controls)
{
    bar->beginVisualUpdate();
    for (QWidget* control : controls)
        control->show();
    bar->commitVisualUpdate();
    bar->endVisualUpdate();
    QApplication::processEvents();
}

// The shown window under the program's look, and its bar.
class MainWindowTopBarLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size the program opens the window at.
        window.resize(1280, 800);
        ASSERT_TRUE(cmdtest::showActive(window));
        bar = window.topBarWidget();
        ASSERT_NE(bar, nullptr);
    }

    ProgramLook look;
    MainWindow window;
    TopBar* bar = nullptr;
};

// The bar's base grey, which shows wherever a control leaves the bar bare.
const QColor kBarGrey(0x30, 0x30, 0x30);

TEST_F(MainWindowTopBarLook, TheBarIsTheBaseGreyWithADarkBottomLine)
{
    // Every option is hidden: the middle of the row is bare bar.
    const int x = bar->width() / 2;
    EXPECT_EQ(barPixel(bar, bar, QPoint(x, bar->height() / 2)), kBarGrey);
    // The window's own rule for the bar ("no border") outranks the program's sheet, so the dark
    // bottom line of the sheet shows only without it.
    EXPECT_EQ(barPixel(bar, bar, QPoint(x, bar->height() - 1)), kBarGrey);
    const QString windowRule = bar->styleSheet();
    bar->setStyleSheet(QString());
    QApplication::processEvents();
    EXPECT_EQ(barPixel(bar, bar, QPoint(x, bar->height() - 1)), QColor(0x11, 0x11, 0x11));
    EXPECT_EQ(barPixel(bar, bar, QPoint(x, bar->height() - 2)), kBarGrey);
    bar->setStyleSheet(windowRule);
    // The separator the sheet draws is one pixel wide, all of it the line.
    bar->menuSeparator->ensurePolished();
    EXPECT_EQ(bar->menuSeparator->minimumWidth(), 1);
    EXPECT_EQ(bar->menuSeparator->maximumWidth(), 1);
}

TEST_F(MainWindowTopBarLook, ModeChipsAreGreyWhenIdleAndAccentWhenActive)
{
    QPushButton* chip = bar->attachFigureButton;
    showControls(bar, {chip, bar->joinFiguresButton});
    chip->setEnabled(true);
    EXPECT_EQ(chip->height(), 22);
    // Above the text, in the middle of the chip, only its fill shows.
    const QPoint top(chip->width() / 2, 2);
    chip->setChecked(false);
    EXPECT_EQ(barPixel(bar, chip, top), QColor(0x3f, 0x3f, 0x3f));
    chip->setChecked(true);
    EXPECT_EQ(barPixel(bar, chip, top), QColor(0x7B, 0x2C, 0xBF));
    chip->setChecked(false);
    chip->setEnabled(false);
    EXPECT_EQ(barPixel(bar, chip, top), QColor(0x3a, 0x3a, 0x3a));
}

TEST_F(MainWindowTopBarLook, CommandButtonsAndPlainButtonsKeepTheirLook)
{
    QPushButton* split = bar->splitFigureButton;
    QPushButton* remove = bar->removeLastPointButton;
    showControls(bar, {split, bar->makeSharpButton, remove});
    split->setEnabled(true);
    remove->setEnabled(true);
    QApplication::processEvents();

    // A command button: its grey inside a transparent one-pixel border; disabled, no fill at all.
    const QPoint inside(split->width() / 2, 2);
    EXPECT_EQ(barPixel(bar, split, inside), QColor(0x3a, 0x3a, 0x3a));
    split->setEnabled(false);
    EXPECT_EQ(barPixel(bar, split, inside), kBarGrey);

    // Every push button of the bar stands 3 pixels in from its sides.
    const int y = remove->height() / 2;
    EXPECT_EQ(barPixel(bar, remove, QPoint(1, y)), kBarGrey);
    EXPECT_EQ(barPixel(bar, remove, QPoint(remove->width() - 2, y)), kBarGrey);
    EXPECT_NE(barPixel(bar, remove, QPoint(5, y)), kBarGrey);
}

TEST_F(MainWindowTopBarLook, SwatchesShowOnlyTheirSwatchInEveryState)
{
    QPushButton* swatch = bar->colorButton;
    showControls(bar, {swatch});
    swatch->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(swatch->hasFocus());
    // No border, margin or fill around the swatch picture, focused or not: the corner is bar.
    EXPECT_EQ(barPixel(bar, swatch, QPoint(0, 0)), kBarGrey);
    swatch->setEnabled(false);
    EXPECT_EQ(barPixel(bar, swatch, QPoint(0, 0)), kBarGrey);
    // The whole button width is the swatch's: no margin was taken off its sides.
    EXPECT_EQ(swatch->contentsRect().width(), swatch->width());
}

TEST_F(MainWindowTopBarLook, TogglesOfTheBarTakeTheirSegmentColours)
{
    struct Row
    {
        const char* property;
        QColor expected;
    };
    const Row rows[] = {
        {"inactiveBackgroundColor", QColor(0x3f, 0x3f, 0x3f)},
        {"activeBackgroundColor", QColor(0x7B, 0x2C, 0xBF)},
        {"borderColor", QColor(0x11, 0x11, 0x11)},
        {"dividerColor", QColor(0x59, 0x59, 0x59)},
        {"inactiveTextColor", QColor(0xe6, 0xe6, 0xe6)},
        {"activeTextColor", QColor(0xff, 0xff, 0xff)},
        {"focusBorderColor", QColor(0xa8, 0x6a, 0xdd)},
    };
    for (SegmentedToggle* toggle :
         {bar->moveModeToggle, bar->editSelectionModeToggle, bar->sculptModeToggle,
          bar->bindChainModeToggle, bar->bindSolverToggle}) {
        SCOPED_TRACE(toggle->accessibleName().toStdString());
        toggle->ensurePolished();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.property);
            EXPECT_EQ(toggle->property(row.property).value<QColor>(), row.expected);
        }
        EXPECT_EQ(toggle->verticalPadding(), 2);
    }
    // The active segment of a shown toggle paints in the accent.
    SegmentedToggle* move = bar->moveModeToggle;
    showControls(bar, {move});
    move->setCurrentIndex(0);
    const QRectF segment = move->segmentRect(0, QRectF(move->rect()));
    EXPECT_EQ(barPixel(bar, move, QPoint(int(segment.center().x()), 4)), QColor(0x7B, 0x2C, 0xBF));
}

} // namespace
