/*
 * Lets the user decide, for each candidate folder of an imported layered document, whether its
 * drawings become the frames of one clip or separate clips. The folder tree is first flattened
 * into cards and loose drawings, from which the constructor builds one FrameSet per card plus a
 * grid of the loose ones. Dragging a thumbnail sends a small payload to its strip, whose drop
 * handler turns the position into indices for moveFrame. The dialog's sets are the shared state:
 * the hints, the summary and the final answers are read from them. The answers are collected only
 * after the dialog is accepted.
 */
#include "panels/psd_frame_group_dialog.h"

#include "media/psd_import.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// This size is also the fixed width of a FrameThumb and the key by which ThumbnailCache picks its
// strip cache.
constexpr int kStripThumbSize = 72;
constexpr int kGridThumbSize = 56;
constexpr int kGridCellWidth = 64;
constexpr int kGridColumns = 6;
// Nesting deeper than this is no real document; it stops a walk over damaged folder links.
constexpr int kMaxFolderDepth = 256;

// The checked rule comes after the hover rule, so a checked button keeps its filled look under the
// mouse.
const char* const kModeButtonStyle =
    "QPushButton {  border: 1px solid palette(mid);  border-radius: 11px;  padding: 4px 12px;  "
    "background: transparent;}QPushButton:hover {  border-color: #7B2CBF;}QPushButton:checked {  "
    "background: #7B2CBF;  color: #ffffff;  border-color: #7B2CBF;}";
// The "strip" in the selector is the object name given to the frame around each strip. Without
// that name neither strip style would apply.
const char* const kFramesStripStyle =
    "QFrame#strip { border: 1px solid #7B2CBF; border-radius: 10px; background: rgba(123, 44, "
    "191, 0.18); }QFrame#strip QScrollArea, QFrame#strip QWidget { background: transparent; "
    "border: none; }";
const char* const kPartsStripStyle =
    "QFrame#strip { border: 1px solid palette(mid); border-radius: 10px; background: "
    "transparent; }QFrame#strip QScrollArea, QFrame#strip QWidget { background: transparent; "
    "border: none; }";

// One runner shared by all thumbnails of the process. While it is empty, FrameThumb starts a real
// drag.
FrameThumb::DragRunner g_dragRunner;

void setMutedColor(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The label's own placeholder-text colour for its window text.
void mute(QLabel* label)
{
    setMutedColor(label, label->palette().color(QPalette::PlaceholderText));
}

// With no parent given, the label belongs to nobody until a layout with a parent widget takes it
// in.
QLabel* mutedLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    mute(label);
    return label;
}

// Gives null for an id outside the list, so ids read from damaged links can be tested. The pointer
// refers into the result and is good only while that list stays unchanged.
const PsdFolder* folderAt(const PsdImportResult& result, int id)
{
    if (id < 0 || id >= int(result.folders.size()))
        return nullptr;
    return &result.folders[std::size_t(id)];
}

const PsdPixelLayer* pixelAt(const PsdImportResult& result, int id)
{
    if (id < 0 || id >= int(result.pixels.size()))
        return nullptr;
    return &result.pixels[std::size_t(id)];
}

// The drawing on a checkerboard, fitted into a square of `size` logical pixels.
QPixmap makeThumbnail(const QImage& image, int size, qreal ratio)
{
    // A ratio of zero or less counts as 1. The canvas is measured in device pixels: size 56 at
    // ratio 1.25 gives a side of 70 and checker cells of 5.
    const qreal r = ratio > 0 ? ratio : 1.0;
    const int side = std::max(1, int(size * r + 0.5));
    const int cell = std::max(1, int(4 * r + 0.5));
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    const QRgb light = qRgb(255, 255, 255);
    const QRgb dark = qRgb(214, 214, 214);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = ((x / cell + y / cell) % 2 == 0) ? light : dark;
    }
    // A null image leaves the bare checkerboard. Otherwise the drawing keeps its proportions and
    // is centred: a 200 by 100 image on a side of 72 becomes 72 by 36 and starts at y 18.
    if (!image.isNull()) {
        const QImage fitted =
            image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&canvas);
        painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted);
    }
    QPixmap pixmap = QPixmap::fromImage(canvas);
    // The pixmap holds side device pixels. Setting the ratio makes it show at the requested
    // logical size instead of larger.
    pixmap.setDevicePixelRatio(r);
    return pixmap;
}

// Draws each thumbnail once per pixel id and size. It keeps a reference to the import result,
// which must outlive it.
class ThumbnailCache
{
public:
    ThumbnailCache(const PsdImportResult& result, qreal ratio) : m_result(result), m_ratio(ratio) {}
    QPixmap get(int pixelId, int size)
    {
        // Every size other than the strip size shares the grid cache, whose key is the pixel id
        // alone. A third size would need a cache of its own, or it would get back pixmaps drawn
        // for the grid.
        QHash<int, QPixmap>& cache = size == kStripThumbSize ? m_strip : m_grid;
        const auto found = cache.constFind(pixelId);
        if (found != cache.constEnd())
            return *found;
        // The reader's thumbnail, made while the layer's pixels were at hand: the pixels
        // themselves are held encoded.
        const PsdPixelLayer* pixel = pixelAt(m_result, pixelId);
        // An unknown id falls back to a null image, which is drawn as an empty checkerboard. The
        // layer's own image is used when the reader left no thumbnail.
        const QImage source = !pixel                       ? QImage()
                              : !pixel->thumbnail.isNull() ? pixel->thumbnail
                                                           : pixel->image;
        const QPixmap pixmap = makeThumbnail(source, size, m_ratio);
        cache.insert(pixelId, pixmap);
        return pixmap;
    }

private:
    const PsdImportResult& m_result;
    qreal m_ratio;
    QHash<int, QPixmap> m_strip;
    QHash<int, QPixmap> m_grid;
};

// The cards (candidate folders) and loose drawings in the order the user sees the layer stack.
struct SortedDocument
{
    std::vector<int> cardFolders;
    std::vector<int> loosePixels;
};

// Puts folders and drawings of one level into a single list, so that both can be sorted by their
// place in the file.
struct StackEntry
{
    int recordIndex;
    bool isFolder;
    int id;
};

// Visits one level of the tree, depth first, and appends to out. inCandidate tells of the directly
// enclosing folder and is not inherited: a drawing in a plain folder inside a candidate can still
// be loose. ancestorsVisible is inherited, so one hidden folder keeps every drawing below it out
// of the loose list.
void walkFolderLevel(const PsdImportResult& result, const std::vector<int>& folderIds,
                     const std::vector<int>& pixelIds, bool inCandidate, bool ancestorsVisible,
                     int depth, QSet<int>& visited, SortedDocument& out)
{
    if (depth > kMaxFolderDepth)
        return;
    std::vector<StackEntry> entries;
    // Ids that point outside the lists are dropped here, which is why the loop further down may
    // dereference folderAt and pixelAt without a test.
    for (int id : folderIds) {
        if (const PsdFolder* folder = folderAt(result, id))
            entries.push_back({folder->recordIndex, true, id});
    }
    for (int id : pixelIds) {
        if (const PsdPixelLayer* pixel = pixelAt(result, id))
            entries.push_back({pixel->recordIndex, false, id});
    }
    // Top of the layer stack first.
    std::stable_sort(entries.begin(), entries.end(), [](const StackEntry& a, const StackEntry& b) {
        // A higher record index lies nearer the top. Records 3, 9 and 5 are visited as 9, 5, 3;
        // equal indices keep the order in which they were collected, folders before drawings.
        return a.recordIndex > b.recordIndex;
    });
    for (const StackEntry& entry : entries) {
        if (entry.isFolder) {
            // A folder reached twice would be a cycle in damaged links: walk it once.
            if (visited.contains(entry.id))
                continue;
            // Marked before the descent, so a folder that links back to itself or to an ancestor
            // is already known when it is met again.
            visited.insert(entry.id);
            const PsdFolder& folder = *folderAt(result, entry.id);
            // A hidden candidate still gets a card, because its drawings can be taken as frames.
            // It is listed before the candidates nested in it.
            if (folder.frameCandidate)
                out.cardFolders.push_back(entry.id);
            walkFolderLevel(result, folder.childFolderIds, folder.pixelIds, folder.frameCandidate,
                            ancestorsVisible && folder.visible, depth + 1, visited, out);
        } else {
            const PsdPixelLayer& pixel = *pixelAt(result, entry.id);
            // Drawings directly in a candidate folder are shown on its card, so they are not
            // listed again as loose ones.
            if (!inCandidate && pixel.visible && ancestorsVisible)
                out.loosePixels.push_back(entry.id);
        }
    }
}

// The root level counts as visible and as outside any candidate. The visited set spans the whole
// walk, so a folder linked from two places appears once.
SortedDocument sortDocument(const PsdImportResult& result)
{
    SortedDocument out;
    QSet<int> visited;
    walkFolderLevel(result, result.rootFolderIds, result.rootPixelIds, false, true, 0, visited,
                    out);
    return out;
}

QFrame* separatorLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A free function has no tr() of its own. Calling the dialog's puts the text in the same
// translation context as the rest of the window.
QString nameOrUntitled(const QString& name)
{
    return name.isEmpty() ? PsdFrameGroupDialog::tr("Untitled") : name;
}

} // namespace

// Writes two 32-bit integers, eight bytes in all, the set index first. decodePsdFramePayload must
// read them in the same order and width.
QByteArray encodePsdFramePayload(int setIndex, int pixelId)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(setIndex) << qint32(pixelId);
    return bytes;
}

bool decodePsdFramePayload(const QByteArray& bytes, int* setIndex, int* pixelId)
{
    QDataStream stream(bytes);
    qint32 set = 0;
    qint32 pixel = 0;
    stream >> set >> pixel;
    // Fewer than eight bytes end the read with an error status. Both outputs are written only
    // after this test, so a failed call leaves them as they were.
    if (stream.status() != QDataStream::Ok)
        return false;
    *setIndex = set;
    *pixelId = pixel;
    return true;
}

// Runs the dialog modally and returns false on cancel, with both outputs untouched. On accept they
// are replaced, and frameOrders gets an entry for each chosen folder, in the order the user
// dragged the frames into.
bool choosePsdFrameGroups(QWidget* parent, const PsdImportResult& result, const QString& fileName,
                          std::vector<int>& chosenFolders,
                          QHash<int, std::vector<int>>& frameOrders)
{
    PsdFrameGroupDialog dialog(result, fileName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosenFolders = dialog.markedFolderIds();
    frameOrders.clear();
    for (int folderId : chosenFolders)
        frameOrders.insert(folderId, dialog.frameOrder(folderId));
    return true;
}

PsdFrameGroupDialog::PsdFrameGroupDialog(const PsdImportResult& result, const QString& fileName,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Import drawings"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // The sorted lists must exist before any widget is built: the cards, the grid and the counts
    // in the summary all come from them.
    const SortedDocument sorted = sortDocument(result);
    looseCount = int(sorted.loosePixels.size());

    auto* heading = new QLabel(tr("Import drawings"));
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    QLabel* fileLabel = mutedLabel(fileName);
    QLabel* intro = mutedLabel(tr("A set of drawings can become frames of one clip, so a mouth or "
                                  "an eye can change shape without jumping."));
    intro->setWordWrap(true);

    // Built once for this dialog and dropped with the constructor's end.
    ThumbnailCache thumbnails(result, devicePixelRatioF());

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 8, 0);
    contentLayout->setSpacing(14);

    for (int folderId : sorted.cardFolders) {
        const PsdFolder& folder = *folderAt(result, folderId);
        // The row is the index this set will have in sets once it is pushed. The strip, its
        // thumbnails and the button handler keep that number to find the set again, so sets must
        // not be reordered or shortened later.
        const int row = int(sets.size());
        FrameSet set;
        set.folderId = folderId;
        set.name = nameOrUntitled(folder.name);

        if (row > 0)
            contentLayout->addWidget(separatorLine());

        const std::vector<int> order = psdFolderFrameOrder(result, folderId);
        // Under a hidden folder no drawing comes in as a part of its own.
        set.chainHidden = !psdFolderChainVisible(result, folderId);
        auto* header = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(0);
        auto* title = new QLabel(set.name);
        title->setStyleSheet(QStringLiteral("font-weight: 600;"));
        QString countText =
            order.size() == 1 ? tr("1 drawing") : tr("%1 drawings").arg(int(order.size()));
        if (!folder.visible)
            countText = tr("%1, folder is hidden").arg(countText);
        QLabel* countLabel = mutedLabel(countText);
        titles->addWidget(title);
        titles->addWidget(countLabel);
        header->addLayout(titles, 1);

        set.asFramesButton = new QPushButton(tr("As frames"));
        set.asPartsButton = new QPushButton(tr("As parts"));
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        int buttonId = 0;
        for (QPushButton* button : {set.asFramesButton, set.asPartsButton}) {
            button->setCheckable(true);
            // Push buttons in a dialog are auto-default. With that off, Enter goes on to mean
            // Import instead of switching a folder's mode.
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QString::fromLatin1(kModeButtonStyle));
            group->addButton(button, buttonId++);
            header->addWidget(button);
        }
        // Parts is the starting choice, so accepting the dialog without touching a card marks no
        // folder.
        set.asPartsButton->setChecked(true);
        // The handler captures the row and not the set, because sets still grows in this loop and
        // may move its elements. A change of mode alters both the card and the summary.
        connect(group, &QButtonGroup::idClicked, this, [this, row](int) {
            refreshSet(row);
            refreshSummary();
        });
        contentLayout->addLayout(header);

        set.stripFrame = new QFrame;
        set.stripFrame->setObjectName(QStringLiteral("strip"));
        auto* stripFrameLayout = new QVBoxLayout(set.stripFrame);
        stripFrameLayout->setContentsMargins(10, 10, 10, 10);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(124);
        // The strip creates its own layout in its constructor. The set keeps a pointer to it,
        // which moveFrame uses to rearrange the thumbnails.
        auto* strip = new FrameStrip(row, this);
        set.stripLayout = strip->layout;
        for (int pixelId : order) {
            const PsdPixelLayer* pixel = pixelAt(result, pixelId);
            // An id without a layer is treated as hidden. It keeps its place among the frames but
            // does not count as a visible drawing.
            const bool hidden = !pixel || !pixel->visible;
            auto* thumb = new FrameThumb(row, pixelId);
            auto* thumbLayout = new QVBoxLayout(thumb);
            thumbLayout->setContentsMargins(0, 0, 0, 0);
            thumbLayout->setSpacing(2);
            auto* image = new QLabel;
            // FrameThumb looks this label up by name to get the picture for the drag.
            image->setObjectName(QStringLiteral("thumb"));
            image->setFixedSize(kStripThumbSize, kStripThumbSize);
            image->setAlignment(Qt::AlignCenter);
            image->setPixmap(thumbnails.get(pixelId, kStripThumbSize));
            // The press has to reach the FrameThumb below, which starts the drag. The number and
            // tag labels are transparent to the mouse for the same reason.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (hidden) {
                auto* opacity = new QGraphicsOpacityEffect(image);
                opacity->setOpacity(0.55);
                image->setGraphicsEffect(opacity);
            }
            // The number and tag start out empty; refreshSet fills them according to the mode.
            // Their fixed height keeps the strip from changing size when the texts come and go.
            auto* number = new QLabel;
            auto* tag = mutedLabel(QString());
            for (QLabel* label : {number, tag}) {
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                label->setAlignment(Qt::AlignHCenter);
                label->setFixedHeight(16);
            }
            thumbLayout->addWidget(image);
            thumbLayout->addWidget(number);
            thumbLayout->addWidget(tag);
            set.stripLayout->addWidget(thumb);

            // Counts the clips this folder yields as parts. With five drawings, two of them
            // hidden, it is 3; under a hidden folder it stays 0.
            if (!hidden && !set.chainHidden)
                ++set.visibleCount;
            // These four lists run in parallel, one entry per thumbnail in strip order. Whatever
            // adds or moves an entry in one must do the same in the others.
            set.hidden.push_back(hidden);
            set.frames.push_back(pixelId);
            set.numberLabels.push_back(number);
            set.tagLabels.push_back(tag);
        }
        // The stretch holds the thumbnails to the left. It is a layout item without a widget,
        // which the loops over the layout have to skip.
        set.stripLayout->addStretch();
        scroll->setWidget(strip);
        stripFrameLayout->addWidget(scroll);
        contentLayout->addWidget(set.stripFrame);

        set.hintLabel = mutedLabel(QString());
        set.hintLabel->setWordWrap(true);
        contentLayout->addWidget(set.hintLabel);

        // The set has to be stored first, since refreshSet finds it by row. The copy shares the
        // widgets, because the set holds pointers to them.
        sets.push_back(set);
        refreshSet(row);
    }

    if (looseCount > 0) {
        if (!sets.empty())
            contentLayout->addWidget(separatorLine());
        auto* alsoTitle = new QLabel(tr("Also in this file"));
        alsoTitle->setStyleSheet(QStringLiteral("font-weight: 600;"));
        contentLayout->addWidget(alsoTitle);
        QLabel* alsoText =
            mutedLabel(tr("These have nothing to decide. Each one comes in as its own clip."));
        alsoText->setWordWrap(true);
        contentLayout->addWidget(alsoText);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(10);
        for (int k = 0; k < looseCount; ++k) {
            const int pixelId = sorted.loosePixels[std::size_t(k)];
            const QString name = nameOrUntitled(pixelAt(result, pixelId)->name);
            auto* cell = new QWidget;
            cell->setFixedWidth(kGridCellWidth);
            auto* cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setSpacing(4);
            auto* image = new QLabel;
            image->setFixedSize(kGridThumbSize, kGridThumbSize);
            image->setAlignment(Qt::AlignCenter);
            image->setPixmap(thumbnails.get(pixelId, kGridThumbSize));
            cellLayout->addWidget(image, 0, Qt::AlignHCenter);
            QLabel* nameLabel = mutedLabel(QString());
            nameLabel->setAlignment(Qt::AlignHCenter);
            // The tooltip carries the full name, as the text below it is cut to the width of the
            // cell.
            nameLabel->setToolTip(name);
            nameLabel->setText(
                nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, kGridCellWidth));
            cellLayout->addWidget(nameLabel);
            // Fills the grid row by row, six to a row: k = 8 lands in row 1, column 2.
            grid->addWidget(cell, k / kGridColumns, k % kGridColumns);
        }
        contentLayout->addLayout(grid);
    }
    contentLayout->addStretch();

    auto* scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(content);

    // Made after all sets and the loose count are in place, so the first text already covers the
    // whole document.
    summaryLabel = mutedLabel(summaryText());
    summaryLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* importButton = buttons->button(QDialogButtonBox::Ok);
    importButton->setText(tr("Import"));
    importButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(fileLabel);
    layout->addWidget(intro);
    layout->addWidget(scrollArea, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(summaryLabel, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(720, 640);
}

PsdFrameGroupDialog::~PsdFrameGroupDialog() = default;

// Brings one card in line with its mode and current order: strip style, hint, numbers and tags. It
// reads the mode from the button, so it can be called again at any time.
void PsdFrameGroupDialog::refreshSet(int row)
{
    if (row < 0 || row >= int(sets.size()))
        return;
    FrameSet& set = sets[std::size_t(row)];
    const bool asFrames = set.asFramesButton && set.asFramesButton->isChecked();
    if (set.stripFrame)
        set.stripFrame->setStyleSheet(
            QString::fromLatin1(asFrames ? kFramesStripStyle : kPartsStripStyle));
    if (set.hintLabel)
        set.hintLabel->setText(asFrames ? tr("One clip, in this order. Drag to reorder.")
                                        : tr("Each visible drawing becomes its own clip."));
    const QColor muted = palette().color(QPalette::PlaceholderText);
    for (std::size_t i = 0; i < set.frames.size(); ++i) {
        QLabel* number = set.numberLabels[i];
        // Numbers follow the position and not the layer, counting from 1, so they are right again
        // after each move. As parts there is no order to show.
        number->setText(asFrames ? QString::number(int(i) + 1) : QString());
        number->setStyleSheet(QString());
        setMutedColor(number, muted);
        QLabel* tag = set.tagLabels[i];
        // As frames only the layer's own hidden flag matters, and the tag merely informs, since
        // hidden drawings stay in the set. As parts a hidden folder also excludes the drawing, so
        // the tag says it is left out.
        if (asFrames ? set.hidden[i] : set.hidden[i] || set.chainHidden)
            tag->setText(asFrames ? tr("Hidden") : tr("Left out"));
        else
            tag->setText(QString());
    }
}

void PsdFrameGroupDialog::refreshSummary()
{
    if (summaryLabel)
        summaryLabel->setText(summaryText());
}

// Adds the visible drawings of every folder set to parts to the loose ones, and names the folders
// set to frames. With 2 loose drawings, "Mouth" as 4 frames and another folder with 3 visible
// parts, it reads "Mouth (4 frames). 5 other drawings stay separate."
QString PsdFrameGroupDialog::summaryText() const
{
    int loose = looseCount;
    QStringList entries;
    for (const FrameSet& set : sets) {
        // The frame count includes hidden drawings, while a parts folder adds only its visible
        // ones.
        if (set.asFramesButton && set.asFramesButton->isChecked())
            entries << tr("%1 (%2 frames)").arg(set.name, QString::number(int(set.frames.size())));
        else
            loose += set.visibleCount;
    }
    if (!entries.isEmpty()) {
        const QString joined = entries.join(tr(", "));
        if (loose <= 0)
            return joined + QLatin1Char('.');
        if (loose == 1)
            return tr("%1. 1 other drawing stays separate.").arg(joined);
        return tr("%1. %2 other drawings stay separate.").arg(joined).arg(loose);
    }
    if (loose <= 0)
        return tr("Nothing visible will be imported. Hidden drawings stay out unless their folder "
                  "is set to frames.");
    if (loose == 1)
        return tr("The drawing comes in as its own clip.");
    return tr("All %1 drawings come in as their own clips.").arg(loose);
}

// Returns the folders set to frames, in the order of their cards.
std::vector<int> PsdFrameGroupDialog::markedFolderIds() const
{
    std::vector<int> ids;
    for (const FrameSet& set : sets) {
        if (set.asFramesButton && set.asFramesButton->isChecked())
            ids.push_back(set.folderId);
    }
    return ids;
}

std::vector<int> PsdFrameGroupDialog::frameOrder(int folderId) const
{
    for (const FrameSet& set : sets) {
        if (set.folderId == folderId)
            return set.frames;
    }
    // A folder without a card gives an empty list.
    return {};
}

// Moves one frame, where to is its index after the move. Moving 0 to 2 in A B C D gives B C A D.
// The layout and the four parallel lists must end in the same order. The counts do not change, so
// the summary needs no refresh.
void PsdFrameGroupDialog::moveFrame(int row, int from, int to)
{
    if (row < 0 || row >= int(sets.size()) || from == to || from < 0 || to < 0)
        return;
    FrameSet& set = sets[std::size_t(row)];
    const int count = int(set.frames.size());
    if (!set.stripLayout || from >= count || to >= count || set.stripLayout->count() == 0)
        return;
    QWidget* moving = nullptr;
    // from counts widgets only, so items without one, such as the stretch, are passed over.
    for (int i = 0, seen = 0; i < set.stripLayout->count(); ++i) {
        QWidget* widget = set.stripLayout->itemAt(i)->widget();
        if (!widget)
            continue;
        if (seen++ == from) {
            moving = widget;
            break;
        }
    }
    if (!moving)
        return;
    // This takes the thumbnail out of the layout without deleting it. From here on the positions
    // are those of the remaining items, which is what to refers to.
    set.stripLayout->removeWidget(moving);
    int position = set.stripLayout->count();
    for (int i = 0; i < set.stripLayout->count(); ++i) {
        // Stops at the stretch at the latest, so a frame moved to the end goes in before it and
        // not after.
        if (!set.stripLayout->itemAt(i)->widget() || i == to) {
            position = i;
            break;
        }
    }
    set.stripLayout->insertWidget(position, moving);

    const auto move = [from, to](auto& values) {
        // A copy, not `auto`: vector<bool> would hand out a reference into the moving bits.
        const typename std::decay_t<decltype(values)>::value_type value = values[std::size_t(from)];
        // After the erase the list is one shorter, so inserting at to is valid even for the last
        // place, where it appends.
        values.erase(values.begin() + from);
        values.insert(values.begin() + to, value);
    };
    move(set.frames);
    move(set.hidden);
    move(set.numberLabels);
    move(set.tagLabels);
    // The numbers moved along with their thumbnails and are now out of sequence; this rewrites
    // them.
    refreshSet(row);
}

// ---- FrameStrip -----------------------------------------------------------------------------

namespace {

// The pixel id of a drag meant for this strip, or false.
bool decodeDragFor(const QMimeData* mime, int setIndex, int* pixelId)
{
    if (!mime || !mime->hasFormat(kPsdFrameMimeType))
        return false;
    int set = 0;
    if (!decodePsdFramePayload(mime->data(kPsdFrameMimeType), &set, pixelId))
        return false;
    // Strips of other folders turn the drag down, so a frame can be reordered only within its own
    // set. On a false result the pixel id may already have been written and must not be used.
    return set == setIndex;
}

} // namespace

FrameStrip::FrameStrip(int setIndex, PsdFrameGroupDialog* dialog, QWidget* parent)
    : QWidget(parent), setIndex(setIndex), dialog(dialog)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
}

void FrameStrip::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends move and drop events only to a widget that accepted the enter event. The id is
    // decoded just for the test and dropped.
    int pixelId = -1;
    if (decodeDragFor(event->mimeData(), setIndex, &pixelId))
        event->acceptProposedAction();
}

void FrameStrip::dragMoveEvent(QDragMoveEvent* event)
{
    int pixelId = -1;
    if (decodeDragFor(event->mimeData(), setIndex, &pixelId))
        event->acceptProposedAction();
}

// Translates the drop point into a pair of indices for moveFrame. Both are counted over the
// widgets of the layout, in the same order as the set's frames.
void FrameStrip::dropEvent(QDropEvent* event)
{
    int pixelId = -1;
    if (!decodeDragFor(event->mimeData(), setIndex, &pixelId))
        return;
    std::vector<QWidget*> widgets;
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets.push_back(widget);
    }
    int source = -1;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // The property is set by the FrameThumb constructor. It ties the payload's id to a place
        // in the strip.
        if (widgets[i]->property("psdPixelId").toInt() == pixelId) {
            source = int(i);
            break;
        }
    }
    const int dropX = int(std::lround(event->position().x()));
    int target = -1;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const QRect geometry = widgets[i]->geometry();
        // The drop goes before the first thumbnail whose middle is at or right of the pointer.
        // With widths of 72 and gaps of 10 the middles are 35, 117, 199 and 281. Dropping frame 0
        // at x 150 finds index 2, lowered to 1 below; dropping frame 3 at x 50 gives 1 unchanged.
        if ((geometry.left() + geometry.right()) / 2 >= dropX) {
            target = int(i);
            // The dragged frame's old place is counted among the widgets before the drop point;
            // once it leaves that place, everything after it moves one slot to the left.
            if (source >= 0 && target > source)
                --target;
            break;
        }
    }
    // No middle lies to the right of the pointer, so the frame goes last. This index needs no
    // shift, as it is already the final one.
    if (target < 0)
        target = int(widgets.size()) - 1;
    if (source < 0 || target < 0)
        return;
    if (dialog)
        dialog->moveFrame(setIndex, source, target);
    event->acceptProposedAction();
}

// ---- FrameThumb -----------------------------------------------------------------------------

FrameThumb::FrameThumb(int setIndex, int pixelId, QWidget* parent)
    : QWidget(parent), setIndex(setIndex), pixelId(pixelId)
{
    setCursor(Qt::OpenHandCursor);
    setFixedWidth(kStripThumbSize);
    // FrameStrip reads this property to find the thumbnail that belongs to a dropped payload.
    setProperty("psdPixelId", pixelId);
}

void FrameThumb::setDragRunner(DragRunner runner)
{
    g_dragRunner = std::move(runner);
}

void FrameThumb::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressPos = QPoint(int(std::lround(event->position().x())),
                          int(std::lround(event->position().y())));
    QWidget::mousePressEvent(event);
}

void FrameThumb::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint position(int(std::lround(event->position().x())),
                          int(std::lround(event->position().y())));
    // Small movements during a click start no drag. The distance is the sum of both axes: with a
    // start distance of 10, 4 across and 5 down is 9 and does nothing.
    if ((position - pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* mime = new QMimeData;
    mime->setData(kPsdFrameMimeType, encodePsdFramePayload(setIndex, pixelId));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data here.
    drag->setMimeData(mime);
    if (auto* image = findChild<QLabel*>(QStringLiteral("thumb"))) {
        const QPixmap pixmap = image->pixmap();
        if (!pixmap.isNull()) {
            drag->setPixmap(pixmap);
            drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
        }
    }
    // exec() leaves the disposal of the drag object to Qt. A runner need not call it, so the
    // object is scheduled for deletion here, after the runner has returned.
    if (g_dragRunner) {
        g_dragRunner(*drag, Qt::MoveAction);
        drag->deleteLater();
    } else
        drag->exec(Qt::MoveAction);
}
