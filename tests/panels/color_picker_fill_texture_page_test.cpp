// The colour picker's fill texture page: the category rail and grid, selecting textures by press,
// the scale rules, the sliders and their drags, favourites, presets, custom images, fill packs,
// and the dialogs that must keep the popup open.
#include "panels/color_picker_popup.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/clip_instance_scene.h"
#include "platform/vrel_zip.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"
#include "textures/fill_texture_library.h"
#include "textures/fill_texture_pack.h"
#include "textures/panel_category_keys.h"
#include "textures/user_tile_texture_registry.h"
#include "widgets/fill_texture_grid_cell_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/text_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

// What a person typed into the name question of the page, and what the question showed.
struct FillPageNameAnswer
{
    bool accept = true;
    QString text;
    bool check = false;
};
struct FillPageNameQuestion
{
    QString title;
    QString label;
    QString initialText;
    QString checkBoxText;
    bool modal = false;
    int nestedDepth = -1;
};

// Answers the next TextPopup that opens (it runs its own event loop), as a person would: types the
// name, ticks the box when asked, and presses OK or Cancel.
class FillPageNameResponder
{
public:
    FillPageNameResponder(ColorPickerPopup& popup, FillPageNameAnswer answer)
        : m_popup(popup), m_answer(std::move(answer))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerIfOpen(); });
        m_timer.start();
    }
    std::vector<FillPageNameQuestion> questions;

private:
    void answerIfOpen()
    {
        for (TextPopup* dialog : m_popup.findChildren<TextPopup*>()) {
            if (!dialog->isVisible())
                continue;
            FillPageNameQuestion q;
            q.title = dialog->windowTitle();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                q.label += label->text();
            q.initialText = dialog->lineEdit->text();
            q.checkBoxText = dialog->checkBox ? dialog->checkBox->text() : QString();
            q.modal = dialog->windowModality() == Qt::WindowModal;
            q.nestedDepth = m_popup.nestedDialogDepth();
            questions.push_back(q);
            dialog->lineEdit->setText(m_answer.text);
            if (dialog->checkBox)
                dialog->checkBox->setChecked(m_answer.check);
            if (m_answer.accept)
                dialog->okButtonPressed();
            else
                dialog->cancelled();
            return;
        }
    }
    ColorPickerPopup& m_popup;
    FillPageNameAnswer m_answer;
    QTimer m_timer;
};

// Records how deep the popup's nested-dialog count was at each message or question.
class FillPageDepthRecorder : public RecordingUserMessages
{
public:
    explicit FillPageDepthRecorder(const ColorPickerPopup& popup) : m_popup(popup)
    {
        m_previous = installUserMessages(this);
    }
    ~FillPageDepthRecorder() override { installUserMessages(m_previous); }
    void showWarning(QWidget* parent, const QString& title, const QString& text) override
    {
        depths.push_back(m_popup.nestedDialogDepth());
        RecordingUserMessages::showWarning(parent, title, text);
    }
    bool showInformation(QWidget* parent, const QString& title, const QString& text,
                         const QString& detail, const QString& actionText) override
    {
        depths.push_back(m_popup.nestedDialogDepth());
        return RecordingUserMessages::showInformation(parent, title, text, detail, actionText);
    }
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesIsDefault) override
    {
        depths.push_back(m_popup.nestedDialogDepth());
        return RecordingUserMessages::askYesNo(parent, title, text, yesIsDefault);
    }
    QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override
    {
        depths.push_back(m_popup.nestedDialogDepth());
        return RecordingUserMessages::askOpenFileName(parent, title, folder, filter);
    }
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                            const QString& filter) override
    {
        depths.push_back(m_popup.nestedDialogDepth());
        return RecordingUserMessages::askSaveFileName(parent, title, path, filter);
    }
    std::vector<int> depths;

private:
    const ColorPickerPopup& m_popup;
    UserMessages* m_previous = nullptr;
};

// A picture of the size, in two colours so that it is no flat grey.
QString fillPageImageFile(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgb(200, 40, 40));
    for (int x = 0; x < width / 2; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(30, 60, 220));
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

QPixmap fillPagePixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(90, 140, 60));
    return pixmap;
}

class FillTexturePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        popup.emplace();
        popup->setUiSections({true, true, true, true, 1});
    }
    void TearDown() override { popup.reset(); }

    ColorPickerPopup& p() { return *popup; }

    // Cells and rail buttons of an earlier build go later, as the event loop would take them.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cells the grid shows now, in grid order (cells of earlier grids wait hidden outside it).
    std::vector<FillTextureGridCellWidget*> cells()
    {
        flushDeletes();
        std::vector<FillTextureGridCellWidget*> shown;
        const auto all = p().findChildren<FillTextureGridCellWidget*>();
        if (all.isEmpty())
            return shown;
        QLayout* grid = all.front()->parentWidget()->layout();
        for (int i = 0; i < grid->count(); ++i) {
            if (auto* cell = qobject_cast<FillTextureGridCellWidget*>(grid->itemAt(i)->widget()))
                shown.push_back(cell);
        }
        return shown;
    }
    std::vector<int> cellIndices()
    {
        std::vector<int> indices;
        for (auto* cell : cells())
            indices.push_back(cell->textureIndex());
        return indices;
    }
    FillTextureGridCellWidget* cellFor(int index)
    {
        for (auto* cell : cells()) {
            if (cell->textureIndex() == index)
                return cell;
        }
        return nullptr;
    }
    std::vector<FillTextureGridCellWidget*> checkedCells()
    {
        std::vector<FillTextureGridCellWidget*> checked;
        for (auto* cell : cells()) {
            if (cell->button()->isChecked())
                checked.push_back(cell);
        }
        return checked;
    }
    QList<QToolButton*> railButtons()
    {
        flushDeletes();
        QList<QToolButton*> buttons;
        for (QToolButton* button : p().findChildren<QToolButton*>()) {
            if (button->property("fillTextureTabKey").isValid())
                buttons.append(button);
        }
        return buttons;
    }
    QStringList railKeys()
    {
        QStringList keys;
        for (QToolButton* button : railButtons())
            keys.append(button->property("fillTextureTabKey").toString());
        return keys;
    }
    void clickRail(const QString& key)
    {
        for (QToolButton* button : railButtons()) {
            if (button->property("fillTextureTabKey").toString() == key) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no rail button " << key.toStdString();
    }
    SliderEdit* slider(int row)
    {
        return p().findChild<SliderEdit*>(QStringLiteral("FillTextureSlider%1").arg(row));
    }
    QToolButton* command(const QString& accessibleName)
    {
        for (QToolButton* button : p().findChildren<QToolButton*>()) {
            if (button->accessibleName() == accessibleName)
                return button;
        }
        return nullptr;
    }
    QCheckBox* tintCheck()
    {
        for (QCheckBox* box : p().findChildren<QCheckBox*>()) {
            if (box->text() == QLatin1String("Tint with fill color"))
                return box;
        }
        return nullptr;
    }
    QWidget* sliderBlock() { return slider(0)->parentWidget(); }
    // A press, as a person's button press: the release is not needed to choose.
    void press(FillTextureGridCellWidget* cell)
    {
        ASSERT_NE(cell, nullptr);
        QWidget* button = cell->button();
        const QPoint at(10, 10);
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), button->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    void release(FillTextureGridCellWidget* cell)
    {
        QWidget* button = cell->button();
        const QPoint at(10, 10);
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), button->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    // Drags a slider's track through the positions and lets go.
    void dragSlider(SliderEdit* edit, std::initializer_list<double> values)
    {
        QSlider* track = edit->slider();
        track->setSliderDown(true);
        for (double v : values)
            track->setSliderPosition(edit->valueToSliderPosition(v));
        track->setSliderDown(false);
    }
    int addUserTile(const QString& name, int width, int height, bool preserveColours)
    {
        const UserTileImportResult result =
            Director::instance().userTileTextureRegistry.importFromImageFile(
                fillPageImageFile(name + QStringLiteral(".png"), width, height), name,
                preserveColours);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.brushIndex;
    }
    FillTextureLibrary& library() { return Director::instance().fillTextureLibrary; }
    RecordingUserMessages& messages() { return vktest::userMessages(); }

    std::optional<ColorPickerPopup> popup;
};

FillPaintData fillPageTextured(const FillTextureSettings& settings)
{
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(10, 20, 30));
    paint.mode = FillPaintSolid;
    paint.texture = settings;
    return paint;
}

FillTextureSettings fillPageSettings(int index, double scale)
{
    FillTextureSettings settings;
    settings.index = index;
    settings.scale = scale;
    return settings;
}

// ---- Rail, grid and controls

TEST_F(FillTexturePageTest, TheRailListsTheCategoriesInOrderAndBuiltInStartsWithNoTexture)
{
    EXPECT_EQ(railKeys(), (QStringList{QStringLiteral("favorites"), QStringLiteral("builtin"),
                                       QStringLiteral("custom")}));
    QStringList labels;
    for (QToolButton* button : railButtons())
        labels.append(button->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("\u2605 Favs"), QStringLiteral("Built-in"),
                                   QStringLiteral("Custom")}));
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("builtin"));
    EXPECT_TRUE(railButtons()[1]->isChecked());

    // "No Texture" and the eight generated textures, three to a row.
    EXPECT_EQ(cellIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto shown = cells();
    EXPECT_EQ(shown[0]->button()->toolTip(), QStringLiteral("No Texture"));
    EXPECT_TRUE(shown[0]->star()->isHidden());
    EXPECT_FALSE(shown[1]->star()->isHidden());
    EXPECT_EQ(shown[1]->button()->toolTip(), BrushTextures::name(1));
    EXPECT_EQ(shown[1]->size(), QSize(68, 68));
    EXPECT_EQ(shown[1]->star()->geometry(), QRect(50, 2, 16, 16));
    EXPECT_EQ(shown[1]->star()->text(), QStringLiteral("\u2606"));
    auto* grid = qobject_cast<QGridLayout*>(shown[0]->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(shown[3]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    // "No Texture" is crossed out: two grey lines of width 2 from corner to corner, 6 pixels in,
    // over the chequerboard; the middle of the top edge is on neither line.
    const QImage none = shown[0]->button()->icon().pixmap(QSize(60, 60)).toImage();
    ASSERT_EQ(none.size(), QSize(60, 60));
    for (const QPoint at : {QPoint(30, 30), QPoint(15, 15), QPoint(45, 15), QPoint(15, 45)}) {
        const QColor c = none.pixelColor(at);
        EXPECT_NEAR(c.red(), 120, 25) << at.x() << "," << at.y();
        EXPECT_NEAR(c.blue(), 120, 25);
        EXPECT_EQ(c.alpha(), 255);
    }
    EXPECT_GT(std::abs(none.pixelColor(30, 2).red() - 120), 40);
    // Nothing selected: "No Texture" is the checked cell.
    ASSERT_EQ(checkedCells().size(), 1u);
    EXPECT_EQ(checkedCells()[0]->textureIndex(), 0);
}

TEST_F(FillTexturePageTest, SlidersCommandsAndTheNoTextureBlock)
{
    struct Row
    {
        int row;
        double minimum, maximum, value;
    } const rows[] = {{0, 16, 4096, 128}, {1, 0.25, 4, 1}, {2, 0.25, 4, 1}, {3, 0, 360, 0},
                      {4, 0, 2, 1},       {5, 0, 2, 1},    {6, 0, 2, 1},    {7, 0, 1, 1}};
    for (const Row& r : rows) {
        SliderEdit* edit = slider(r.row);
        ASSERT_NE(edit, nullptr) << r.row;
        double minimum = 0, maximum = 0;
        edit->getRange(minimum, maximum);
        EXPECT_DOUBLE_EQ(minimum, r.minimum) << r.row;
        EXPECT_DOUBLE_EQ(maximum, r.maximum) << r.row;
        EXPECT_DOUBLE_EQ(edit->getValue(), r.value) << r.row;
        EXPECT_EQ(edit->width(), 132) << r.row;
        // The adjustment rows only show with a texture.
        EXPECT_EQ(edit->isHidden(), r.row >= 4) << r.row;
    }
    EXPECT_TRUE(tintCheck()->isHidden());
    EXPECT_EQ(sliderBlock()->height(), 96);

    const std::pair<const char*, const char*> commands[] = {
        {"Save preset", "Save the current fill texture settings as a named preset"},
        {"Texture", "Import a custom image texture"},
        {"Import", "Import a fill texture library pack"},
        {"Export", "Export the current fill texture library"}};
    for (const auto& [name, tip] : commands) {
        QToolButton* button = command(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->size(), QSize(28, 28));
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
}

TEST(FillTexturePageLazy, APopupWithoutTheTexturePageBuildsNoneOfIt)
{
    Director::resetInstance();
    ColorPickerPopup popup;
    popup.setUiSections({true, true, true, true, 0});
    EXPECT_TRUE(popup.findChildren<FillTextureGridCellWidget*>().isEmpty());
    EXPECT_TRUE(popup.findChildren<SliderEdit*>().isEmpty());
    // The texture still works without the page: the toggle turns the first tile on.
    popup.setPaintMode(2, true);
    EXPECT_EQ(popup.fillPaint().texture.index, 1);
    popup.setUiSections({true, true, true, true, 1});
    EXPECT_FALSE(popup.findChildren<FillTextureGridCellWidget*>().isEmpty());
}

TEST_F(FillTexturePageTest, ACategoryClickShowsItsTexturesAndPackFoldersMatchWithoutCase)
{
    PanelCategoryKeys::registerFillFolder(QStringLiteral("wood_grain"));
    p().show();
    const int oak = BrushTextures::registerBundledFillTexture(
        fillPagePixmap(32, 32), QStringLiteral("Oak"), QStringLiteral("Wood_Grain"), 32, 32, false,
        QStringLiteral("oak"));
    const int stone = BrushTextures::registerBundledFillTexture(
        fillPagePixmap(32, 32), QStringLiteral("Stone"), QStringLiteral("rock"), 32, 32, false,
        QStringLiteral("stone"));
    const int custom = addUserTile(QStringLiteral("Linen"), 20, 10, false);
    ASSERT_GE(oak, 5000);
    ASSERT_GE(stone, 5000);

    EXPECT_TRUE(railKeys().contains(QStringLiteral("bundled:wood_grain")));
    clickRail(QStringLiteral("bundled:wood_grain"));
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("bundled:wood_grain"));
    EXPECT_EQ(cellIndices(), std::vector<int>{oak});
    clickRail(QStringLiteral("custom"));
    EXPECT_EQ(cellIndices(), std::vector<int>{custom});
    // A custom cell offers its deletion from a context menu.
    EXPECT_EQ(cellFor(custom)->button()->contextMenuPolicy(), Qt::CustomContextMenu);
    clickRail(QStringLiteral("favorites"));
    EXPECT_TRUE(cellIndices().empty());

    // A fill on the texture whose folder is spelt otherwise opens the tab the rail lists, lit.
    clickRail(QStringLiteral("custom"));
    p().setFillPaint(fillPageTextured(fillPageSettings(oak, 32)));
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("bundled:wood_grain"));
    QStringList checked;
    for (QToolButton* button : railButtons()) {
        if (button->isChecked())
            checked.append(button->property("fillTextureTabKey").toString());
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("bundled:wood_grain")});
    EXPECT_EQ(cellIndices(), std::vector<int>{oak});
}

TEST_F(FillTexturePageTest, ALargeCategoryShowsItsFirstRowsAtOnceAndTheRestBetweenEvents)
{
    PanelCategoryKeys::registerFillFolder(QStringLiteral("many"));
    std::vector<int> registered;
    for (int n = 0; n < 40; ++n)
        registered.push_back(BrushTextures::registerBundledFillTexture(
            fillPagePixmap(16, 16), QStringLiteral("Many %1").arg(n), QStringLiteral("many"), 16,
            16, false, QStringLiteral("many-%1").arg(n)));
    // The last one is chosen: its cell comes in a later batch and must arrive checked.
    p().setFillPaint(fillPageTextured(fillPageSettings(registered.back(), 16)));
    const int atOnce = int(cells().size());
    EXPECT_GE(atOnce, 12);
    EXPECT_LT(atOnce, 40);
    // 14 rows of 68 pixels with 6 between them, from the start.
    QWidget* content = p().findChildren<FillTextureGridCellWidget*>().front()->parentWidget();
    EXPECT_EQ(content->minimumHeight(), 14 * 68 + 13 * 6);

    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(cellIndices(), registered);
    ASSERT_EQ(checkedCells().size(), 1u);
    EXPECT_EQ(checkedCells()[0]->textureIndex(), registered.back());

    // A rebuild before the batches ran drops the older grid's pending cells.
    p().setFillPaint(fillPageTextured(fillPageSettings(registered.front(), 16)));
    clickRail(QStringLiteral("builtin"));
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(cellIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(FillTexturePageTest, CellsKeptFromAnotherCategoryTakeTheLookOfTheirNewTexture)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    const QString id = library().addEntry(fillPageSettings(linen, 16), QStringLiteral("Fav"));
    struct Case
    {
        QString category;
        int index;
        QString entry;
        QString tip;
        bool star;
        bool starOn;
        Qt::ContextMenuPolicy menu;
    } const cases[] = {
        {QStringLiteral("custom"), linen, QString(), QStringLiteral("Linen"), true, true,
         Qt::CustomContextMenu},
        {QStringLiteral("builtin"), 0, QString(), QStringLiteral("No Texture"), false, false,
         Qt::DefaultContextMenu},
        {QStringLiteral("favorites"), linen, id, QStringLiteral("Fav"), true, true,
         Qt::DefaultContextMenu},
        {QStringLiteral("custom"), linen, QString(), QStringLiteral("Linen"), true, true,
         Qt::CustomContextMenu},
    };
    for (const Case& c : cases) {
        clickRail(c.category);
        ASSERT_FALSE(cells().empty());
        FillTextureGridCellWidget* first = cells().front();
        EXPECT_EQ(first->textureIndex(), c.index) << c.category.toStdString();
        EXPECT_EQ(first->libraryEntryId(), c.entry);
        EXPECT_EQ(first->button()->toolTip(), c.tip);
        EXPECT_EQ(!first->star()->isHidden(), c.star) << c.category.toStdString();
        EXPECT_EQ(first->star()->isChecked(), c.starOn) << c.category.toStdString();
        EXPECT_EQ(first->button()->contextMenuPolicy(), c.menu) << c.category.toStdString();
        EXPECT_FALSE(first->isHidden());
    }
    // The grid shows only its own cells: the builtin grid's other eight wait hidden.
    int shown = 0;
    for (auto* cell : p().findChildren<FillTextureGridCellWidget*>())
        shown += !cell->isHidden();
    EXPECT_EQ(shown, 1);
}

TEST_F(FillTexturePageTest, APackFolderRegisteredLaterShowsInTheRailOfAPopupShownLater)
{
    const QStringList before = railKeys();
    PanelCategoryKeys::registerFillFolder(QStringLiteral("paper_fibres"));
    EXPECT_EQ(railKeys(), before);
    p().show();
    const QStringList after = railKeys();
    EXPECT_EQ(after,
              (QStringList{QStringLiteral("favorites"), QStringLiteral("builtin"),
                           QStringLiteral("bundled:paper_fibres"), QStringLiteral("custom")}));
    EXPECT_EQ(railButtons()[2]->text(), QStringLiteral("Paper fibres"));
    p().hide();

    // A popup made after the registration has it from the start.
    ColorPickerPopup later;
    later.setUiSections({true, true, true, true, 1});
    int found = 0;
    for (QToolButton* button : later.findChildren<QToolButton*>())
        found += button->property("fillTextureTabKey").toString() ==
                 QLatin1String("bundled:paper_fibres");
    EXPECT_EQ(found, 1);
}

// ---- Selecting

TEST_F(FillTexturePageTest, PressingACellChoosesTheTextureBeforeTheRelease)
{
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    press(cellFor(3));
    ASSERT_EQ(fill.count(), 1);
    EXPECT_FALSE(fill.at(0).at(1).toBool());
    EXPECT_EQ(fill.at(0).at(0).value<FillPaintData>().texture.index, 3);
    EXPECT_EQ(p().selectedTextureIndex(), 3);
    EXPECT_TRUE(cellFor(3)->button()->isChecked());
    release(cellFor(3));
    EXPECT_EQ(fill.count(), 1);
    EXPECT_TRUE(cellFor(3)->button()->isChecked());
    // The adjustment rows appear with the texture; a generated texture cannot keep its colours.
    EXPECT_FALSE(slider(4)->isHidden());
    EXPECT_TRUE(tintCheck()->isHidden());
    EXPECT_EQ(sliderBlock()->height(), 184);

    press(cellFor(0));
    EXPECT_EQ(p().fillPaint().texture.index, 0);
    EXPECT_EQ(sliderBlock()->height(), 96);
}

TEST_F(FillTexturePageTest, AScaleBeyondTheSliderIsShownClampedButKeptUntilMoved)
{
    p().setFillPaint(fillPageTextured(fillPageSettings(2, 5000)));
    EXPECT_DOUBLE_EQ(slider(0)->getValue(), 4096);
    EXPECT_DOUBLE_EQ(p().fillPaint().texture.scale, 5000);
    dragSlider(slider(0), {300});
    EXPECT_DOUBLE_EQ(p().fillPaint().texture.scale, 300);
}

TEST_F(FillTexturePageTest, SetFillPaintOpensTheCategoryOfTheTextureOrOfItsSavedEntry)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 40, 20, false);
    const QString saved = library().addEntry(fillPageSettings(4, 200), QStringLiteral("Grain"));

    struct Case
    {
        FillTextureSettings settings;
        QString category;
        QString entry;
    } const cases[] = {
        {fillPageSettings(4, 200), QStringLiteral("favorites"), saved},
        {fillPageSettings(4, 201), QStringLiteral("builtin"), QString()},
        {fillPageSettings(linen, 40), QStringLiteral("custom"), QString()},
        {fillPageSettings(0, 128), QStringLiteral("builtin"), QString()},
    };
    for (const Case& c : cases) {
        p().setFillPaint(fillPageTextured(c.settings));
        EXPECT_EQ(p().fillTextureCategory(), c.category) << c.settings.index;
        EXPECT_EQ(p().currentLibraryEntryId(), c.entry) << c.settings.index;
        const auto checked = checkedCells();
        ASSERT_EQ(checked.size(), 1u) << c.settings.index;
        EXPECT_EQ(checked[0]->textureIndex(), c.settings.index);
        EXPECT_EQ(checked[0]->libraryEntryId(), c.entry);
        for (QToolButton* button : railButtons())
            EXPECT_EQ(button->isChecked(),
                      button->property("fillTextureTabKey").toString() == c.category);
    }
}

TEST_F(FillTexturePageTest, ChoosingATextureKeepsAChosenScaleExceptOnCustomImages)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 40, 20, false);
    const int wide = BrushTextures::registerBundledFillTexture(
        fillPagePixmap(256, 64), QStringLiteral("Wide"), QStringLiteral("walls"), 256, 64, false,
        QStringLiteral("wide"));
    // The default world scale of a tile is its longer side; generated textures repeat at 128.
    struct Case
    {
        double scaleBefore;
        int index;
        double scaleAfter;
    } const cases[] = {
        {300, linen, 40}, {300, 2, 300},    {300, wide, 300},
        {128, linen, 40}, {128, wide, 256}, {0, wide, 256},
    };
    for (const Case& c : cases) {
        p().setFillPaint(fillPageTextured(fillPageSettings(1, c.scaleBefore)));
        p().setSelectedTextureIndex(c.index, true);
        EXPECT_DOUBLE_EQ(p().fillPaint().texture.scale, c.scaleAfter)
            << c.scaleBefore << " " << c.index;
        EXPECT_DOUBLE_EQ(slider(0)->getValue(), std::clamp(c.scaleAfter, 16.0, 4096.0));
    }
}

TEST_F(FillTexturePageTest, APackTextureWithAPresetReplacesEverySetting)
{
    PanelCategoryKeys::registerFillFolder(QStringLiteral("walls"));
    const int brick = BrushTextures::registerBundledFillTexture(
        fillPagePixmap(64, 64), QStringLiteral("Brick"), QStringLiteral("walls"), 64, 64, true,
        QStringLiteral("brick"));
    FillTextureSettings preset;
    preset.index = brick;
    preset.scale = 512;
    preset.scaleX = 1.5;
    preset.scaleY = 0.5;
    preset.rotation = 30;
    preset.tintWithFillColor = true;
    preset.brightness = 1.2;
    preset.contrast = 0.8;
    preset.saturation = 0.4;
    preset.strength = 0.7;
    BrushTextures::setBundledFillTextureDefaultSettings(preset);

    FillTextureSettings before = fillPageSettings(3, 300);
    before.rotation = 90;
    before.brightness = 1.9;
    p().setFillPaint(fillPageTextured(before));
    p().setSelectedTextureIndex(brick, true);
    EXPECT_EQ(p().fillPaint().texture, preset);
    const double shown[] = {512, 1.5, 0.5, 30, 1.2, 0.8, 0.4, 0.7};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(slider(i)->getValue(), shown[i], 1e-9) << i;
    // A texture keeping its colours offers the tint, and shows it on.
    EXPECT_FALSE(tintCheck()->isHidden());
    EXPECT_TRUE(tintCheck()->isChecked());
    EXPECT_EQ(sliderBlock()->height(), 206);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("bundled:walls"));
}

TEST_F(FillTexturePageTest, TheTextureToggleTurnsTheFirstTileOnAndOff)
{
    QToolButton* toggle = nullptr;
    for (QToolButton* button : p().findChildren<QToolButton*>()) {
        if (button->text() == QLatin1String("Texture"))
            toggle = button;
    }
    ASSERT_NE(toggle, nullptr);
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    toggle->click();
    EXPECT_EQ(p().fillPaint().texture.index, BrushTextures::tileTextureIndices().front());
    EXPECT_EQ(fill.count(), 1);
    EXPECT_FALSE(slider(4)->isHidden());

    toggle->click();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(p().fillPaint().texture.index, 0);
    EXPECT_EQ(fill.count(), 2);
    EXPECT_TRUE(slider(4)->isHidden());
    EXPECT_TRUE(tintCheck()->isHidden());
    EXPECT_EQ(sliderBlock()->height(), 96);
}

TEST_F(FillTexturePageTest, WithFavouritesShownSelectingATextureKeepsTheCategory)
{
    library().addEntry(fillPageSettings(2, 128), QStringLiteral("Two"));
    clickRail(QStringLiteral("favorites"));
    p().setSelectedTextureIndex(5, true);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("favorites"));
    clickRail(QStringLiteral("custom"));
    p().setSelectedTextureIndex(5, true);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("builtin"));
}

TEST_F(FillTexturePageTest, PressingAFavouriteAppliesItsSettingsWithoutChangingTheCategory)
{
    FillTextureSettings grain = fillPageSettings(6, 90);
    grain.rotation = 45;
    grain.contrast = 1.5;
    const QString id = library().addEntry(grain, QStringLiteral("Grain"));
    clickRail(QStringLiteral("favorites"));
    ASSERT_EQ(cells().size(), 1u);
    FillTextureGridCellWidget* cell = cells()[0];
    EXPECT_EQ(cell->libraryEntryId(), id);
    EXPECT_EQ(cell->button()->toolTip(), QStringLiteral("Grain"));
    EXPECT_TRUE(cell->star()->isChecked());
    EXPECT_EQ(cell->star()->text(), QStringLiteral("\u2605"));

    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    press(cell);
    EXPECT_EQ(fill.count(), 1);
    EXPECT_EQ(p().fillPaint().texture, grain);
    EXPECT_EQ(p().currentLibraryEntryId(), id);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("favorites"));
    EXPECT_TRUE(cell->button()->isChecked());
    EXPECT_DOUBLE_EQ(slider(3)->getValue(), 45);
    EXPECT_DOUBLE_EQ(slider(5)->getValue(), 1.5);
}

// ---- Sliders

TEST_F(FillTexturePageTest, AScaleDragEmitsDraggingThenOnceReleasedAndReStarsOnlyAtTheEnd)
{
    library().addEntry(fillPageSettings(1, 200), QStringLiteral("Big one"));
    p().setSelectedTextureIndex(1, false);
    ASSERT_DOUBLE_EQ(p().fillPaint().texture.scale, 128);
    EXPECT_FALSE(cellFor(1)->star()->isChecked());

    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    QSlider* track = slider(0)->slider();
    track->setSliderDown(true);
    track->setSliderPosition(slider(0)->valueToSliderPosition(150));
    track->setSliderPosition(slider(0)->valueToSliderPosition(200));
    // Mid-drag the settings equal the entry, but the star waits for the release.
    EXPECT_FALSE(cellFor(1)->star()->isChecked());
    track->setSliderDown(false);

    ASSERT_GE(fill.count(), 3);
    for (int i = 0; i + 1 < fill.count(); ++i)
        EXPECT_TRUE(fill.at(i).at(1).toBool()) << i;
    EXPECT_FALSE(fill.at(fill.count() - 1).at(1).toBool());
    EXPECT_DOUBLE_EQ(fill.at(fill.count() - 1).at(0).value<FillPaintData>().texture.scale, 200);
    EXPECT_TRUE(cellFor(1)->star()->isChecked());
}

// The popup goes away while a texture slider is held, so the slider never sees its release: the
// drag ends with the popup, in a closing change, and no later edit goes out as a dragging one.
TEST_F(FillTexturePageTest, HidingThePopupMidSliderDragEndsTheDrag)
{
    p().show();
    p().setSelectedTextureIndex(1, false);
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    QSlider* track = slider(0)->slider();
    track->setSliderDown(true);
    track->setSliderPosition(slider(0)->valueToSliderPosition(150));
    ASSERT_GE(fill.count(), 1);
    EXPECT_TRUE(fill.at(fill.count() - 1).at(1).toBool());
    EXPECT_TRUE(p().editDragActive());

    fill.clear();
    p().hide();
    EXPECT_FALSE(p().editDragActive());
    ASSERT_EQ(fill.count(), 1) << "the drag's closing change";
    EXPECT_FALSE(fill.at(0).at(1).toBool());
    EXPECT_DOUBLE_EQ(fill.at(0).at(0).value<FillPaintData>().texture.scale, 150);

    fill.clear();
    p().show();
    dragSlider(slider(3), {45});
    ASSERT_GE(fill.count(), 1);
    EXPECT_FALSE(fill.at(fill.count() - 1).at(1).toBool());
    track->setSliderDown(false);
}

TEST_F(FillTexturePageTest, SlidersWithoutATextureStoreButRaiseNothing)
{
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    dragSlider(slider(3), {90});
    EXPECT_EQ(fill.count(), 0);
    EXPECT_DOUBLE_EQ(p().fillPaint().texture.rotation, 90);
}

TEST_F(FillTexturePageTest, TheTintBoxSetsTheTintOfAColourKeepingImage)
{
    const int photo = addUserTile(QStringLiteral("Photo"), 30, 30, true);
    p().setSelectedTextureIndex(photo, false);
    ASSERT_FALSE(tintCheck()->isHidden());
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    tintCheck()->click();
    ASSERT_EQ(fill.count(), 1);
    EXPECT_TRUE(fill.at(0).at(0).value<FillPaintData>().texture.tintWithFillColor);
    EXPECT_FALSE(fill.at(0).at(1).toBool());

    // A texture that cannot keep its colours never carries the tint.
    FillTextureSettings tinted = fillPageSettings(2, 128);
    tinted.tintWithFillColor = true;
    p().setFillPaint(fillPageTextured(tinted));
    EXPECT_FALSE(p().fillPaint().texture.tintWithFillColor);
}

// ---- Favourites

TEST_F(FillTexturePageTest, TheStarAddsThenRemovesTheSameSettings)
{
    p().setSelectedTextureIndex(2, false);
    dragSlider(slider(3), {60});
    FillTextureGridCellWidget* cell = cellFor(2);
    cell->star()->click();
    ASSERT_EQ(library().entries.size(), 1);
    FillTextureSettings expected = fillPageSettings(2, 128);
    expected.rotation = 60;
    EXPECT_EQ(library().entries[0].settings, expected);
    EXPECT_TRUE(cell->star()->isChecked());
    // Another texture's star stands for its untouched settings, which are not saved.
    EXPECT_FALSE(cellFor(3)->star()->isChecked());
    // The library was written.
    FillTextureLibrary reread;
    ASSERT_TRUE(reread.loadFromUserConfig());
    EXPECT_EQ(reread.entries.size(), 1);

    cell->star()->click();
    EXPECT_TRUE(library().entries.isEmpty());
    EXPECT_FALSE(cell->star()->isChecked());
}

TEST_F(FillTexturePageTest, StarringSettingsEqualToASavedPresetRemovesThatPreset)
{
    const QString preset = library().addEntry(fillPageSettings(7, 128), QStringLiteral("Named"));
    library().addEntry(fillPageSettings(8, 128), QStringLiteral("Other"));
    clickRail(QStringLiteral("builtin"));
    // An untouched texture 7 (not selected) stands for its default settings, equal to the preset.
    FillTextureGridCellWidget* cell = cellFor(7);
    EXPECT_TRUE(cell->star()->isChecked());
    cell->star()->click();
    ASSERT_EQ(library().entries.size(), 1);
    EXPECT_NE(library().entries[0].id, preset);
    EXPECT_FALSE(cell->star()->isChecked());
}

TEST_F(FillTexturePageTest, NoTextureNeverGetsAFavourite)
{
    FillTextureGridCellWidget* none = cellFor(0);
    ASSERT_NE(none, nullptr);
    ASSERT_TRUE(none->onFavoriteToggled);
    none->onFavoriteToggled(none);
    EXPECT_TRUE(library().entries.isEmpty());
    EXPECT_FALSE(none->star()->isChecked());
}

TEST_F(FillTexturePageTest, UnstarringInFavouritesRemovesTheCellAndTheCurrentEntry)
{
    const QString id = library().addEntry(fillPageSettings(3, 64), QStringLiteral("Small"));
    p().setFillPaint(fillPageTextured(fillPageSettings(3, 64)));
    ASSERT_EQ(p().currentLibraryEntryId(), id);
    ASSERT_EQ(cells().size(), 1u);
    cells()[0]->star()->click();
    EXPECT_TRUE(library().entries.isEmpty());
    EXPECT_TRUE(p().currentLibraryEntryId().isEmpty());
    EXPECT_TRUE(cells().empty());
}

TEST_F(FillTexturePageTest, AFavouriteThatCannotBeSavedIsKeptAndTheUserIsTold)
{
    // A folder where the library file belongs: the write must fail.
    ASSERT_TRUE(QDir().mkpath(FillTextureLibrary::libraryFilePath()));
    p().setSelectedTextureIndex(2, false);
    cellFor(2)->star()->click();
    EXPECT_EQ(library().entries.size(), 1);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages().shown[0].text.contains(FillTextureLibrary::libraryFilePath()));
}

// ---- Presets

TEST_F(FillTexturePageTest, SavingAPresetAsksForANameInsideANestedDialog)
{
    p().setSelectedTextureIndex(4, false);
    {
        FillPageNameResponder responder(p(), {true, QStringLiteral("  Coarse  ")});
        command(QStringLiteral("Save preset"))->click();
        ASSERT_EQ(responder.questions.size(), 1u);
        const FillPageNameQuestion& q = responder.questions[0];
        EXPECT_EQ(q.title, QStringLiteral("Save Fill Texture Preset"));
        EXPECT_TRUE(q.label.contains(QStringLiteral("Name:")));
        EXPECT_EQ(q.initialText, BrushTextures::name(4));
        EXPECT_TRUE(q.modal);
        EXPECT_EQ(q.nestedDepth, 1);
    }
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    ASSERT_EQ(library().entries.size(), 1);
    EXPECT_EQ(library().entries[0].name, QStringLiteral("Coarse"));
    EXPECT_EQ(library().entries[0].settings, fillPageSettings(4, 128));
    EXPECT_TRUE(cellFor(4)->star()->isChecked());

    // Cancelled, or a blank name: nothing is saved.
    for (const FillPageNameAnswer& answer :
         {FillPageNameAnswer{false, QStringLiteral("Kept?")}, FillPageNameAnswer{true, "   "}}) {
        FillPageNameResponder responder(p(), answer);
        command(QStringLiteral("Save preset"))->click();
        EXPECT_EQ(responder.questions.size(), 1u);
        EXPECT_EQ(library().entries.size(), 1);
        EXPECT_EQ(p().nestedDialogDepth(), 0);
    }
}

// With no texture there is nothing to save: the command is greyed, and comes back with a texture
// chosen in the grid, whose settings it then saves.
TEST_F(FillTexturePageTest, SavePresetIsOfferedOnlyWhileATextureIsOn)
{
    QToolButton* save = command(QStringLiteral("Save preset"));
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(p().fillPaint().texture.index, 0);
    EXPECT_FALSE(save->isEnabled());
    {
        FillPageNameResponder responder(p(), {true, QStringLiteral("Nothing")});
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(responder.questions.empty());
    }

    press(cellFor(3));
    release(cellFor(3));
    EXPECT_TRUE(save->isEnabled());
    {
        FillPageNameResponder responder(p(), {true, QStringLiteral("Dots")});
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(responder.questions.size(), 1u);
    }
    ASSERT_EQ(library().entries.size(), 1);
    EXPECT_EQ(library().entries[0].settings.index, 3);

    press(cellFor(0));
    release(cellFor(0));
    EXPECT_FALSE(save->isEnabled());
    p().setFillPaint(fillPageTextured(fillPageSettings(2, 128)));
    EXPECT_TRUE(save->isEnabled());
}

// ---- Custom images

TEST_F(FillTexturePageTest, PngRotatedJpegAndWebpImportAsCustomTextures)
{
    struct Case
    {
        QString path;
        QString name;
        int width, height;
    } const cases[] = {
        {fillPageImageFile(QStringLiteral("canvas.png"), 24, 12), QStringLiteral("Canvas"), 24, 12},
        // Upright it is 8 by 16 (the file is 16 by 8, tagged as turned).
        {vktest::fixturePath(QStringLiteral("images/exif_rotated.jpg")), QStringLiteral("Turned"),
         8, 16},
        {vktest::fixturePath(QStringLiteral("images/picture.webp")), QStringLiteral("Web"), 16, 8},
    };
    for (const Case& c : cases) {
        messages().clear();
        messages().fileAnswers.push_back(c.path);
        QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
        FillPageNameResponder responder(p(), {true, c.name});
        command(QStringLiteral("Texture"))->click();
        ASSERT_EQ(responder.questions.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(responder.questions[0].initialText, QFileInfo(c.path).completeBaseName());
        EXPECT_EQ(responder.questions[0].checkBoxText, QStringLiteral("Preserve original colors"));

        ASSERT_EQ(messages().shown.size(), 2u) << c.name.toStdString();
        EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages().shown[0].title, QStringLiteral("Import Custom Texture"));
        EXPECT_EQ(messages().shown[0].filter,
                  QStringLiteral("Images (*.png *.jpg *.jpeg *.webp);;All files (*)"));
        EXPECT_EQ(messages().shown[1].kind, RecordingUserMessages::Kind::Information);
        EXPECT_EQ(
            messages().shown[1].text,
            QStringLiteral("Imported %1 (%2\u00d7%3).").arg(c.name).arg(c.width).arg(c.height));

        const int index = p().selectedTextureIndex();
        EXPECT_TRUE(BrushTextures::isUserTile(index));
        EXPECT_EQ(BrushTextures::name(index), c.name);
        EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("custom"));
        EXPECT_EQ(fill.count(), 1);
        EXPECT_DOUBLE_EQ(p().fillPaint().texture.scale, std::max(c.width, c.height));
        EXPECT_TRUE(cellFor(index)->button()->isChecked());
        EXPECT_EQ(p().nestedDialogDepth(), 0);
    }
    // The registry was written: a fresh one reads all three.
    UserTileTextureRegistry reread;
    ASSERT_TRUE(reread.loadFromUserConfig());
    EXPECT_EQ(reread.entries().size(), 3u);
}

// "Preserve original colors" ticked in the name question keeps the picture's own colours: the
// tile keeps them when drawn, and its list entry says so.
TEST_F(FillTexturePageTest, AnImportWithPreserveOriginalColorsKeepsTheColours)
{
    messages().clear();
    messages().fileAnswers.push_back(fillPageImageFile(QStringLiteral("tiles.png"), 8, 4));
    FillPageNameResponder responder(p(), {true, QStringLiteral("Tiles"), true});
    command(QStringLiteral("Texture"))->click();
    ASSERT_EQ(responder.questions.size(), 1u);
    const int index = p().selectedTextureIndex();
    ASSERT_TRUE(BrushTextures::isUserTile(index));
    EXPECT_TRUE(BrushTextures::userTilePreservesFillColor(index));
    EXPECT_EQ(BrushTextures::fillTextureColorMode(index), 2);
    const QImage stored =
        BrushTextures::pixmap(index).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(stored.pixel(0, 0), qRgb(30, 60, 220));
    EXPECT_EQ(stored.pixel(7, 0), qRgb(200, 40, 40));
    UserTileTextureRegistry reread;
    ASSERT_TRUE(reread.loadFromUserConfig());
    const UserTileTextureEntry* entry = reread.entryForBrushIndex(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->preserveColor);
}

TEST_F(FillTexturePageTest, ADamagedImageShowsTheImportersErrorAndChangesNothing)
{
    const QString path = vktest::testTempDir() + QStringLiteral("/broken.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG\r\n\x1a\n not really", 20));
    }
    p().setSelectedTextureIndex(3, false);
    const FillTextureSettings before = p().fillPaint().texture;
    FillPageDepthRecorder recorder(p());
    recorder.fileAnswers.push_back(path);
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    FillPageNameResponder responder(p(), {true, QStringLiteral("Broken")});
    command(QStringLiteral("Texture"))->click();

    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(recorder.shown[1].title, QStringLiteral("Import Custom Texture"));
    // The importer's own words: it names the file it could not read.
    EXPECT_TRUE(recorder.shown[1].text.startsWith(QStringLiteral("Could not read ")));
    EXPECT_TRUE(recorder.shown[1].text.contains(path));
    EXPECT_EQ(recorder.depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    EXPECT_TRUE(BrushTextures::userTileIndices().empty());
    EXPECT_EQ(p().fillPaint().texture, before);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("builtin"));
    EXPECT_EQ(fill.count(), 0);
}

TEST_F(FillTexturePageTest, CancellingTheFileOrTheNameImportsNothing)
{
    // No file chosen: the recorder cancels.
    command(QStringLiteral("Texture"))->click();
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    // A file, but the name question cancelled.
    messages().fileAnswers.push_back(fillPageImageFile(QStringLiteral("a.png"), 8, 8));
    FillPageNameResponder responder(p(), {false, QStringLiteral("A")});
    command(QStringLiteral("Texture"))->click();
    EXPECT_EQ(responder.questions.size(), 1u);
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    EXPECT_TRUE(BrushTextures::userTileIndices().empty());
}

TEST_F(FillTexturePageTest, DeletingTheSelectedCustomTextureFromItsMenuFallsBackToBuiltIn)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    const int silk = addUserTile(QStringLiteral("Silk"), 16, 16, false);
    library().addEntry(fillPageSettings(linen, 16), QStringLiteral("Linen small"));
    library().addEntry(fillPageSettings(silk, 16), QStringLiteral("Silk small"));
    p().setSelectedTextureIndex(linen, false);
    ASSERT_EQ(p().fillTextureCategory(), QStringLiteral("custom"));

    const auto openMenuAndChoose = [&](int index) {
        // The menu runs its own loop: choose its one entry as a person does, with the keys.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Delete custom texture\u2026"));
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QToolButton* button = cellFor(index)->button();
        emit button->customContextMenuRequested(QPoint(5, 5));
    };

    // Answered No: nothing changes.
    openMenuAndChoose(linen);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(messages().shown[0].title, QStringLiteral("Delete Custom Texture"));
    EXPECT_EQ(messages().shown[0].text,
              QStringLiteral("Delete \"Linen\" from your custom texture library?\n\nProjects "
                             "already using this texture will keep their current appearance "
                             "until reloaded."));
    EXPECT_FALSE(messages().shown[0].yesIsDefault);
    EXPECT_TRUE(BrushTextures::isUserTile(linen));

    messages().clear();
    messages().yesNoAnswers.push_back(true);
    QSignalSpy fill(&p(), &ColorPickerPopup::fillPaintChanged);
    openMenuAndChoose(linen);
    EXPECT_FALSE(BrushTextures::isUserTile(linen));
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("builtin"));
    EXPECT_EQ(p().selectedTextureIndex(), 0);
    EXPECT_EQ(p().fillPaint().texture.index, 0);
    ASSERT_EQ(fill.count(), 1);
    EXPECT_EQ(fill.at(0).at(0).value<FillPaintData>().texture.index, 0);
    // Its presets went with it; the other texture's stayed.
    ASSERT_EQ(library().entries.size(), 1);
    EXPECT_EQ(library().entries[0].settings.index, silk);
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    EXPECT_EQ(cellIndices().front(), 0);

    // Deleting a texture that is not selected keeps the selection and the category.
    p().setSelectedTextureIndex(2, false);
    clickRail(QStringLiteral("custom"));
    messages().yesNoAnswers.push_back(true);
    openMenuAndChoose(silk);
    EXPECT_EQ(p().selectedTextureIndex(), 2);
    EXPECT_EQ(p().fillTextureCategory(), QStringLiteral("custom"));
    EXPECT_TRUE(cellIndices().empty());
}

// A fill of the open scene that uses the texture keeps it when the texture leaves the user's
// library: the project takes its own copy under the same index, which the next save carries.
TEST_F(FillTexturePageTest, DeletingACustomTextureTheSceneUsesLeavesTheProjectItsCopy)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    const int silk = addUserTile(QStringLiteral("Silk"), 16, 16, false);
    Director& director = Director::instance();
    Figure filled;
    filled.id = 7;
    filled.fillTexture.index = linen;
    director.layers.front().frames[0].figures.push_back(filled);
    clickRail(QStringLiteral("custom"));

    for (const int index : {linen, silk}) {
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        messages().yesNoAnswers.push_back(true);
        emit cellFor(index)->button()->customContextMenuRequested(QPoint(5, 5));
        EXPECT_FALSE(BrushTextures::isUserTile(index));
    }
    // The used tile draws on as the project's own; the unused one is gone.
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(linen));
    EXPECT_FALSE(BrushTextures::pixmap(linen).isNull());
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(silk));
    ASSERT_NE(director.embeddedTextures.entryForBrushIndex(linen), nullptr);
    EXPECT_EQ(director.embeddedTextures.entryForBrushIndex(linen)->name, QStringLiteral("Linen"));
    EXPECT_EQ(director.embeddedTextures.entryForBrushIndex(silk), nullptr);
    EXPECT_EQ(p().nestedDialogDepth(), 0);
    director.embeddedTextures.unregisterFromEngine();
}

// A fill deleted from the scene lives on in the undo history only. Deleting its texture leaves the
// project its copy all the same: Undo brings the fill back, and the save after carries the tile.
TEST_F(FillTexturePageTest, DeletingATextureOnlyTheUndoHistoryUsesLeavesTheProjectItsCopy)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    Director& director = Director::instance();
    Figure filled = clipscene::oneSegmentFigure(7);
    filled.fillTexture.index = linen;
    director.layers.front().frames[0].figures.push_back(filled);
    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.selectAll();
    director.deleteDispatch();
    ASSERT_TRUE(director.layers.front().frames[0].figures.empty());
    clickRail(QStringLiteral("custom"));

    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    messages().yesNoAnswers.push_back(true);
    emit cellFor(linen)->button()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(BrushTextures::isUserTile(linen));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(linen));

    Undo::instance().undoIt();
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("undo_tile.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    director.embeddedTextures.unregisterFromEngine();
    ASSERT_FALSE(BrushTextures::isProjectEmbeddedTile(linen));
    ASSERT_TRUE(director.openProject(path));
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    const int index = director.layers.front().frames[0].figures[0].fillTexture.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(index));
    ASSERT_NE(director.embeddedTextures.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedTextures.entryForBrushIndex(index)->name, QStringLiteral("Linen"));
    director.embeddedTextures.unregisterFromEngine();
}

// A fill copied from one project, another project opened, and its texture deleted there: the
// clipboard still holds the fill, so the open project keeps its own copy of the tile, and the
// pasted fill is saved with it.
TEST_F(FillTexturePageTest, DeletingATextureOnlyTheClipboardHoldsLeavesTheProjectItsCopy)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    Director& director = Director::instance();
    Figure filled = clipscene::oneSegmentFigure(7);
    filled.fillTexture.index = linen;
    const QString other = QDir(vktest::testTempDir()).filePath(QStringLiteral("other_tile.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(other)) << "another project, without the fill";
    director.layers.front().frames[0].figures.push_back(filled);
    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.selectAll();
    director.copy();
    const QString first = QDir(vktest::testTempDir()).filePath(QStringLiteral("first_tile.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(first));

    ASSERT_TRUE(director.openProject(other));
    ASSERT_TRUE(director.layers.front().frames[0].figures.empty());
    clickRail(QStringLiteral("custom"));

    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    messages().yesNoAnswers.push_back(true);
    emit cellFor(linen)->button()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(BrushTextures::isUserTile(linen));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(linen));

    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.paste();
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    EXPECT_EQ(director.layers.front().frames[0].figures[0].fillTexture.index, linen);
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("pasted_tile.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    director.embeddedTextures.unregisterFromEngine();
    ASSERT_TRUE(director.openProject(path));
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    const int index = director.layers.front().frames[0].figures[0].fillTexture.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(index));
    ASSERT_NE(director.embeddedTextures.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedTextures.entryForBrushIndex(index)->name, QStringLiteral("Linen"));
    director.embeddedTextures.unregisterFromEngine();
}

// While a clip is edited the stage shows the clip's layers and the scene waits aside. A scene
// fill on the texture deleted meanwhile still keeps it: the save after the edit carries it, and
// the reopened scene draws it.
TEST_F(FillTexturePageTest, DeletingATextureTheSceneUsesDuringAClipEditLeavesTheProjectItsCopy)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    Director& director = Director::instance();
    Figure filled = clipscene::oneSegmentFigure(7);
    filled.fillTexture.index = linen;
    clipscene::putBesideClipInstance(director, filled);
    ASSERT_NO_FATAL_FAILURE(clipscene::editClipOfInstance(director));
    clickRail(QStringLiteral("custom"));

    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    messages().yesNoAnswers.push_back(true);
    emit cellFor(linen)->button()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(BrushTextures::isUserTile(linen));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(linen));
    director.finalizeEditGroupCommand(false);
    ASSERT_FALSE(director.editingClip);

    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("clip_tile.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    ASSERT_TRUE(director.openProject(path));
    const Figure* reopened = nullptr;
    for (const Figure& figure : director.layers.front().frames[0].figures)
        if (figure.id == 7)
            reopened = &figure;
    ASSERT_NE(reopened, nullptr);
    const int index = reopened->fillTexture.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(index));
    EXPECT_FALSE(BrushTextures::pixmap(index).isNull());
    ASSERT_NE(director.embeddedTextures.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedTextures.entryForBrushIndex(index)->name, QStringLiteral("Linen"));
    director.embeddedTextures.unregisterFromEngine();
}

// ---- Packs

TEST_F(FillTexturePageTest, ExportingAnEmptyLibraryOnlyExplains)
{
    command(QStringLiteral("Export"))->click();
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages().shown[0].title, QStringLiteral("Export Fill Texture Library"));
    EXPECT_EQ(messages().shown[0].text,
              QStringLiteral("There are no saved fill texture presets to export."));
    EXPECT_EQ(p().nestedDialogDepth(), 0);
}

TEST_F(FillTexturePageTest, AnExportedLibraryImportsBackThroughThePage)
{
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    FillTextureSettings grain = fillPageSettings(3, 96);
    grain.rotation = 15;
    library().addEntry(grain, QStringLiteral("Grain"));
    library().addEntry(fillPageSettings(linen, 16), QStringLiteral("Linen"));

    const QString path = vktest::testTempDir() + QStringLiteral("/mine.vkfill");
    FillPageDepthRecorder recorder(p());
    recorder.fileAnswers.push_back(path);
    command(QStringLiteral("Export"))->click();
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(recorder.shown[0].text, QStringLiteral("fill-texture-library.vkfill"));
    EXPECT_EQ(recorder.shown[0].filter,
              QStringLiteral("Fill texture packs (*.vkfill);;All files (*)"));
    ASSERT_TRUE(QFile::exists(path));

    library().entries.clear();
    clickRail(QStringLiteral("favorites"));
    recorder.clear();
    recorder.depths.clear();
    recorder.fileAnswers.push_back(path);
    command(QStringLiteral("Import"))->click();
    ASSERT_GE(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, QStringLiteral("Import Fill Texture Pack"));
    for (std::size_t i = 1; i < recorder.shown.size(); ++i)
        EXPECT_NE(recorder.shown[i].kind, RecordingUserMessages::Kind::Warning);
    ASSERT_EQ(library().entries.size(), 2);
    EXPECT_EQ(library().entries[0].settings, grain);
    // The favourites grid shows them at once.
    EXPECT_EQ(cells().size(), 2u);
    for (int depth : recorder.depths)
        EXPECT_EQ(depth, 1);
    EXPECT_EQ(p().nestedDialogDepth(), 0);
}

TEST_F(FillTexturePageTest, ADamagedPackShowsTheImportersErrorAndChangesNothing)
{
    library().addEntry(fillPageSettings(2, 128), QStringLiteral("Keep me"));
    const QString path = vktest::testTempDir() + QStringLiteral("/broken.vkfill");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04 this is no archive");
    }
    const FillTexturePackImportResult expected = [&] {
        FillTextureLibrary scratch;
        return importFillTexturePackFromFile(scratch, path);
    }();
    ASSERT_FALSE(expected.error.isEmpty());

    messages().fileAnswers.push_back(path);
    command(QStringLiteral("Import"))->click();
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages().shown[1].title, QStringLiteral("Import Fill Texture Pack"));
    EXPECT_EQ(messages().shown[1].text, expected.error);
    ASSERT_EQ(library().entries.size(), 1);
    EXPECT_EQ(library().entries[0].name, QStringLiteral("Keep me"));
    EXPECT_EQ(p().nestedDialogDepth(), 0);
}

TEST_F(FillTexturePageTest, APackImportTellsWhatItSkippedOrThatNothingCame)
{
    // Two packs made where a shipped texture exists; imported after it is gone.
    const int oak = BrushTextures::registerBundledFillTexture(
        fillPagePixmap(16, 16), QStringLiteral("Oak"), QStringLiteral("wood"), 16, 16, false,
        QStringLiteral("oak"));
    FillTextureLibrary mixed;
    mixed.addEntry(fillPageSettings(2, 128), QStringLiteral("Plain"));
    mixed.addEntry(fillPageSettings(oak, 16), QStringLiteral("Oak"));
    FillTextureLibrary onlyOak;
    onlyOak.addEntry(fillPageSettings(oak, 16), QStringLiteral("Oak"));
    const QString mixedPath = vktest::testTempDir() + QStringLiteral("/mixed.vkfill");
    const QString oakPath = vktest::testTempDir() + QStringLiteral("/oak.vkfill");
    ASSERT_TRUE(exportFillTextureLibraryToFile(mixed, mixedPath));
    ASSERT_TRUE(exportFillTextureLibraryToFile(onlyOak, oakPath));
    BrushTextures::resetState();
    // What the importer itself says about the missing texture.
    FillTextureLibrary scratch;
    const FillTexturePackImportResult expected = importFillTexturePackFromFile(scratch, mixedPath);
    ASSERT_EQ(expected.importedCount, 1);
    ASSERT_FALSE(expected.warnings.isEmpty());
    // A pack of which nothing comes in still says why.
    FillTextureLibrary none;
    const FillTexturePackImportResult noneCame = importFillTexturePackFromFile(none, oakPath);
    ASSERT_EQ(noneCame.importedCount, 0);
    ASSERT_FALSE(noneCame.warnings.isEmpty());

    struct Case
    {
        QString path;
        int added;
        QString text;
    } const cases[] = {
        {mixedPath, 1,
         QStringLiteral("Imported 1 preset(s).\n\n") + expected.warnings.join(QLatin1Char('\n'))},
        {oakPath, 0,
         QStringLiteral("No fill texture presets were imported.\n\n") +
             noneCame.warnings.join(QLatin1Char('\n'))},
    };
    for (const Case& c : cases) {
        library().entries.clear();
        messages().clear();
        messages().fileAnswers.push_back(c.path);
        command(QStringLiteral("Import"))->click();
        EXPECT_EQ(library().entries.size(), c.added);
        ASSERT_EQ(messages().shown.size(), 2u) << c.path.toStdString();
        EXPECT_EQ(messages().shown[0].filter,
                  QStringLiteral("Fill texture packs (*.vkfill);;All files (*)"));
        EXPECT_EQ(messages().shown[1].kind, RecordingUserMessages::Kind::Information);
        EXPECT_EQ(messages().shown[1].title, QStringLiteral("Import Fill Texture Pack"));
        EXPECT_EQ(messages().shown[1].text, c.text);
        EXPECT_EQ(p().nestedDialogDepth(), 0);
    }
}

// A pack that brings a texture but no preset on it (none it holds, or none that read) still adds
// the texture: the Custom grid shown shows it at once, and the note names what came. The same pack
// again brings nothing new, and says so.
TEST_F(FillTexturePageTest, APackThatBringsOnlyATextureShowsItInTheCustomGridAtOnce)
{
    const QString path = vktest::testTempDir() + QStringLiteral("/tile_only.vkfill");
    ASSERT_TRUE(vrelZipWritePack(
        path, QJsonObject{{"format", "vk-fill-pack"}, {"version", 1}, {"packKind", "library"}},
        QJsonObject{{"entries", QJsonArray{}}},
        {{"assets/textures/burlap/tile.png", vktest::solidPng(Qt::gray, 16, 16)},
         {"assets/textures/burlap/tile.json", "{\"displayName\":\"Burlap\"}"}}));
    clickRail(QStringLiteral("custom"));
    ASSERT_TRUE(cellIndices().empty());

    messages().fileAnswers.push_back(path);
    command(QStringLiteral("Import"))->click();
    const UserTileTextureEntry* burlap =
        Director::instance().userTileTextureRegistry.entryForId(QStringLiteral("burlap"));
    ASSERT_NE(burlap, nullptr);
    EXPECT_EQ(cellIndices(), (std::vector<int>{burlap->brushIndex}));
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].text, QStringLiteral("Imported 1 texture(s) and no presets."));

    messages().clear();
    messages().fileAnswers.push_back(path);
    command(QStringLiteral("Import"))->click();
    EXPECT_EQ(cellIndices(), (std::vector<int>{burlap->brushIndex}));
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].text, QStringLiteral("No fill texture presets were imported."));
}

TEST_F(FillTexturePageTest, AnImportedImageWhoseListCannotBeSavedIsKeptAndTheUserIsTold)
{
    // A folder where the list of custom textures belongs: writing it must fail.
    ASSERT_TRUE(QDir().mkpath(UserTileTextureRegistry::userTilesConfigPath()));
    messages().fileAnswers.push_back(fillPageImageFile(QStringLiteral("kept.png"), 8, 8));
    FillPageNameResponder responder(p(), {true, QStringLiteral("Kept")});
    command(QStringLiteral("Texture"))->click();
    EXPECT_TRUE(BrushTextures::isUserTile(p().selectedTextureIndex()));
    std::vector<RecordingUserMessages::Kind> kinds;
    for (const auto& shown : messages().shown)
        kinds.push_back(shown.kind);
    EXPECT_EQ(kinds,
              (std::vector<RecordingUserMessages::Kind>{RecordingUserMessages::Kind::FileQuestion,
                                                        RecordingUserMessages::Kind::Warning,
                                                        RecordingUserMessages::Kind::Information}));
    EXPECT_TRUE(messages().shown[1].text.contains(UserTileTextureRegistry::userTilesConfigPath()));
}

TEST_F(FillTexturePageTest, APackWhoseTexturesCannotBeListedWarnsInsteadOfReportingSuccess)
{
    // A pack carrying a custom texture, imported where that texture is no longer listed.
    const int linen = addUserTile(QStringLiteral("Linen"), 16, 16, false);
    FillTextureLibrary carried;
    carried.addEntry(fillPageSettings(linen, 16), QStringLiteral("Linen small"));
    carried.addEntry(fillPageSettings(3, 96), QStringLiteral("Grain"));
    const QString path = vktest::testTempDir() + QStringLiteral("/linen.vkfill");
    ASSERT_TRUE(exportFillTextureLibraryToFile(carried, path));
    ASSERT_TRUE(Director::instance().userTileTextureRegistry.removeTexture(linen));
    ASSERT_TRUE(BrushTextures::userTileIndices().empty());
    // A folder where the list of custom textures belongs: writing it must fail.
    const QString listPath = UserTileTextureRegistry::userTilesConfigPath();
    ASSERT_TRUE(QDir().mkpath(listPath));

    FillPageDepthRecorder recorder(p());
    recorder.fileAnswers.push_back(path);
    command(QStringLiteral("Import"))->click();
    // The texture came back for this run, with both presets.
    EXPECT_EQ(BrushTextures::userTileIndices().size(), 1u);
    EXPECT_EQ(library().entries.size(), 2);
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(recorder.shown[1].title, QStringLiteral("Import Fill Texture Pack"));
    EXPECT_TRUE(recorder.shown[1].text.startsWith(
        QStringLiteral("The list of custom textures could not be saved to %1.")
            .arg(QDir::toNativeSeparators(listPath))))
        << recorder.shown[1].text.toStdString();
    EXPECT_EQ(recorder.depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(p().nestedDialogDepth(), 0);
}

TEST_F(FillTexturePageTest, AFailedExportIsReportedWithTheExportersError)
{
    library().addEntry(fillPageSettings(2, 128), QStringLiteral("One"));
    // A folder stands where the pack should go.
    const QString path = vktest::testTempDir() + QStringLiteral("/taken.vkfill");
    ASSERT_TRUE(QDir().mkpath(path));
    messages().fileAnswers.push_back(path);
    command(QStringLiteral("Export"))->click();
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_FALSE(messages().shown[1].text.isEmpty());
    EXPECT_EQ(p().nestedDialogDepth(), 0);
}

} // namespace
