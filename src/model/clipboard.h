#pragma once

#include "model/figure.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/group.h"

#include <QObject>

#include <vector>

// The program's own copy buffer for scene content (not the system clipboard): keyframes with the
// frame numbers they came from, or figures. One instance at a time, torn down with the scene
// controller.
class Clipboard : public QObject
{
    Q_OBJECT

public:
    enum ContentKind : int { Nothing = 0, Keyframes = 1, Figures = 2 };

    // The one clipboard, constructed empty on first use. Its copies of frames and figures must
    // go while the application object still exists, so it is torn down with the scene
    // controller; the next call after that builds a fresh one at the same address.
    static Clipboard& instance();
    static void tearDownInstance();
    // Replaces the clipboard by an empty one at the same address (between tests).
    static void resetInstance();

    // Empties the lists (what follows is of the open document); contentKind keeps its value.
    void clearClipboard();
    void addFigure(Figure figure);
    void addFrame(Frame frame);
    void addFrameAbsKey(int frame);
    // Keeps copies of the figure-scope effect clips of the figure among a layer's clips.
    void addFigureFxClipsOf(const std::vector<FxClip>& layerClips, int figureId);

    std::vector<Figure> figures;
    std::vector<Frame> frames;     // ascending frame numbers
    std::vector<int> frameAbsKeys; // parallel to frames
    // The effect clips of the copied figures as they were at the copy: a figure's effects live
    // in its layer's clips, so a paste where they are not gives the pasted figure these.
    std::vector<FxClip> figureFxClips;
    int contentKind = Nothing;
    // The content was copied from a document since replaced: its ids of image groups, clips and
    // effect clips name nothing of the open one.
    bool fromEarlierDocument = false;

private:
    Clipboard() = default;
    ~Clipboard() override = default;
};

// Layers to use for a clip instead of its stored ones (while the clip is edited on the stage).
struct ClipLiveLayers
{
    int clipId = -1;
    const std::vector<Layer>* layers = nullptr; // null: use the stored layers
};

// True when placing clip `placedId` inside clip `containerId` would make a clip contain itself,
// directly or through the clips it holds.
bool clipWouldCycle(const std::vector<Group>& clips, int containerId, int placedId,
                    const std::vector<ClipLiveLayers>& liveLayers);
