/*
 * Drives the start dialog and its scene cards through their whole course: recent paths in the
 * Director become cards, a card or button sets the chosen path or scene size, and result() tells
 * how the dialog ended (1 for a new project, 2 for an opened one, 0 while nothing is chosen). The
 * cards are built in the constructor, so each test fills recentFiles and the stored settings
 * first. Covers and reels come from a StartupPreviewSource, which most tests replace with lambdas.
 * Hover and reel timing runs on a manual clock, while reels are read on a real thread and need the
 * event loop to arrive.
 */
#include "panels/startup_dialog.h"

#include "common/shared_range_container.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "platform/parallel_tasks.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

// Opens the settings the dialog reads and writes. QSettings objects on the same store in one
// process see each other's changes at once, so a test can check a value right after the dialog
// sets it. QSettings cannot be copied; returning it by value works because the object is built
// directly in the caller.
QSettings startupTestStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                     QStringLiteral("Vellumkin"));
}

// Makes an (empty) file and gives its path.
QString touchedFile(const QString& name)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a QString does not allow. The file is closed, with no bytes in it, when the function ends.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

QImage filledImage(QColor color)
{
    QImage image(32, 18, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A source with a null cover and an empty reel for any path, so the cards show their placeholder
// and no project file is read for pictures.
StartupPreviewSource noPreviews()
{
    return {[](const QString&) { return QImage(); },
            [](const QString&, int) { return std::vector<QImage>(); }};
}

} // namespace

// Nine paths with the second one missing leave eight cards. A card keeps the index of its path in
// recentFiles, while its place in the grid follows the cards that are left, so the two differ
// after a gap.
TEST(StartupDialog, RecentScenesBecomeCardsAndMissingFilesCloseUp)
{
    std::vector<QString> recent;
    for (int i = 0; i < 9; ++i)
        recent.push_back(i == 1 ? vktest::testTempDir() + QStringLiteral("/gone.vkproj")
                                : touchedFile(QStringLiteral("scene%1.vkproj").arg(i)));
    Director::instance().recentFiles = recent;

    StartupPopup popup(nullptr, noPreviews());

    ASSERT_EQ(popup.cards().size(), 8u);
    // The third path's card carries index 2 and sits second.
    EXPECT_EQ(popup.cards()[1]->index(), 2);
    EXPECT_EQ(popup.cards()[1]->filePath(), recent[2]);
    EXPECT_EQ(popup.cards()[1]->toolTip(), recent[2]);
    EXPECT_EQ(popup.recentScenesBox()->findChild<QLabel*>(QStringLiteral("NoRecentScenes")),
              nullptr);
    auto* grid = qobject_cast<QGridLayout*>(popup.recentScenesBox()->layout());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Cards fill the grid row by row, three to a row: the card at position 4 stands in row 4 / 3 =
    // 1 and column 4 % 3 = 1. The missing path leaves no hole.
    grid->getItemPosition(grid->indexOf(popup.cards()[4]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

TEST(StartupDialog, WithoutRecentScenesTheBoxSaysSo)
{
    // A path gone, and one where a folder stands now.
    const QString folder = vktest::testTempDir() + QStringLiteral("/now a folder.vkproj");
    ASSERT_TRUE(QDir().mkpath(folder));
    Director::instance().recentFiles = {vktest::testTempDir() + QStringLiteral("/gone.vkproj"),
                                        folder};
    StartupPopup popup(nullptr, noPreviews());
    EXPECT_TRUE(popup.cards().empty());
    auto* none = popup.recentScenesBox()->findChild<QLabel*>(QStringLiteral("NoRecentScenes"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No recent scenes"));
}

TEST(StartupDialog, ACardIsNamedBeforeTheFirstDot)
{
    // Several dots tell the two ways of cutting a suffix apart: a cut at the last dot would give
    // "walk.cycle.v2".
    Director::instance().recentFiles = {touchedFile(QStringLiteral("walk.cycle.v2.vkproj"))};
    StartupPopup popup(nullptr, noPreviews());
    ASSERT_EQ(popup.cards().size(), 1u);
    EXPECT_EQ(popup.cards()[0]->text(), QStringLiteral("walk"));
    EXPECT_EQ(popup.cards()[0]->accessibleDescription(), QStringLiteral("Open recent scene walk."));
}

TEST(StartupDialog, StoredPresetIsPreselected)
{
    struct Case
    {
        int width;
        int height;
        int row;
    };
    // The first two sizes match a preset exactly, width and height in that order. 800 x 600
    // matches none and falls back to row 0; the count below shows that no entry is added for it.
    for (const Case c : {Case{1080, 1920, 1}, Case{1440, 1080, 3}, Case{800, 600, 0}}) {
        SCOPED_TRACE(c.row);
        {
            // The inner block ends the store before the dialog is built, because the dialog picks
            // its row from the stored size when it is constructed.
            QSettings store = startupTestStore();
            store.setValue(QStringLiteral("startup/sceneWidth"), c.width);
            store.setValue(QStringLiteral("startup/sceneHeight"), c.height);
        }
        NewScenePresetDialog dialog;
        EXPECT_EQ(dialog.presetCombo()->currentIndex(), c.row);
        EXPECT_EQ(dialog.presetCombo()->count(), 4);
    }
}

TEST(StartupDialog, NewProjectTakesAndStoresThePreset)
{
    Director::instance().recentFiles.clear();
    StartupPopup popup(nullptr, noPreviews());
    popup.presetCombo()->setCurrentIndex(2);
    popup.newButtonPressed();
    // The handler both closes the dialog with 1 and writes the size to the settings, from where a
    // later dialog preselects it.
    EXPECT_EQ(popup.result(), 1);
    EXPECT_EQ(popup.chosenSceneSize, QSize(1080, 1080));
    QSettings store = startupTestStore();
    EXPECT_EQ(store.value(QStringLiteral("startup/sceneWidth")).toInt(), 1080);
    EXPECT_EQ(store.value(QStringLiteral("startup/sceneHeight")).toInt(), 1080);

    // A preset below 100 pixels gives the default size.
    popup.presetCombo()->addItem(QStringLiteral("tiny"), QSize(50, 400));
    // The four presets take rows 0 to 3, so the added one is row 4. One short side is enough to
    // refuse it: 50 is below 100 although 400 is not.
    popup.presetCombo()->setCurrentIndex(4);
    EXPECT_EQ(validatedScenePresetSize(popup.presetCombo()), QSize(1920, 1080));
}

// "New Project" pressed as a person presses it: the chosen preset is the scene size, and a
// preset under 100 pixels a side gives the default size.
TEST(StartupDialog, PressingNewProjectTakesThePresetOrTheDefaultForOneTooSmall)
{
    Director::instance().recentFiles.clear();
    // Finds the button by its text, as the dialog gives no accessor for it here. A failed ASSERT
    // leaves just this lambda, not the test, so the checks after the call still run.
    const auto press = [](StartupPopup& popup) {
        QPushButton* button = nullptr;
        for (QPushButton* b : popup.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("New Project"))
                button = b;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    {
        StartupPopup popup(nullptr, noPreviews());
        popup.presetCombo()->setCurrentIndex(2);
        press(popup);
        EXPECT_EQ(popup.result(), 1);
        EXPECT_EQ(popup.chosenSceneSize, QSize(1080, 1080));
    }
    {
        StartupPopup popup(nullptr, noPreviews());
        popup.presetCombo()->addItem(QStringLiteral("tiny"), QSize(50, 400));
        popup.presetCombo()->setCurrentIndex(popup.presetCombo()->count() - 1);
        press(popup);
        EXPECT_EQ(popup.result(), 1);
        EXPECT_EQ(popup.chosenSceneSize, QSize(1920, 1080));
    }
}

// A click on the card of a real project opens that project: the third card, the third path.
TEST(StartupDialog, ClickingTheCardOfAProjectOpensIt)
{
    Director& d = Director::instance();
    // The smallest scene to save: one layer with one frame, with the active layer and current
    // frame pointing at them.
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;
    const QString project = vktest::testTempDir() + QStringLiteral("/third.vkproj");
    d.saveSceneAsync(project, true, true);
    // The save runs in the background. The popup leaves out paths that do not exist, so the
    // project has to be on disk before the popup is built, or its card would be missing.
    ASSERT_TRUE(d.waitForUserSaveToComplete());
    d.recentFiles = {touchedFile(QStringLiteral("first.vkproj")),
                     touchedFile(QStringLiteral("second.vkproj")), project};
    StartupPopup popup(nullptr, noPreviews());
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ASSERT_EQ(popup.cards().size(), 3u);
    // The file exists, so it has a card, but it is empty. The click must leave the dialog open,
    // since the next click goes to another card of the same dialog.
    QTest::mouseClick(popup.cards()[0], Qt::LeftButton);
    EXPECT_EQ(popup.result(), 0); // no project there
    QTest::mouseClick(popup.cards()[2], Qt::LeftButton);
    EXPECT_EQ(popup.chosenFilePath, project);
    EXPECT_EQ(popup.result(), 2);
}

TEST(StartupDialog, TheTimelineToggleWritesAtOnceAndTheSetterStaysQuiet)
{
    Director::instance().recentFiles.clear();
    StartupPopup popup(nullptr, noPreviews());
    EXPECT_FALSE(popup.advancedTimelineMode()); // missing key: Simple
    // The spy is attached after construction, so the count below starts with the toggle and not
    // with anything the constructor sets.
    QSignalSpy changed(&popup, &StartupPopup::timelineModeChanged);

    popup.timelineToggle()->setCurrentIndex(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(startupTestStore().value(QStringLiteral("timeline/advancedmode")).toBool());

    // The setter changes the toggle and the stored value as a click would, but the count stays at
    // 1: code that sets the mode does not get its own change back as a signal.
    popup.setAdvancedTimelineMode(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(popup.advancedTimelineMode());
    EXPECT_FALSE(startupTestStore().value(QStringLiteral("timeline/advancedmode")).toBool());
}

TEST(StartupDialog, ClickingACardOfAnInvalidProjectDoesNothing)
{
    Director::instance().recentFiles = {touchedFile(QStringLiteral("broken.vkproj"))};
    StartupPopup popup(nullptr, noPreviews());
    ASSERT_EQ(popup.cards().size(), 1u);
    popup.onRecentSceneClicked(0);
    // One path is known, so index 5 is past the end. It has to be ignored like the empty file at
    // index 0, without reading beyond recentFiles.
    popup.onRecentSceneClicked(5);
    EXPECT_TRUE(popup.chosenFilePath.isEmpty());
    EXPECT_EQ(popup.result(), 0);
}

// "Open Project" as a person presses it: the file is asked for; a cancelled question keeps the
// dialog open, a file that is no project is refused with a message and a project ends the dialog.
TEST(StartupDialog, OpenProjectAsksForTheFileAndRefusesWhatIsNoProject)
{
    Director& d = Director::instance();
    d.recentFiles.clear();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;
    const QString project = vktest::testTempDir() + QStringLiteral("/opened.vkproj");
    d.saveSceneAsync(project, true, true);
    ASSERT_TRUE(d.waitForUserSaveToComplete());
    const QString notProject = touchedFile(QStringLiteral("empty.vkproj"));

    RecordingUserMessages& messages = vktest::userMessages();
    // Cleared before each step, so that shown[0] and texts().back() speak of that step alone. With
    // no file answer queued, the question counts as cancelled.
    messages.clear();
    StartupPopup popup(nullptr, noPreviews());
    QPushButton* open = nullptr;
    for (QPushButton* b : popup.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Open Project"))
            open = b;
    ASSERT_NE(open, nullptr);

    QTest::mousePress(open, Qt::LeftButton);
    QTest::mouseRelease(open, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Open Project"));
    EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Project Files (*.vkproj)"));
    EXPECT_EQ(popup.result(), 0);

    // A chosen file that does not exist is named as such, and the folder is not remembered.
    messages.clear();
    // This step and the next fix the order of the checks: a missing file is refused before the
    // folder is stored, while an existing file that is no project is refused after it. The folder
    // is therefore remembered in the second case even though nothing is opened.
    const QString folderBefore = d.lastSaveFolder;
    messages.fileAnswers = {vktest::testTempDir() + QStringLiteral("/gone/missing.vkproj")};
    QTest::mousePress(open, Qt::LeftButton);
    QTest::mouseRelease(open, Qt::LeftButton);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Please choose a project file."));
    EXPECT_EQ(d.lastSaveFolder, folderBefore);
    EXPECT_EQ(popup.result(), 0);

    messages.clear();
    messages.fileAnswers = {notProject};
    QTest::mousePress(open, Qt::LeftButton);
    QTest::mouseRelease(open, Qt::LeftButton);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Please choose a valid project file."));
    EXPECT_EQ(d.lastSaveFolder, QFileInfo(notProject).absolutePath());
    EXPECT_TRUE(popup.chosenFilePath.isEmpty());
    EXPECT_EQ(popup.result(), 0);

    messages.clear();
    messages.fileAnswers = {project};
    QTest::mousePress(open, Qt::LeftButton);
    QTest::mouseRelease(open, Qt::LeftButton);
    EXPECT_EQ(popup.chosenFilePath, project);
    EXPECT_EQ(popup.result(), 2);
    EXPECT_EQ(messages.unanswered, 0);
}

TEST(StartupCard, TheCardImageCoversAndRoundsItsCorners)
{
    StartupLabel card(QStringLiteral("scene"), nullptr, 0);
    // A null pixmap stands for a scene without a cover and gives the plain grey card. (70, 38) is
    // the middle of 140 x 76.
    const QImage placeholder = card.composeCardIcon(QPixmap()).toImage();
    ASSERT_EQ(placeholder.size(), QSize(140, 76));
    EXPECT_EQ(QColor(placeholder.pixel(70, 38)), QColor(90, 90, 90));
    EXPECT_EQ(qAlpha(placeholder.pixel(0, 0)), 0); // outside the rounded corner

    // A wide red picture with a blue middle: scaled to the card's height, cut evenly.
    QImage wide(280, 38, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 38; ++y)
        for (int x = 120; x < 160; ++x)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    // Covering takes the larger of 140 / 280 and 76 / 38, so the picture doubles to 560 x 76 and
    // loses 210 pixels on each side. The blue columns 120 to 159 land on 240 to 319, then on 30 to
    // 109 of the card. So x = 70 is blue and x = 20 is red.
    const QImage composed = card.composeCardIcon(QPixmap::fromImage(wide)).toImage();
    EXPECT_EQ(QColor(composed.pixel(70, 38)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(composed.pixel(20, 38)), QColor(255, 0, 0));
}

// A reel is delivered with the token of the visit that asked for it. With an old token the frames
// are stored but the timer stays off; with the current hoverToken they also start to play.
TEST(StartupCard, ALoadedReelIsKeptWhenTheMouseLeftAndPlayedOtherwise)
{
    StartupLabel card(QStringLiteral("scene"), nullptr, 0);
    card.setFilePath(QStringLiteral("/x/scene.vkproj"));
    const std::vector<QPixmap> frames = {QPixmap::fromImage(filledImage(Qt::red)),
                                         QPixmap::fromImage(filledImage(Qt::green)),
                                         QPixmap::fromImage(filledImage(Qt::blue))};
    // The load began at token 0 and the mouse has left since.
    card.stopHoverPreview();
    card.showPreviewFrames(0, frames);
    EXPECT_TRUE(card.framesLoaded);
    EXPECT_EQ(card.previewFrames.size(), 3u);
    EXPECT_FALSE(card.frameTimer()->isActive());

    // A reel for the current visit plays, one frame per 100 ms, looping.
    card.showPreviewFrames(card.hoverToken, frames);
    EXPECT_TRUE(card.frameTimer()->isActive());
    vktest::clock().advance(100);
    EXPECT_EQ(card.previewIndex, 1);
    // Two more steps from index 1 go to 2, the last of the three frames, and then wrap to 0.
    vktest::clock().advance(200);
    EXPECT_EQ(card.previewIndex, 0);
    card.stopHoverPreview();
    EXPECT_FALSE(card.frameTimer()->isActive());
    EXPECT_EQ(card.previewIndex, 0);

    // A new path forgets the reel.
    card.setFilePath(QStringLiteral("/x/other.vkproj"));
    EXPECT_FALSE(card.framesLoaded);
    EXPECT_TRUE(card.previewFrames.empty());
}

// The reel as the mouse meets it: crossing a card starts no read; resting on it for 220 ms reads
// the reel once and plays it; leaving shows the cover again, and the next visit plays the reel at
// once without reading it again.
TEST(StartupCard, TheMouseRestingOnACardPlaysItsReelReadOnce)
{
    Director::instance().recentFiles = {touchedFile(QStringLiteral("hover.vkproj"))};
    // Atomic because the reel is read on another thread than the one that checks the count.
    std::atomic<int> reads{0};
    StartupPreviewSource source{[](const QString&) { return QImage(); },
                                [&reads](const QString&, int) {
                                    ++reads;
                                    return std::vector<QImage>{filledImage(Qt::red),
                                                               filledImage(Qt::green),
                                                               filledImage(Qt::blue)};
                                }};
    StartupPopup popup(nullptr, source);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ASSERT_EQ(popup.cards().size(), 1u);
    StartupLabel* card = popup.cards()[0];
    // The mouse moves are sent to the popup, so the card's middle is mapped to popup coordinates.
    // The assertion below makes sure that the other point really lies outside the card.
    const QPoint onCard = card->mapTo(&popup, card->rect().center());
    const QPoint offCard(4, 4);
    ASSERT_FALSE(card->geometry().contains(card->parentWidget()->mapFrom(&popup, offCard)));
    const auto iconCentre = [card] {
        const QImage icon = card->icon().pixmap(QSize(140, 76)).toImage();
        return icon.pixelColor(icon.width() / 2, icon.height() / 2);
    };
    const QColor cover(90, 90, 90); // no cover image: the placeholder

    QTest::mouseMove(&popup, offCard);
    QTest::mouseMove(&popup, onCard);
    ASSERT_TRUE(card->underMouse());
    // One millisecond short of the wait. The 500 ms after the mouse has left would fire a timer
    // that was still running, so zero reads shows that leaving stopped it.
    vktest::clock().advance(219);
    QTest::mouseMove(&popup, offCard);
    EXPECT_FALSE(card->underMouse());
    vktest::clock().advance(500);
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 0) << "crossed in less than 220 ms";

    QTest::mouseMove(&popup, onCard);
    vktest::clock().advance(220);
    // The wait is in real time, for the reader thread and the delivery through the event loop. The
    // manual clock stands still meanwhile, so the reel is still on its first frame, red, when it
    // is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->framesLoaded; }, 5000));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(iconCentre(), QColor(Qt::red));
    vktest::clock().advance(100);
    EXPECT_EQ(card->previewIndex, 1);
    EXPECT_EQ(iconCentre(), QColor(Qt::green));

    QTest::mouseMove(&popup, offCard);
    EXPECT_FALSE(card->frameTimer()->isActive());
    EXPECT_EQ(iconCentre(), cover);

    QTest::mouseMove(&popup, onCard);
    EXPECT_TRUE(card->frameTimer()->isActive()) << "a loaded reel plays without the wait";
    // The stop on leaving put the reel back to its first frame, so 100 ms leads to index 1 again
    // and not on from where the last visit ended.
    vktest::clock().advance(100);
    EXPECT_EQ(card->previewIndex, 1);
    EXPECT_EQ(iconCentre(), QColor(Qt::green));
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 1);
    // The pointer leaves the card before the dialog goes, as it would.
    QTest::mouseMove(&popup, offCard);
}

// The program's own source: a project saved as a person saves it shows its current frame as the
// card's cover, and its preview reel under the mouse.
TEST(StartupCard, ASavedProjectShowsItsCoverAndReel)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int f = 0; f < 3; ++f) {
        d.layers[0].frames[f] = Frame();
        QPixmap thumbnail(128, 72);
        thumbnail.fill(colours[f]);
        // Each frame gets its own colour, so the test can tell which frame became the cover and
        // whether the reel keeps the order of the frames.
        d.thumbnails[f] = thumbnail;
    }
    d.activeLayer = 0;
    d.currentFrame = 0;
    const QString path = vktest::testTempDir() + QStringLiteral("/walk.vkproj");
    d.saveSceneAsync(path, true, true);
    ASSERT_TRUE(d.waitForUserSaveToComplete());
    d.recentFiles = {path};

    // No source is given, so the popup uses its default one, which reads the cover and reel from
    // the saved file.
    StartupPopup popup(nullptr);
    ASSERT_EQ(popup.cards().size(), 1u);
    StartupLabel* card = popup.cards()[0];
    const QImage icon = card->icon().pixmap(QSize(140, 76)).toImage();
    EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(Qt::red));

    // Starts the read directly, without the mouse and its 220 ms wait.
    card->loadPreview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->framesLoaded; }, 5000));
    ASSERT_EQ(card->previewFrames.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        const QImage frame = card->previewFrames[std::size_t(f)].toImage();
        EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), colours[f]) << f;
    }
}

TEST(StartupCard, TheReelIsReadOffTheGuiThreadAndDeliveredToTheCard)
{
    Director::instance().recentFiles = {touchedFile(QStringLiteral("reel.vkproj"))};
    std::atomic<bool> offGuiThread{false};
    std::atomic<int> limit{0};
    const auto gui = std::this_thread::get_id();
    StartupPreviewSource source{
        [](const QString&) { return filledImage(Qt::yellow); },
        [&](const QString&, int max) {
            // The reader compares its own thread with the one recorded above. The test looks at
            // the result after framesLoaded is set, when the reader has already run.
            offGuiThread = std::this_thread::get_id() != gui;
            limit = max;
            return std::vector<QImage>{filledImage(Qt::red), filledImage(Qt::green)};
        }};
    StartupPopup popup(nullptr, source);
    ASSERT_EQ(popup.cards().size(), 1u);
    StartupLabel* card = popup.cards()[0];
    card->loadPreview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->framesLoaded; }, 5000));
    EXPECT_TRUE(offGuiThread);
    // The card asks for at most 10 frames; a source may return fewer, as here with two.
    EXPECT_EQ(limit, 10);
    EXPECT_EQ(card->previewFrames.size(), 2u);
}

// A reel whose reading fails (out of memory) or that gets no thread leaves the card with its
// cover and the program going on.
TEST(StartupCard, AReelThatCannotBeReadLeavesTheCardItsCover)
{
    Director::instance().recentFiles = {touchedFile(QStringLiteral("failing.vkproj"))};
    StartupPreviewSource source{
        [](const QString&) { return filledImage(Qt::yellow); },
        [](const QString&, int) -> std::vector<QImage> { throw std::bad_alloc(); }};
    {
        StartupPopup popup(nullptr, source);
        ASSERT_EQ(popup.cards().size(), 1u);
        StartupLabel* card = popup.cards()[0];
        card->loadPreview();
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->framesLoaded; }, 5000));
        EXPECT_TRUE(card->previewFrames.empty());
    }
    {
        // Stands in for a system that has no thread to give, with the same exception type
        // std::thread throws. Declared before the popup, it is in force for the load. No reader
        // runs, so framesLoaded stays false, unlike after a failed read.
        const ScopedParallelThreadStarter refused([](std::function<void()>) -> std::thread {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        StartupPopup popup(nullptr, source);
        ASSERT_EQ(popup.cards().size(), 1u);
        StartupLabel* card = popup.cards()[0];
        card->loadPreview();
        QCoreApplication::processEvents();
        EXPECT_FALSE(card->framesLoaded);
    }
}

// The dialog closed while a reel is read: its thread is done before the dialog is gone, and the
// reel it posts back is dropped without touching the deleted card.
TEST(StartupCard, ClosingTheDialogDuringALoadWaitsForTheReaderAndDropsTheReel)
{
    Director::instance().recentFiles = {touchedFile(QStringLiteral("slow.vkproj"))};
    std::atomic<bool> readerDone{false};
    StartupPreviewSource source{[](const QString&) { return QImage(); },
                                [&](const QString&, int) {
                                    // The delay keeps the reader busy while the popup is deleted.
                                    // Without it the read could be over before the delete, and the
                                    // test would not show that the destructor waits.
                                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                                    readerDone = true;
                                    return std::vector<QImage>{filledImage(Qt::red)};
                                }};
    // On the heap, so that the test decides the moment of destruction and can look at readerDone
    // directly after it.
    auto* popup = new StartupPopup(nullptr, source);
    ASSERT_EQ(popup->cards().size(), 1u);
    popup->cards()[0]->loadPreview();
    delete popup;
    EXPECT_TRUE(readerDone);
    // Runs what the reader has posted. A delivery still aimed at the deleted card would touch
    // freed memory here.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// A project may store its cover and its whole reel as one large picture: the card decodes it
// once for the reel and keeps cover and reel only at the size it shows them, covering the card.
TEST(StartupCard, AStoredCoverAndReelAreKeptAtTheCardSizeAndDecodedOnce)
{
    QImage picture(1400, 1000, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QString path = vktest::testTempDir() + QStringLiteral("/crafted.vkproj");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The cover's name and the reel's names in the container all lead to the same stored PNG
    // bytes. The file is closed before the popup reads it, so that no bytes are left in its
    // buffer.
    file.write(vktest::containerSharingOneRange("<body/>", png, vktest::coverAndReelNames()));
    file.close();
    Director::instance().recentFiles = {path};

    // 1400 x 1000 scaled to just cover 140 x 76.
    const QSize covering(140, 100);
    EXPECT_EQ(StartupPreviewSource::projectFiles().cover(path).size(), covering);
    StartupPopup popup(nullptr);
    ASSERT_EQ(popup.cards().size(), 1u);
    StartupLabel* card = popup.cards()[0];
    const QImage icon = card->icon().pixmap(QSize(140, 76)).toImage();
    EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(Qt::red));
    card->loadPreview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->framesLoaded; }, 5000));
    ASSERT_EQ(card->previewFrames.size(), 10u);
    for (const QPixmap& frame : card->previewFrames) {
        EXPECT_EQ(frame.size(), covering);
        // Copies of a QPixmap share their pixels and their cache key, while separately decoded
        // ones have different keys. Equal keys therefore show that the ten frames come from one
        // decode and hold the picture in memory once.
        EXPECT_EQ(frame.cacheKey(), card->previewFrames.front().cacheKey());
    }
}
