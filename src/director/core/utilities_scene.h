#pragma once

#include "geometry/utilities_scene.h"

class Director;

// The scene of the figure editing operations read from the running Director: its layers,
// playhead, selection and drag state, its keyframe look-ups, the canvas and the open undo record.
// Messages go to the installed user messages.
class DirectorUtilitiesScene : public UtilitiesScene
{
public:
    explicit DirectorUtilitiesScene(Director* director = nullptr);

    std::vector<Layer>& sceneLayers() override;
    int sceneCurrentLayer() const override;
    int sceneCurrentFrame() const override;
    std::vector<int> sceneSelectedFigureIds() const override;
    void setSceneSelectedFigureIds(const std::vector<int>& ids) override;
    int sceneGrabbedFigureId() const override;
    int sceneSelectedSegmentId() const override;
    void setSceneSelectedSegmentId(int id) override;
    bool grabAngleOffsetActive() const override;
    double grabAngleOffset() const override;
    bool soloRotateDragMode() const override;
    std::vector<int> resolveCoMoveSegmentIds(const Figure& figure, int segmentId,
                                             bool ignore) override;
    int nextContentKeyframeAbs(int layerIndex, int frameKey) override;
    void invalidateFigureInkCaches(int layerIndex, int figureId) override;
    double sceneLengthFromScreenPixels(double px) const override;
    void appendExtraChangedFramesToPending(const std::vector<int>& keys,
                                           const std::vector<Frame>& before,
                                           const std::vector<Frame>& after) override;
    void showMessage(const QString& text) override;

    Director* director = nullptr;
};
