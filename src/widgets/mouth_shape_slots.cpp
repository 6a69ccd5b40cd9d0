/*
 * Shows a grid of mouth shapes, each tied to a drawing index or to Off, and saves the choices made
 * on the setup pages. The target comes first: setTarget stores the frame count that
 * rebuildShapeSlots, the file name mapping and the stepping all limit indexes with. A step changes
 * a slot, refreshes the tiles and emits slotStepped, which MouthSetupPages answers by collecting
 * the page, picker, slots and rows and merging them into the stored setup. An index of -1 means
 * Off throughout.
 */
#include "widgets/mouth_shape_slots.h"

#include "face/mouth_file_names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

MouthShapeSlots::MouthShapeSlots(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{}

void MouthShapeSlots::setThumbnailSource(std::function<QPixmap(int, QSize)> source)
{
    m_thumbnail = std::move(source);
}

// Just stores the target. The tiles keep their old pictures and indexes until the next rebuild or
// refresh.
void MouthShapeSlots::setTarget(bool hasTarget, int frameCount)
{
    m_hasTarget = hasTarget;
    m_frameCount = std::max(frameCount, 0);
}

void MouthShapeSlots::rebuildShapeSlots(const QStringList& keys, const QStringList& names,
                                        bool forSelection)
{
    // The widgets are children of this widget, not of the layouts, so deleting a tile's layout
    // would leave them behind; they are deleted one by one, the extra control included.
    for (const ShapeSlot& slot : std::as_const(m_slots)) {
        for (QWidget* w :
             {static_cast<QWidget*>(slot.thumbLabel), static_cast<QWidget*>(slot.nameLabel),
              static_cast<QWidget*>(slot.indexLabel), static_cast<QWidget*>(slot.prevButton),
              static_cast<QWidget*>(slot.nextButton), slot.extra})
            delete w;
        if (slot.tile) {
            // Taken out of the grid before it is deleted, so the grid keeps no item that is gone.
            m_grid->removeItem(slot.tile);
            delete slot.tile;
        }
    }
    m_slots.clear();
    for (int i = 0; i < keys.size(); ++i) {
        ShapeSlot slot;
        slot.key = keys.at(i);
        // Falls back to the key when the name list is shorter than the key list.
        slot.name = names.value(i, slot.key);
        // For a selection the slots start on successive drawings and the rest share the last one:
        // five keys and three frames give 0, 1, 2, 2, 2. Otherwise each starts Off.
        slot.index = forSelection ? (m_frameCount > 0 ? std::min(i, m_frameCount - 1) : 0) : -1;

        slot.thumbLabel = new QLabel(this);
        slot.thumbLabel->setFixedSize(kThumbSide, kThumbSide);
        slot.thumbLabel->setAlignment(Qt::AlignCenter);
        slot.thumbLabel->setStyleSheet(
            QStringLiteral("QLabel {  background-color: #2b2b2b;  border: 1px solid #5a5a5a;  "
                           "border-radius: 4px;}"));
        slot.nameLabel = new QLabel(slot.name, this);
        QFont bold = slot.nameLabel->font();
        bold.setBold(true);
        slot.nameLabel->setFont(bold);
        slot.nameLabel->setAlignment(Qt::AlignCenter);
        slot.indexLabel = new QLabel(this);
        slot.indexLabel->setAlignment(Qt::AlignCenter);
        slot.indexLabel->setStyleSheet(QStringLiteral("color: #b0b0b0;"));
        slot.prevButton = new QPushButton(QStringLiteral("‹"), this);
        slot.prevButton->setFixedSize(26, 56);
        slot.prevButton->setProperty("mouthStepButton", true);
        slot.prevButton->setToolTip(tr("Previous drawing, or Off"));
        slot.prevButton->setCursor(Qt::PointingHandCursor);
        slot.nextButton = new QPushButton(QStringLiteral("›"), this);
        slot.nextButton->setFixedSize(26, 56);
        slot.nextButton->setProperty("mouthStepButton", true);
        slot.nextButton->setToolTip(tr("Next drawing, or Off"));
        slot.nextButton->setCursor(Qt::PointingHandCursor);
        // The slot and the direction travel in one number, 2 * i for previous and 2 * i + 1 for
        // next; imageNavClicked takes it apart again.
        connect(slot.prevButton, &QPushButton::clicked, this,
                [this, i] { imageNavClicked(2 * i); });
        connect(slot.nextButton, &QPushButton::clicked, this,
                [this, i] { imageNavClicked(2 * i + 1); });

        // Each slot, five to a row: previous | thumbnail | next, under it the name, then the
        // index text and room for one more control.
        slot.tile = new QVBoxLayout();
        slot.tile->setSpacing(3);
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(4);
        buttons->addWidget(slot.prevButton);
        buttons->addWidget(slot.thumbLabel);
        buttons->addWidget(slot.nextButton);
        slot.tile->addLayout(buttons);
        slot.tile->addWidget(slot.nameLabel);
        slot.tile->addWidget(slot.indexLabel);
        m_grid->addLayout(slot.tile, i / 5, i % 5, Qt::AlignTop);
        m_slots.append(slot);
    }
    refreshSlotThumbnails();
}

// Takes ownership of the widget and deletes the slot's earlier extra. For a bad index it does
// nothing, and the widget stays with the caller.
void MouthShapeSlots::setSlotExtra(int i, QWidget* widget)
{
    if (i < 0 || i >= m_slots.size() || !widget)
        return;
    ShapeSlot& slot = m_slots[i];
    delete slot.extra;
    slot.extra = widget;
    widget->setParent(this);
    slot.tile->addWidget(widget, 0, Qt::AlignHCenter);
    // Changing the parent hides a widget, so it has to be shown again.
    widget->show();
}

void MouthShapeSlots::applyFilenameShapeMapping(const QStringList& frameFileNames)
{
    if (!m_hasTarget || m_frameCount <= 0 || m_slots.isEmpty())
        return;
    QList<QString> keys;
    for (const ShapeSlot& slot : std::as_const(m_slots))
        keys.append(slot.key);
    // Names beyond the frame count are cut off first. Slots without a match keep their index, and
    // no match at all changes nothing.
    const auto found = mouthShapeFramesFromFileNames(frameFileNames.mid(0, m_frameCount), keys);
    if (found.empty())
        return;
    for (ShapeSlot& slot : m_slots) {
        const auto it = found.find(slot.key);
        if (it != found.end())
            slot.index = std::clamp(it->second, 0, m_frameCount - 1);
    }
    refreshSlotThumbnails();
}

// With 4 frames, 6 gives 3 and -2 gives 0. With no frames the result is also 0, so 0 does not
// prove that a frame exists.
int MouthShapeSlots::pinnedFrameIndex(int i) const
{
    if (i < 0 || m_frameCount <= 0)
        return 0;
    return std::min(i, m_frameCount - 1);
}

// Off survives a change of the frame count, while a drawing index moves down to the last frame: 7
// becomes 3 with 4 frames.
void MouthShapeSlots::clampAllSlotIndexes()
{
    for (ShapeSlot& slot : m_slots) {
        if (slot.index < 0)
            slot.index = -1;
        else
            slot.index = m_frameCount > 0 ? std::min(slot.index, m_frameCount - 1) : 0;
    }
}

void MouthShapeSlots::updateSlotIndexLabel(ShapeSlot& slot)
{
    if (!slot.indexLabel)
        return;
    if (m_frameCount < 1)
        slot.indexLabel->setText(tr("—"));
    else if (slot.index >= 0)
        slot.indexLabel->setText(tr("%1 / %2").arg(slot.index + 1).arg(m_frameCount));
    else
        slot.indexLabel->setText(tr("Off"));
}

QPixmap MouthShapeSlots::placeholderThumb() const
{
    QPixmap pixmap(kThumbSide, kThumbSide);
    pixmap.fill(QColor(43, 43, 43));
    return pixmap;
}

QPixmap MouthShapeSlots::offThumb() const
{
    // An Off tile says so: the sound it stands for uses the closest drawing that is set.
    QPixmap pixmap = placeholderThumb();
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(200, 200, 200));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, tr("Off"));
    return pixmap;
}

void MouthShapeSlots::holdThumbnails()
{
    // Counted, so holds can nest; each needs its own releaseThumbnails.
    ++m_thumbnailHolds;
}

void MouthShapeSlots::releaseThumbnails()
{
    // The last release runs one refresh however many were asked for, and none if nobody asked. A
    // release without a hold is ignored, since the count never drops below zero.
    if (m_thumbnailHolds > 0 && --m_thumbnailHolds == 0 && m_thumbnailsOwed)
        refreshSlotThumbnails();
}

void MouthShapeSlots::refreshSlotThumbnails()
{
    // The clamping below waits as well, so during a hold the indexes may still exceed a reduced
    // frame count.
    if (m_thumbnailHolds > 0) {
        m_thumbnailsOwed = true;
        return;
    }
    m_thumbnailsOwed = false;
    // Comes before the loop, so that with frames present the thumbnail source gets no index past
    // the last one.
    clampAllSlotIndexes();
    const bool canStep = m_hasTarget && m_frameCount > 0;
    for (ShapeSlot& slot : m_slots) {
        if (slot.thumbLabel) {
            if (m_hasTarget && m_frameCount > 0 && slot.index < 0)
                slot.thumbLabel->setPixmap(offThumb());
            else if (!m_hasTarget || slot.index < 0 || !m_thumbnail)
                slot.thumbLabel->setPixmap(placeholderThumb());
            else
                slot.thumbLabel->setPixmap(m_thumbnail(slot.index, QSize(kThumbSide, kThumbSide)));
        }
        if (slot.prevButton)
            slot.prevButton->setEnabled(canStep);
        if (slot.nextButton)
            slot.nextButton->setEnabled(canStep);
        updateSlotIndexLabel(slot);
    }
}

void MouthShapeSlots::imageNavClicked(int code)
{
    const int position = code / 2;
    // -1 / 2 is 0 in C++, so a negative code would pass as slot 0 without its own test.
    if (!m_hasTarget || m_frameCount <= 0 || m_slots.isEmpty() || code < 0 ||
        position >= m_slots.size())
        return;
    ShapeSlot& slot = m_slots[position];
    const int n = m_frameCount;
    // Both directions cycle through Off, 0, 1, ..., n - 1.
    if (code % 2 == 1)
        slot.index = slot.index < 0 ? 0 : (slot.index >= n - 1 ? -1 : slot.index + 1);
    else
        slot.index = slot.index < 0 ? n - 1 : slot.index - 1;
    // Refreshed before the signal, so a listener finds the labels in step with the new index
    // unless a hold delays them. With 3 frames, next goes from 2 to Off, and previous goes from
    // Off to 2.
    refreshSlotThumbnails();
    emit slotStepped();
}

QList<std::pair<QString, int>> MouthShapeSlots::slotIndexes() const
{
    QList<std::pair<QString, int>> out;
    for (const ShapeSlot& slot : m_slots)
        out.append({slot.key, slot.index});
    return out;
}

// A null shapeSlots is accepted: nothing is connected, and saveSetup returns at once.
MouthSetupPages::MouthSetupPages(MouthShapeSlots* shapeSlots, Services services, QObject* parent)
    : QObject(parent), m_slots(shapeSlots), m_services(std::move(services))
{
    if (shapeSlots)
        connect(shapeSlots, &MouthShapeSlots::slotStepped, this, &MouthSetupPages::saveSetup);
}

void MouthSetupPages::setPage(int page)
{
    // Kept even when this call does not save, so a later save from another control passes the page
    // on.
    m_page = page;
    if (!forSelection && m_services.setTracksLips)
        m_services.setTracksLips(page == MouthSetupPage::Generated);
    // The Generated page draws its own mouth: it leaves the drawn mappings as they are.
    if (page != MouthSetupPage::Generated)
        saveSetup();
}

void MouthSetupPages::setPicker(int picker)
{
    m_picker = picker;
    saveSetup();
}

void MouthSetupPages::saveSetup()
{
    // Does nothing while syncing is set or without a target. Both services are needed, because the
    // choices are applied on top of the setup read back from storage.
    if (syncing || !m_slots || !m_slots->hasTarget() || !m_services.storedSetup ||
        !m_services.storeSetup)
        return;
    MouthSetupChoices choices;
    choices.page = m_page;
    choices.picker = m_picker;
    choices.shapeSet = shapeSet;
    if (morphChannelCombo)
        choices.morphChannel = morphChannelCombo->currentText();
    choices.slotIndexes = m_slots->slotIndexes();
    choices.morphRows = morphRows;
    // A missing combo box or one without a selection counts as 0 and still takes its place, so
    // position i of the list belongs to combo box i.
    for (QComboBox* combo : std::as_const(customSlotCombos))
        choices.customRoles.append(combo ? std::max(combo->currentIndex(), 0) : 0);
    m_services.storeSetup(mouthSetupFromChoices(m_services.storedSetup(), choices));
}
