#pragma once

class Director;
class QWidget;

// Lets the Create Mouth and Create Eyes commands open their windows over the main window.
void installFaceDialogs(Director& director);

// The accept handlers: build the clip on the figure, segment, layer and key captured when the
// window opened, leaving the user's active layer and key as they are.
class CreateMouthDialog;
class CreateEyesDialog;
struct FaceDialogRequest;
void createMouthAccepted(Director& d, const CreateMouthDialog& dialog,
                         const FaceDialogRequest& request);
void createEyesAccepted(Director& d, const CreateEyesDialog& dialog,
                        const FaceDialogRequest& request);
