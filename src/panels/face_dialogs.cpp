#include "panels/face_dialogs.h"

#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "panels/create_eyes_dialog.h"
#include "panels/create_mouth_dialog.h"
#include "seams/user_messages.h"

#include <QCoreApplication>

namespace {

QWidget* faceDialogParent(Director& d)
{
    return d.mainWindow ? d.mainWindow->dialogParent() : nullptr;
}

// Whether the key the window was opened on still holds its figure with that segment: the window
// does not hold the canvas, and a Delete or an Undo there may have taken either away.
bool faceRequestTargetPresent(const Director& d, const FaceDialogRequest& request)
{
    if (request.layer < 0 || request.layer >= static_cast<int>(d.layers.size()))
        return false;
    const auto& frames = d.layers[static_cast<std::size_t>(request.layer)].frames;
    const auto key = frames.find(request.keyFrame);
    if (key == frames.end())
        return false;
    const Figure* figure = key->second.findFigure(request.figureId);
    return figure && figure->getSegmentPosition(request.segmentId) >= 0;
}

// Brings the window of that kind forward when one is open; otherwise opens a new one, modeless,
// that builds on the request when it is accepted and deletes itself when it finishes.
template <typename Dialog, typename Accepted>
void openFaceDialog(Director& d, const FaceDialogRequest& request, Accepted accepted)
{
    QWidget* parent = faceDialogParent(d);
    if (parent) {
        if (Dialog* open = parent->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly)) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* dialog = new Dialog(parent);
    dialog->setModal(false);
    dialog->setWindowModality(Qt::NonModal);
    QObject::connect(dialog, &QDialog::accepted, dialog, [&d, dialog, request, accepted] {
        // A clip edit begun or ended, or another part shown, since the window opened: the ids
        // it took may name another figure now. On the same stage the figure may be gone.
        if (!(currentFaceStage(d) == request.stage) || !faceRequestTargetPresent(d, request)) {
            installedUserMessages().showMessage(QCoreApplication::translate(
                "FaceDialogs", "The figure this window was opened for is no longer on the "
                               "stage. Nothing was made."));
            return;
        }
        accepted(d, *dialog, request);
    });
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
    dialog->raise();
}

} // namespace

void createMouthAccepted(Director& d, const CreateMouthDialog& dialog,
                         const FaceDialogRequest& request)
{
    runOnCapturedKey(d, request, [&] {
        d.createMouthClip(request.figureId, request.segmentId, dialog.style(), dialog.look());
    });
}

void createEyesAccepted(Director& d, const CreateEyesDialog& dialog,
                        const FaceDialogRequest& request)
{
    runOnCapturedKey(d, request, [&] {
        d.createEyesClip(request.figureId, request.segmentId, dialog.style(), dialog.placement(),
                         dialog.look());
    });
}

void installFaceDialogs(Director& director)
{
    faceDialogsCloser() = [&director] {
        QWidget* parent = faceDialogParent(director);
        if (!parent)
            return;
        for (QDialog* open : parent->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<CreateMouthDialog*>(open) || qobject_cast<CreateEyesDialog*>(open))
                open->close();
    };
    createMouthDialogOpener() = [](Director& d, const FaceDialogRequest& request) {
        openFaceDialog<CreateMouthDialog>(d, request, createMouthAccepted);
    };
    createEyesDialogOpener() = [](Director& d, const FaceDialogRequest& request) {
        openFaceDialog<CreateEyesDialog>(d, request, createEyesAccepted);
    };
}
