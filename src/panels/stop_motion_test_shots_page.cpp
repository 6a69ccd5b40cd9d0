/*
 * Keeps three parallel lists of thumbnails, picture paths and captions, read from the Tests and
 * TestsThumbs folders, and builds the button grid from them. Signals from the hub and the host,
 * and the panel coming into view, queue a reload for the next turn of the event loop; the hub's
 * signal also asks for the last shot to be shown. A resize rebuilds the rows from the lists
 * without reading the folders. An index means the same shot in all three lists, and the buttons
 * rely on this.
 */
#include "panels/stop_motion_test_shots_page.h"

#include "capture/canon_labels.h"
#include "capture/stop_motion.h"
#include "panels/stop_motion_controller.h"
#include "stopmotion/stop_motion_host.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room around each thumbnail: the button is 15 pixels larger, a column 20.
constexpr int kButtonMargin = 15;
// A thumbnail 160 pixels wide gives a button of 175 and a column of 180, so a panel 900 pixels
// wide holds 5 columns.
constexpr int kColumnMargin = 20;

// Where a test picture goes in the grid: by the number its name ends in, so that
// stopmo_10000 follows stopmo_9999; names without one by name.
struct TestShotOrder
{
    QString prefix;
    qint64 number = -1;
    QString name;
};

// Splits off the extension at the first dot and then the trailing digits: "stopmo_0012.jpg" gives
// the prefix "stopmo_" and the number 12. The lazy first group leaves all trailing digits to the
// second. A name without trailing digits, or with a number too large for 64 bits, keeps its whole
// base as prefix and -1 as number.
TestShotOrder testShotOrder(const QString& name)
{
    static const QRegularExpression kTrailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    TestShotOrder order{base.toLower(), -1, name.toLower()};
    const QRegularExpressionMatch match = kTrailingNumber.match(base);
    if (match.hasMatch()) {
        bool ok = false;
        const qint64 number = match.captured(2).toLongLong(&ok);
        if (ok) {
            order.prefix = match.captured(1).toLower();
            order.number = number;
        }
    }
    return order;
}

// Compares prefix, then number, then full name. The last step settles names with equal numbers:
// "a_01.jpg" and "a_1.jpg" both have number 1, and "a_01.jpg" comes first.
bool testShotBefore(const TestShotOrder& a, const TestShotOrder& b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    if (a.number != b.number)
        return a.number < b.number;
    return a.name < b.name;
}

} // namespace

// The page is a child of the panel and is deleted with it. Hub and host may each be null, in which
// case their signals are not connected.
StopMotionTestShotsPage::StopMotionTestShotsPage(StopMotionController* panel, StopMotion* hub,
                                                 StopMotionHost* host)
    : QObject(panel), m_panel(panel), m_hub(hub), m_host(host)
{
    connect(panel, &StopMotionController::testShotRequested, this,
            &StopMotionTestShotsPage::onTakeTestButtonClicked);
    if (m_hub) {
        connect(m_hub, &StopMotion::updateTestShots, this, [this]() { requestRefresh(true); });
    }
    if (m_host) {
        connect(m_host, &StopMotionHost::updateTestShots, this,
                [this]() { requestRefresh(false); });
    }
    // The panel's width sets the columns, and a panel coming into view lists what is there now.
    panel->installEventFilter(this);
}

// The grid's rows and buttons belong to the panel's layout and go with it.
StopMotionTestShotsPage::~StopMotionTestShotsPage() = default;

QString StopMotionTestShotsPage::captionFor(const test_shot_xml::ShotRecord& shot)
{
    if (shot.name.isEmpty())
        return QString();
    QStringList lines{shot.value(QStringLiteral("CameraName"))};
    // A webcam's caption ends after name, width and height; the exposure settings below are for
    // other cameras.
    if (shot.value(QStringLiteral("Webcam")) == QLatin1String("yes")) {
        lines << tr("Width: %1").arg(shot.value(QStringLiteral("CameraResolutionX")))
              << tr("Height: %1").arg(shot.value(QStringLiteral("CameraResolutionY")));
        return lines.join(QLatin1Char('\n'));
    }
    const QString whiteBalance = shot.value(QStringLiteral("WhiteBalance"));
    lines << tr("Aperture: %1").arg(shot.value(QStringLiteral("Aperture")))
          << tr("Shutter Speed: %1").arg(shot.value(QStringLiteral("ShutterSpeed")))
          << tr("ISO: %1").arg(shot.value(QStringLiteral("ISO")))
          << tr("Picture Style: %1")
                 .arg(canonlabels::shownLabel(shot.value(QStringLiteral("PictureStyle"))))
          << tr("Image Quality: %1").arg(shot.value(QStringLiteral("ImageQuality")))
          << tr("White Balance: %1").arg(canonlabels::shownLabel(whiteBalance));
    // The record holds the camera's own white-balance label, whatever the user reads.
    if (whiteBalance == QLatin1String("Color Temperature"))
        lines << tr("Color Temperature: %1").arg(shot.value(QStringLiteral("ColorTemperature")));
    return lines.join(QLatin1Char('\n'));
}

void StopMotionTestShotsPage::onTakeTestButtonClicked()
{
    if (m_hub && m_hub->liveViewState == 2)
        m_hub->takeTestShot();
}

void StopMotionTestShotsPage::requestRefresh(bool show)
{
    // A request to show is kept even if later requests in the same turn do not ask for it: true
    // followed by false still shows the shot, after a single reload.
    m_showQueued = m_showQueued || show;
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, &StopMotionTestShotsPage::runRequestedRefresh);
}

void StopMotionTestShotsPage::runRequestedRefresh()
{
    // Both flags are cleared before the reload, so a request made while it runs queues another one
    // instead of being lost.
    const bool show = m_showQueued;
    m_refreshQueued = false;
    m_showQueued = false;
    if (show)
        onRefreshTestsAndShow();
    else
        onRefreshTests();
}

void StopMotionTestShotsPage::removeRows()
{
    QVBoxLayout* grid = m_panel ? m_panel->testShotsLayout : nullptr;
    for (QHBoxLayout* row : std::as_const(testShotRows)) {
        // takeAt() hands over the layout item, and deleting an item does not delete its widget.
        // The buttons are children of the panel and would stay on it without the separate delete.
        while (QLayoutItem* item = row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (grid)
            grid->removeItem(row);
        delete row;
    }
    testShotRows.clear();
}

void StopMotionTestShotsPage::clearTests()
{
    removeRows();
}

void StopMotionTestShotsPage::onRefreshTests()
{
    // The buttons go before the lists are emptied, because each one holds an index into them.
    removeRows();
    testShotPaths.clear();
    testShotThumbnails.clear();
    testShotCaptions.clear();
    // With no hub, level name or path, the page ends up empty and does not keep the previous
    // shots.
    if (!m_hub || m_hub->levelName.isEmpty() || m_hub->filePath.isEmpty())
        return;
    const QString level = m_hub->levelName;
    // Joined without a separator, so the hub's path has to end with a slash.
    const QString testsDir = m_hub->filePath + QStringLiteral("Tests/");
    const QString thumbsDir = m_hub->filePath + QStringLiteral("TestsThumbs/");

    QMap<QString, test_shot_xml::ShotRecord> shots;
    const QString xmlPath = testsDir + level + QStringLiteral("_tests.xml");
    if (QFileInfo::exists(xmlPath)) {
        // Only the captions need the file: one that cannot be opened or read leaves them empty.
        if (QFile file(xmlPath); !file.open(QIODevice::ReadOnly | QIODevice::Text))
            qDebug("Failed to open file");
        if (!test_shot_xml::readShots(xmlPath, &shots))
            qDebug("failed to parse file");
    }

    const QDir dir(QFileInfo(testsDir).absoluteFilePath());
    if (!dir.exists())
        return;
    // Every picture with a thumbnail, and every thumbnail whose picture is gone (its button
    // stays, showing nothing): a picture without a thumbnail is not listed.
    const auto jpgNames = [](const QDir& folder) {
        QStringList names = folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")},
                                             QDir::Files, QDir::Name | QDir::IgnoreCase);
        names.removeIf([](const QString& name) { return !name.contains(QLatin1String("jpg")); });
        return names;
    };
    const auto baseOf = [](const QString& name) { return name.section(QLatin1Char('.'), 0, 0); };
    QStringList names;
    // Base names listed in the first pass. The second pass skips them, so a picture and its
    // thumbnail make one entry.
    QSet<QString> bases;
    for (const QString& name : jpgNames(dir)) {
        if (QFileInfo::exists(thumbsDir + baseOf(name) + QStringLiteral(".jpg"))) {
            names << name;
            bases.insert(baseOf(name));
        }
    }
    for (const QString& name : jpgNames(QDir(thumbsDir))) {
        if (!bases.contains(baseOf(name)))
            names << name;
    }
    // Works on bare file names, before the three lists are filled, so they all get the same order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return testShotBefore(testShotOrder(a), testShotOrder(b));
    });
    for (const QString& name : std::as_const(names)) {
        const QString base = baseOf(name);
        testShotThumbnails.append(QPixmap(thumbsDir + base + QStringLiteral(".jpg")));
        // For a thumbnail whose picture is gone, this path leads to no file; showShot() then fails
        // to load the image and returns.
        testShotPaths.append(testsDir + name);
        // Records are keyed by "T" and the base name, so "stopmo_0012.jpg" is looked up as
        // "Tstopmo_0012". A shot without a record gets an empty one, hence an empty caption and no
        // tooltip.
        testShotCaptions.append(
            captionFor(shots.value(QLatin1Char('T') + base, test_shot_xml::ShotRecord())));
    }
    // A thumbnail that failed to load has width 0; if it is the first, the previous column count
    // stays in use.
    if (!testShotThumbnails.isEmpty() && testShotThumbnails.first().width() != 0)
        testShotColumns = m_panel->width() / (testShotThumbnails.first().width() + kColumnMargin);
    reflowTestShots();
}

void StopMotionTestShotsPage::onRefreshTestsAndShow()
{
    onRefreshTests();
    // The list is sorted by ascending number within a prefix, so the last entry is taken as the
    // newest: with 5 shots, index 4.
    if (!testShotPaths.isEmpty())
        showShot(int(testShotPaths.size()) - 1);
}

void StopMotionTestShotsPage::showShot(int index)
{
    if (index < 0 || index >= testShotPaths.size() || !m_host)
        return;
    const QImage image(testShotPaths[index]);
    // A picture deleted since the reload shows nothing.
    if (image.isNull())
        return;
    m_host->showTestShot(image, testShotCaptions[index]);
    // The host only records the shot: without a repaint the canvas would go on showing what it
    // showed, until something else (a live frame) repaints it.
    if (StopMotionHost::Canvas* canvas = m_host->canvas())
        canvas->repaintCanvas();
}

// Removes the old rows first, so it can be called repeatedly without doubling the buttons.
void StopMotionTestShotsPage::reflowTestShots()
{
    removeRows();
    if (testShotPaths.isEmpty() || !m_panel || !m_panel->testShotsLayout)
        return;
    // The first thumbnail sets the size of every button, which keeps the grid even when other
    // thumbnails differ or are missing.
    const QSize size = testShotThumbnails.first().size();
    auto* row = new QHBoxLayout;
    int count = 0;
    for (int i = 0; i < testShotThumbnails.size(); ++i) {
        auto* button = new QPushButton(m_panel);
        button->setIcon(QIcon(testShotThumbnails[i]));
        button->setFixedSize(size.width() + kButtonMargin, size.height() + kButtonMargin);
        button->setIconSize(size);
        // Shown as plain text, whatever the camera's name holds.
        button->setToolTip(
            testShotCaptions[i].isEmpty()
                ? QString()
                : Qt::convertFromPlainText(testShotCaptions[i], Qt::WhiteSpaceNormal));
        // The index is captured by value. It stays right because a reload removes the buttons
        // before it changes the lists.
        connect(button, &QPushButton::clicked, this, [this, i]() { showShot(i); });
        row->addWidget(button);
        // With 3 columns, 7 shots make rows of 3, 3 and 1. A count of 0, from a panel narrower
        // than one column, gives one button per row, since the counter is raised before it is
        // compared.
        if (++count >= testShotColumns) {
            testShotRows.append(row);
            row = new QHBoxLayout;
            count = 0;
        }
    }
    // A partly filled last row is kept. When the shots fill the rows exactly, the row started
    // after the last full one is empty and is deleted.
    if (count > 0)
        testShotRows.append(row);
    else
        delete row;
    QVBoxLayout* grid = m_panel->testShotsLayout;
    // Inserting before the layout's last item keeps that item below the rows. The count grows with
    // each insertion, so the rows stay in order.
    for (QHBoxLayout* each : std::as_const(testShotRows))
        grid->insertLayout(grid->count() - 1, each);
}

bool StopMotionTestShotsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Show) {
            requestRefresh(false);
        } else if (event->type() == QEvent::Resize && !testShotThumbnails.isEmpty()) {
            const int width = testShotThumbnails.first().width();
            // The same sum as in the reload. With 160 pixel thumbnails, a change from 900 to 1000
            // pixels still gives 5 columns and rebuilds nothing, while 1080 gives 6 and does.
            const int columns = width != 0 ? m_panel->width() / (width + kColumnMargin) : 0;
            if (width != 0 && columns != testShotColumns) {
                testShotColumns = columns;
                reflowTestShots();
            }
        }
    }
    // The event is passed on, so the panel still handles its own show and resize.
    return QObject::eventFilter(watched, event);
}
