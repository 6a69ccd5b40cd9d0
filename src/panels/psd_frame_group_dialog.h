#pragma once

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QDrag;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
struct PsdImportResult;

// Asks, for every folder of an imported Photoshop document that could be a set of frames,
// whether its drawings come in as the frames of one clip or as separate parts, and in which order
// the frames run. When the user pressed "Import": `chosenFolders` gets the folders marked as
// frames (in card order), `frameOrders` is cleared and gets each chosen folder's frame order, and
// the answer is true. Otherwise both outputs are left as they were and the answer is false.
bool choosePsdFrameGroups(QWidget* parent, const PsdImportResult& result, const QString& fileName,
                          std::vector<int>& chosenFolders,
                          QHash<int, std::vector<int>>& frameOrders);

// The dialog behind choosePsdFrameGroups: one card per candidate folder with a strip of
// thumbnails that can be reordered by dragging, a grid of the other visible drawings, and a line
// that sums up what the import will make. Its fields are open so that the import and the tests
// can read the choices.
class PsdFrameGroupDialog : public QDialog
{
    Q_OBJECT
public:
    struct FrameSet
    {
        int folderId = -1;
        QString name;
        int visibleCount = 0;     // drawings that come in as parts of their own
        bool chainHidden = false; // the folder or one above it is hidden
        QFrame* stripFrame = nullptr;
        QHBoxLayout* stripLayout = nullptr;
        QLabel* hintLabel = nullptr;
        // Per frame, all in the current frame order.
        std::vector<int> frames;
        std::vector<QLabel*> numberLabels;
        std::vector<QLabel*> tagLabels;
        std::vector<bool> hidden;
        QPushButton* asFramesButton = nullptr;
        QPushButton* asPartsButton = nullptr;
    };

    PsdFrameGroupDialog(const PsdImportResult& result, const QString& fileName,
                        QWidget* parent = nullptr);
    ~PsdFrameGroupDialog() override;

    void refreshSet(int row);
    void refreshSummary();
    QString summaryText() const;
    std::vector<int> markedFolderIds() const;
    std::vector<int> frameOrder(int folderId) const;
    void moveFrame(int row, int from, int to);

    QLabel* summaryLabel = nullptr;
    std::vector<FrameSet> sets;
    int looseCount = 0;
};

// The drop target of one card: frames dragged within it are moved, frames of other cards refused.
class FrameStrip : public QWidget
{
    Q_OBJECT
public:
    FrameStrip(int setIndex, PsdFrameGroupDialog* dialog, QWidget* parent = nullptr);

    int setIndex = 0;
    PsdFrameGroupDialog* dialog = nullptr;
    QHBoxLayout* layout = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// One draggable thumbnail of a strip.
class FrameThumb : public QWidget
{
    Q_OBJECT
public:
    FrameThumb(int setIndex, int pixelId, QWidget* parent = nullptr);

    int setIndex = 0;
    int pixelId = -1;
    QPoint pressPos;

    // Runs a started drag; the default runs it with QDrag::exec. Tests install a runner that
    // records the drag instead (exec needs a real window system); an empty function restores the
    // default.
    using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
    static void setDragRunner(DragRunner runner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The drag payload of a frame: its card's row and its pixel id, as two big-endian 32-bit ints.
QByteArray encodePsdFramePayload(int setIndex, int pixelId);
// False when the bytes are not such a payload.
bool decodePsdFramePayload(const QByteArray& bytes, int* setIndex, int* pixelId);
