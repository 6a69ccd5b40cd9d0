// The Mouth window opened the ways a person opens it: "Apply Lip Sync…" in the Figure menu, the
// same entry of the canvas menu of a segment that shows pictures, and Alt+L. Each opens the modal
// window on the selected two-picture mouth, which shows its open and closed tiles.
#include "app/main_window.h"

#include "app/startup.h"

#include "common/synthetic_speech.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/faces/lip_sync_analyzer.h"
#include "model/figure.h"
#include "model/image_group.h"
#include "model/mouth_setup.h"
#include "model/segment.h"
#include "panels/lip_sync_popup.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/mouth_shape_slots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>

namespace {

// Figure 1 at (0, -150) whose one segment runs 300 straight down through (0, 0) and shows a
// group of two pictures, selected.
void buildPictureMouthScene(Director& d)
{
    d.images.clear();
    ImageGroup group;
    group.GroupId = 3;
    for (int i = 0; i < 2; ++i) {
        Image image;
        image.ImageId = 40 + i;
        QPixmap pixels(60, 40);
        pixels.fill(i == 0 ? QColor(200, 40, 40) : QColor(40, 40, 200));
        image.pixmap = pixels;
        d.images.push_back(image);
        group.ImageIds.push_back(image.ImageId);
    }
    d.imageGroups = {group};
    Segment mouth;
    mouth.id = 1;
    mouth.angle = M_PI / 2.0;
    mouth.length = 300.0;
    mouth.buildLocation();
    mouth.imageGroupId = 3;
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.segments.push_back(mouth);
    Frame key;
    key.figures.push_back(figure);
    d.groups.clear();
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.setSceneDirty();
    d.updateViews(false);
}

// What the window showed when it came up.
struct SeenWindow
{
    bool seen = false;
    bool modal = false;
    QString title;
    QStringList pages;
    QString shapeSet;
    QStringList tiles;
};

// Runs `open` and records the modal Mouth window that comes up, then closes it with Cancel.
SeenWindow openAndSee(const std::function<void()>& open, const QString& grabName = QString())
{
    SeenWindow seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<LipSyncPopup*>(QApplication::activeModalWidget());
        if (!popup || seen.seen)
            return;
        seen.seen = true;
        seen.modal = popup->isModal();
        seen.title = popup->windowTitle();
        for (int page = 0; page < 3; ++page)
            if (popup->pageButton(page)->isChecked())
                seen.pages << popup->pageButton(page)->text();
        if (popup->phonemesButton()->isChecked())
            seen.pages << popup->phonemesButton()->text();
        seen.shapeSet = popup->shapeSetCombo()->currentText();
        for (const auto& slot : popup->shapeSlots()->shapeSlots())
            if (slot.nameLabel->isVisible() && slot.thumbLabel->isVisible())
                seen.tiles << slot.nameLabel->text();
        if (!grabName.isEmpty())
            vktest::screenGrab(*popup, grabName);
        popup->cancelButton()->click();
    });
    watcher.start(20);
    open();
    QTest::qWait(50);
    return seen;
}

void expectTwoPictureMouth(const SeenWindow& seen)
{
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, QStringLiteral("Mouth"));
    EXPECT_EQ(seen.pages, (QStringList{"Drawings", "Phonemes"}));
    EXPECT_EQ(seen.shapeSet, QStringLiteral("Open / Closed"));
    EXPECT_EQ(seen.tiles, (QStringList{"Closed", "Open"}));
}

QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

struct LipSyncWindowCommand : ::testing::Test
{
    MainWindow window;
    Director& d = Director::instance();
    LipSyncWindowCommand()
    {
        window.resize(1400, 900);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        registeredCommand("edit_tool")->trigger();
        buildPictureMouthScene(d);
    }
};

TEST_F(LipSyncWindowCommand, TheFigureMenuOpensTheWindowOnTheSelectedMouth)
{
    QMenu* figureMenu = window.topBarWidget()->menuBar()->actions().at(4)->menu();
    ASSERT_NE(figureMenu, nullptr);
    ASSERT_EQ(figureMenu->title(), QStringLiteral("Figure"));
    QAction* entry = menuEntry(figureMenu, QStringLiteral("Apply Lip Sync…"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    expectTwoPictureMouth(
        openAndSee([&] { entry->trigger(); }, QStringLiteral("lip-sync-window-two-pictures.png")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.findChildren<LipSyncPopup*>().isEmpty()) << "each opening starts afresh";
}

TEST_F(LipSyncWindowCommand, TheCanvasMenuOfAPictureSegmentOpensTheWindow)
{
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    bool chosen = false;
    const SeenWindow seen = openAndSee([&] {
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* entry = menuEntry(menu, QStringLiteral("Apply Lip Sync…"));
            menu->close();
            if (entry && entry->isEnabled()) {
                chosen = true;
                answerer.stop();
                entry->trigger();
            }
        });
        answerer.start(10);
        QTest::mouseClick(viewer, Qt::RightButton, {},
                          viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
        QTest::qWait(150);
    });
    EXPECT_TRUE(chosen);
    expectTwoPictureMouth(seen);
}

TEST_F(LipSyncWindowCommand, AltLOpensTheWindow)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    expectTwoPictureMouth(
        openAndSee([&] { QTest::keySequence(&window, QKeySequence(QStringLiteral("Alt+L"))); }));
}

// The program's look for one test, taken off again afterwards so other tests keep the plain one.
class LipSyncProgramLook
{
public:
    LipSyncProgramLook() : m_old(qApp->styleSheet()) { qApp->setStyleSheet(programStyleSheet()); }
    ~LipSyncProgramLook() { qApp->setStyleSheet(m_old); }
    LipSyncProgramLook(const LipSyncProgramLook&) = delete;
    LipSyncProgramLook& operator=(const LipSyncProgramLook&) = delete;

private:
    QString m_old;
};

// Ten pictures on the mouth: the Drawings page shows every Preston Blair tile.
void addPictures(Director& d, int count)
{
    ImageGroup& group = d.imageGroups[0];
    for (int i = int(group.ImageIds.size()); i < count; ++i) {
        Image image;
        image.ImageId = 40 + i;
        QPixmap pixels(60, 40);
        pixels.fill(QColor::fromHsv(i * 36, 200, 200));
        image.pixmap = pixels;
        d.images.push_back(image);
        group.ImageIds.push_back(image.ImageId);
    }
}

// In the program's look, on an 800 px high screen: the window and its Apply row fit, each page
// keeps its controls reachable, and the step buttons beside the tiles show their arrows.
TEST_F(LipSyncWindowCommand, TheWindowFitsAnEightHundredPixelScreenAndItsStepButtonsShowArrows)
{
    LipSyncProgramLook look;
    addPictures(d, 10);
    QAction* entry = registeredCommand("lip_sync");
    ASSERT_NE(entry, nullptr);
    bool checked = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<LipSyncPopup*>(QApplication::activeModalWidget());
        if (!popup || checked)
            return;
        checked = true;
        QTest::qWait(50);
        for (int page : {0, 1, 2}) {
            SCOPED_TRACE(page);
            popup->pageButton(page)->click();
            QApplication::processEvents();
            EXPECT_LE(popup->frameGeometry().height(), 800);
            EXPECT_LE(popup->minimumSizeHint().height(), 760);
            const QRect apply = popup->applyButton()->geometry();
            EXPECT_TRUE(popup->rect().contains(apply)) << "the Apply row is cut off";
            vktest::screenGrab(*popup, QStringLiteral("lip-sync-window-page-%1.png").arg(page));
        }
        popup->pageButton(0)->click();
        popup->phonemesButton()->click();
        QApplication::processEvents();
        // The first tile stepped back from its first drawing is Off, and says so on the tile.
        MouthShapeSlots* tiles = popup->shapeSlots();
        tiles->shapeSlots()[0].prevButton->click();
        ASSERT_EQ(tiles->shapeSlots()[0].index, -1);
        EXPECT_EQ(tiles->shapeSlots()[0].indexLabel->text(), QStringLiteral("Off"));
        const QImage tile = tiles->shapeSlots()[0].thumbLabel->pixmap().toImage();
        int light = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                light += tile.pixelColor(x, y).lightness() > 150 ? 1 : 0;
        EXPECT_EQ(tile.pixelColor(2, 2), QColor(43, 43, 43)) << "the tile shows a drawing";
        EXPECT_GT(light, 20) << "the Off tile is a blank square";
        QTest::qWait(100);
        vktest::screenGrab(*popup, QStringLiteral("lip-sync-window-phonemes.png"));
        // Every tile's arrows are inside the window, or a scroll bar reaches them.
        QScrollArea* pages = popup->findChild<QScrollArea*>(QStringLiteral("MouthPages"));
        ASSERT_NE(pages, nullptr);
        const QPushButton* last = tiles->shapeSlots().back().nextButton;
        const QRect shown = QRect(last->mapTo(pages->viewport(), QPoint()), last->size());
        EXPECT_TRUE(pages->viewport()->rect().contains(shown) ||
                    pages->horizontalScrollBar()->isVisible())
            << "the last tile's arrow is cut off";
        // The step buttons' own look: a light frame round a grey face.
        {
            QPushButton* step = tiles->shapeSlots()[1].nextButton;
            QTest::mouseMove(popup->cancelButton()); // not hovered
            QApplication::processEvents();
            const QImage face = step->grab().toImage();
            EXPECT_EQ(face.pixelColor(face.width() / 2, 0), QColor(0x6a, 0x6a, 0x6a));
            EXPECT_EQ(face.pixelColor(face.width() / 2, 8), QColor(0x45, 0x45, 0x45));
            step->setEnabled(false);
            const QImage off = step->grab().toImage();
            step->setEnabled(true);
            EXPECT_EQ(off.pixelColor(off.width() / 2, 0), QColor(0x44, 0x44, 0x44));
            EXPECT_EQ(off.pixelColor(off.width() / 2, 8), QColor(0x33, 0x33, 0x33));
        }
        for (const auto& slot : popup->shapeSlots()->shapeSlots()) {
            for (QPushButton* button : {slot.prevButton, slot.nextButton}) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect contents =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                EXPECT_GE(contents.width(), button->fontMetrics().horizontalAdvance(button->text()))
                    << "no room for " << button->text().toStdString();
            }
        }
        popup->cancelButton()->click();
    });
    watcher.start(20);
    entry->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(checked);
}

// What the picture group's mouth setup holds: its kind, set, cue map and the roles of the three
// pictures.
struct StoredSetup
{
    bool configured = false;
    int kind = -1;
    int shapeSet = -1;
    std::map<QString, int> cues;
    std::vector<int> roles;
    bool operator==(const StoredSetup&) const = default;
};

void PrintTo(const StoredSetup& s, std::ostream* out)
{
    *out << "configured " << s.configured << " kind " << s.kind << " set " << s.shapeSet << " {";
    for (const auto& [key, frame] : s.cues)
        *out << key.toStdString() << ":" << frame << " ";
    *out << "} roles " << ::testing::PrintToString(s.roles);
}

StoredSetup storedSetup(const Director& d)
{
    const MouthSetup& setup = d.imageGroups.at(0).mouthSetup;
    StoredSetup out{setup.configured, setup.kind, setup.shapeSet, setup.cueFrames, {}};
    for (int i = 0; i < 3; ++i)
        out.roles.push_back(setup.roleAt(i));
    return out;
}

// Three pictures not set up yet: the window opens on the drawings with the Custom picker, as a
// new window starts. The Phonemes button, a tile's step and a role chosen on the Custom picker
// are each stored at once in the picture group's mouth setup; Cancel keeps them (lip sync has no
// separate save step); the saved project carries them and the next opening shows them.
TEST_F(LipSyncWindowCommand, ChoicesInTheWindowAreStoredAndComeBackFromTheSavedProject)
{
    addPictures(d, 3);
    d.updateViews(false);
    QMenu* figureMenu = window.topBarWidget()->menuBar()->actions().at(4)->menu();
    ASSERT_NE(figureMenu, nullptr);
    QAction* entry = menuEntry(figureMenu, QStringLiteral("Apply Lip Sync…"));
    ASSERT_NE(entry, nullptr);

    // The Preston Blair tiles start on their own picture, the later ones on the last: ai 0, e 1,
    // and o and every later shape on 2.
    std::map<QString, int> startCues;
    const QStringList keys{"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "other", "rest"};
    for (int i = 0; i < keys.size(); ++i)
        startCues[keys[i]] = std::min(i, 2);
    std::map<QString, int> steppedCues = startCues;
    steppedCues[QStringLiteral("o")] = 1;

    bool seen = false;
    bool openedOnCustom = false;
    std::vector<StoredSetup> stored;
    QString oText;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<LipSyncPopup*>(QApplication::activeModalWidget());
        if (!popup || seen)
            return;
        seen = true;
        openedOnCustom = popup->pageButton(0)->isChecked() && popup->customButton()->isChecked() &&
                         !popup->customArea()->isHidden() && popup->phonemesBox()->isHidden();
        stored.push_back(storedSetup(d));
        QTest::mouseClick(popup->phonemesButton(), Qt::LeftButton);
        stored.push_back(storedSetup(d));
        for (const auto& slot : popup->shapeSlots()->shapeSlots()) {
            if (slot.key != QStringLiteral("o"))
                continue;
            QTest::mouseClick(slot.prevButton, Qt::LeftButton);
            oText = slot.indexLabel->text();
        }
        stored.push_back(storedSetup(d));
        QTest::mouseClick(popup->customButton(), Qt::LeftButton);
        stored.push_back(storedSetup(d));
        // The second picture's role: two steps down from Unused, past Rest, is Smile.
        if (popup->roleCombos().size() == 3) {
            QComboBox* role = popup->roleCombos()[1];
            role->setFocus();
            QTest::keyClick(role, Qt::Key_Down);
            QTest::keyClick(role, Qt::Key_Down);
        }
        stored.push_back(storedSetup(d));
        QTest::mouseClick(popup->phonemesButton(), Qt::LeftButton);
        stored.push_back(storedSetup(d));
        QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    });
    watcher.start(20);
    entry->trigger();
    QTest::qWait(50);
    watcher.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(openedOnCustom);
    EXPECT_EQ(oText, QStringLiteral("2 / 3"));

    using namespace MouthSetupKind;
    const StoredSetup phonemes{true, Cues, 0, startCues, {0, 0, 0}};
    const StoredSetup stepped{true, Cues, 0, steppedCues, {0, 0, 0}};
    // The Custom picker keeps the cue map and stores one role per picture.
    const StoredSetup custom{true, Roles, 0, steppedCues, {0, 0, 0}};
    const StoredSetup smile{true, Roles, 0, steppedCues, {0, MouthRole::Smile, 0}};
    // Back on Phonemes with the Preston Blair set the roles stay.
    const StoredSetup back{true, Cues, 0, steppedCues, {0, MouthRole::Smile, 0}};
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[0].configured, false) << "opening stores nothing";
    EXPECT_EQ(stored[1], phonemes);
    EXPECT_EQ(stored[2], stepped);
    EXPECT_EQ(stored[3], custom);
    EXPECT_EQ(stored[4], smile);
    EXPECT_EQ(stored[5], back);
    EXPECT_EQ(storedSetup(d), back) << "Cancel keeps what was chosen";
    EXPECT_TRUE(d.sceneModified);

    // Saved, and the file opened again.
    const QString path = vktest::testTempDir() + QStringLiteral("/mouth-setup.vkproj");
    QFile::remove(path);
    vktest::userMessages().fileAnswers = {path};
    registeredCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), path);
    // Saved once more under another name, so that Open reads the first file afresh.
    const QString other = vktest::testTempDir() + QStringLiteral("/mouth-setup-copy.vkproj");
    QFile::remove(other);
    vktest::userMessages().fileAnswers = {other};
    registeredCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), other);
    d.imageGroups[0].mouthSetup = MouthSetup();
    vktest::userMessages().fileAnswers = {path};
    registeredCommand("open")->trigger();
    ASSERT_EQ(d.getFilePath(), path);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(storedSetup(d), back);

    // The next opening shows the stored choice: Phonemes, the O tile on the second picture, and
    // Smile on the second picture's role.
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.updateViews(false);
    bool reopened = false;
    bool onPhonemes = false;
    QList<int> tiles;
    QString secondRole;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<LipSyncPopup*>(QApplication::activeModalWidget());
        if (!popup || reopened)
            return;
        reopened = true;
        onPhonemes = popup->pageButton(0)->isChecked() && popup->phonemesButton()->isChecked();
        for (const auto& slot : popup->shapeSlots()->shapeSlots())
            tiles << slot.index;
        if (popup->roleCombos().size() == 3)
            secondRole = popup->roleCombos()[1]->currentText();
        popup->cancelButton()->click();
    });
    watcher.start(20);
    entry->trigger();
    QTest::qWait(50);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(onPhonemes);
    EXPECT_EQ(tiles, (QList<int>{0, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(secondRole, QStringLiteral("Smile"));
}

// The Figure menu offers Create Mouth and Create Eyes beside "Apply Lip Sync…", on while a plain
// segment is selected and off for a picture segment or no selection; chosen, each opens its
// dialog.
TEST_F(LipSyncWindowCommand, TheFigureMenuCreatesAMouthOrEyesOnTheSelectedSegment)
{
    QMenu* figureMenu = window.topBarWidget()->menuBar()->actions().at(4)->menu();
    ASSERT_EQ(figureMenu->title(), QStringLiteral("Figure"));
    // The menu sets its entries as it opens; a loaded machine can take seconds to show it and to
    // take it down again.
    const auto offered = [&](const QString& text) {
        figureMenu->popup(window.mapToGlobal(QPoint(200, 40)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(figureMenu, 60000));
        QAction* entry = menuEntry(figureMenu, text);
        const bool enabled = entry && entry->isEnabled();
        figureMenu->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !figureMenu->isVisible(); }, 60000));
        return enabled;
    };
    const QStringList texts{QStringLiteral("Create Mouth"), QStringLiteral("Create Eyes")};
    const QStringList after = [&] {
        QStringList order;
        for (QAction* action : figureMenu->actions())
            order << action->text();
        return order;
    }();
    const qsizetype lipSync = after.indexOf(QStringLiteral("Apply Lip Sync…"));
    ASSERT_GE(lipSync, 0);
    EXPECT_EQ(after.mid(lipSync + 1, 2), texts);

    // The selected segment shows pictures: nothing to replace.
    for (const QString& text : texts)
        EXPECT_FALSE(offered(text)) << text.toStdString();
    d.layers[0].frames[0].figures[0].segments[0].imageGroupId = -1;
    for (const QString& text : texts)
        EXPECT_TRUE(offered(text)) << text.toStdString();
    d.selectedSegment = -1;
    for (const QString& text : texts)
        EXPECT_FALSE(offered(text)) << text.toStdString();

    d.selectedSegment = 1;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString opened;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!opened.isEmpty())
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                const QString name = QString::fromLatin1(top->metaObject()->className());
                if (top->isVisible() && name.startsWith(QStringLiteral("Create"))) {
                    opened = name;
                    top->close();
                }
            }
        });
        watcher.start(20);
        // The entry is chosen once the menu is up (its entries are set as it opens); the dialog
        // it opens runs its own loop, so the pick waits in a timer of its own.
        QTimer picker;
        QObject::connect(&picker, &QTimer::timeout, [&] {
            if (!figureMenu->isVisible() || !figureMenu->windowHandle() ||
                !figureMenu->windowHandle()->isExposed())
                return;
            picker.stop();
            if (QAction* entry = menuEntry(figureMenu, text))
                entry->trigger();
            figureMenu->close();
        });
        figureMenu->popup(window.mapToGlobal(QPoint(200, 40)));
        picker.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 60000));
        picker.stop();
        EXPECT_EQ(opened, text == texts[0] ? QStringLiteral("CreateMouthDialog")
                                           : QStringLiteral("CreateEyesDialog"));
    }
}

// The picture the mouth segment shows at each frame: what the keys at or before it set, a key's
// own segment or a switch of its picture.
std::vector<int> picturesShown(const Layer& layer, int frames)
{
    std::vector<int> shown(std::size_t(frames), -1);
    int picture = -1;
    int f = 0;
    for (const auto& [at, frame] : layer.frames) {
        for (; f < std::min(at, frames); ++f)
            shown[std::size_t(f)] = picture;
        if (const Figure* figure = frame.findFigure(1)) {
            const int segment = figure->getSegmentPosition(1);
            if (segment >= 0 && !frame.clipOnlyChange)
                picture = figure->segments[std::size_t(segment)].imageIndex;
        }
        for (const ClipChange& change : frame.clipChanges)
            if (change.figureId == 1 && change.segmentId == 1 && change.imageIndex != -2)
                picture = change.imageIndex;
    }
    for (; f < frames; ++f)
        shown[std::size_t(f)] = picture;
    return shown;
}

TEST_F(LipSyncWindowCommand, WithNoToolInstalledApplyReadsTheMouthFromTheSoundItself)
{
    struct RestoreFolder
    {
        ~RestoreFolder() { setLipSyncAnalyzerFolder(QString()); }
    } restore;
    setLipSyncAnalyzerFolder(QStringLiteral(VK_LIPSYNC_ANALYZER_DIR));
    ASSERT_FALSE(d.rhubarbExecutablePath().isEmpty());
    // "a - ba": 0.3 s of silence, an open vowel, an 80 ms closure, the vowel, 0.3 s of silence.
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("voice.wav"));
    ASSERT_TRUE(vktest::writeSpeechWav(
        wav, vktest::synthesizeSpeech({vktest::pause(0.3), vktest::vowel(0.4, 700, 1200, 2500),
                                       vktest::pause(0.08), vktest::vowel(0.4, 700, 1200, 2500),
                                       vktest::pause(0.3)})));
    d.fps = 24;
    SoundKeyframe sound;
    sound.path = wav;
    d.addLoadedSound(wav, Director::loadSound(wav));
    d.soundClips.insert(0, sound);
    d.layers[0].frames[40] = d.layers[0].frames[0]; // the mouth is keyed up to there

    bool applied = false;
    QString status;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<LipSyncPopup*>(QApplication::activeModalWidget());
        if (!popup || applied || !popup->applyButton()->isEnabled())
            return;
        applied = true;
        status = popup->statusLabel()->text();
        // The buzz of one formant pattern is a vowel of no language: the phonetic recognizer
        // reads it, the English one hears no word in it.
        popup->recognizerCombo()->setCurrentIndex(1);
        popup->applyButton()->click();
    });
    watcher.start(20);
    QMenu* figureMenu = window.topBarWidget()->menuBar()->actions().at(4)->menu();
    ASSERT_NE(figureMenu, nullptr);
    QAction* entry = menuEntry(figureMenu, QStringLiteral("Apply Lip Sync…"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QTest::qWait(50);
    watcher.stop();
    ASSERT_TRUE(applied) << "Apply was never enabled: " << status.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // 1.48 s at 24 frames a second. The closed picture (0) shows before the speech and in the
    // closure (0.70-0.78 s, frames 16-18), the open one (1) inside both vowels.
    const std::vector<int> shown = picturesShown(d.layers[0], 36);
    EXPECT_EQ(shown[2], 0);
    for (int f : {10, 12, 14, 22, 24, 26})
        EXPECT_EQ(shown[std::size_t(f)], 1) << "frame " << f;
    bool closed = false;
    for (int f = 16; f <= 19; ++f)
        closed = closed || shown[std::size_t(f)] == 0;
    EXPECT_TRUE(closed) << ::testing::PrintToString(shown);
}

} // namespace
