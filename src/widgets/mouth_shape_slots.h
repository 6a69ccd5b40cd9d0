#pragma once

#include "face/mouth_setup_choices.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

// The shape slots of the lip-sync window's Phonemes picker: one slot per mouth shape of the
// current set, each showing the frame of the mouth target that plays that shape, or Off.
class MouthShapeSlots : public QWidget
{
    Q_OBJECT
public:
    struct ShapeSlot
    {
        QString name;
        QString key;
        int index = -1; // frame of the target; -1 Off
        QLabel* thumbLabel = nullptr;
        QLabel* nameLabel = nullptr;
        QLabel* indexLabel = nullptr;
        QPushButton* prevButton = nullptr;
        QPushButton* nextButton = nullptr;
        QWidget* extra = nullptr; // under the index text, deleted with the slot
        QVBoxLayout* tile = nullptr; // the slot's cell of the grid
    };
    static constexpr int kThumbSide = 112;

    explicit MouthShapeSlots(QWidget* parent = nullptr);

    // Draws a frame of the target; without it every slot shows the placeholder.
    void setThumbnailSource(std::function<QPixmap(int frame, QSize size)> source);
    // The target the slots step through; frameCount 0 without one.
    void setTarget(bool hasTarget, int frameCount);
    bool hasTarget() const { return m_hasTarget; }
    int frameCount() const { return m_frameCount; }

    // One slot per key, five to a row. In lip-sync mode slot i starts on frame i (the last frame
    // for later slots); in motion-capture mode every slot starts Off.
    void rebuildShapeSlots(const QStringList& keys, const QStringList& names, bool forSelection);
    // Puts `widget` under slot i's index text (the slot takes it over); nothing for no such slot.
    void setSlotExtra(int i, QWidget* widget);
    // Puts each slot whose shape a frame's file name names on the first such frame.
    void applyFilenameShapeMapping(const QStringList& frameFileNames);

    int pinnedFrameIndex(int i) const;
    void clampAllSlotIndexes();
    void updateSlotIndexLabel(ShapeSlot& slot);
    QPixmap placeholderThumb() const;
    QPixmap offThumb() const;
    void refreshSlotThumbnails();
    // Between hold and release the slots are drawn once, at the release, however many steps
    // (rebuilding, mapping by file name, a stored map) set their frames in between.
    void holdThumbnails();
    void releaseThumbnails();
    // code = 2 x slot position, + 1 for Next.
    void imageNavClicked(int code);

    QList<ShapeSlot>& shapeSlots() { return m_slots; }
    const QList<ShapeSlot>& shapeSlots() const { return m_slots; }
    QList<std::pair<QString, int>> slotIndexes() const;

signals:
    // A slot was stepped by its buttons: the window stores the setup.
    void slotStepped();

private:
    QGridLayout* m_grid = nullptr;
    QList<ShapeSlot> m_slots;
    std::function<QPixmap(int, QSize)> m_thumbnail;
    bool m_hasTarget = false;
    int m_frameCount = 0;
    int m_thumbnailHolds = 0;
    bool m_thumbnailsOwed = false;
};

// The lip-sync window's pages and pickers and the saving of its choices into the target's mouth
// setup. The window supplies the stored setup and takes the new one.
class MouthSetupPages : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        std::function<MouthSetup()> storedSetup;
        std::function<void(const MouthSetup&)> storeSetup;
        // Live lip tracking with a generated mouth (motion-capture mode only).
        std::function<void(bool)> setTracksLips;
    };

    MouthSetupPages(MouthShapeSlots* shapeSlots, Services services, QObject* parent = nullptr);

    bool forSelection = true;
    bool syncing = false;
    int shapeSet = MouthShapeSet::PrestonBlair;
    QList<QComboBox*> customSlotCombos;    // item index = role
    QPointer<QComboBox> morphChannelCombo; // null until the morph page exists
    QList<MouthMorphStopRow> morphRows;    // the morph page's rows, in row order

    int page() const { return m_page; }
    int picker() const { return m_picker; }
    void setPage(int page);
    void setPicker(int picker);
    // Take the page or picker a stored setup asks for, without saving or switching lip tracking.
    void restorePage(int page) { m_page = page; }
    void restorePicker(int picker) { m_picker = picker; }
    void saveSetup();

private:
    QPointer<MouthShapeSlots> m_slots;
    Services m_services;
    int m_page = MouthSetupPage::Drawings;
    int m_picker = MouthSetupPicker::Phonemes;
};
