// The polyfill page: outline switch, outline width, draw order, and the fill and outline paints
// of the selected polyfill in every selected keyframe.
#include "director/core/director.h"
#include "director/properties/property_edit.h"

namespace {

// The selected polyfill of the first selected figure in that keyframe, or null.
Polyfill* selectedPolyfillIn(Director& d, Frame& frame, Figure** owner)
{
    if (d.selectedFigures.empty())
        return nullptr;
    const int figureAt = frame.getFigurePosition(d.selectedFigures.front());
    if (figureAt < 0)
        return nullptr;
    if (frame.figures.at(static_cast<std::size_t>(figureAt))
            .getPolyfillPosition(d.selectedPolyfill) < 0)
        return nullptr;
    Figure& figure = frame.figures[static_cast<std::size_t>(figureAt)];
    if (owner)
        *owner = &figure;
    return &figure.polyfills[static_cast<std::size_t>(
        figure.getPolyfillPosition(d.selectedPolyfill))];
}

// A popup drag of `owner` folds its steps into one record.
void oneShotPolyfillEdit(Director& d, const std::function<void(Figure&, Polyfill&, int)>& change,
                         int owner = propedit::NoDrag, bool dragging = false)
{
    if (d.selectedFigures.empty())
        return;
    propedit::FrameRecord record;
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (frame) {
            Frame before(*frame);
            Figure* figure = nullptr;
            if (Polyfill* polyfill = selectedPolyfillIn(d, *frame, &figure)) {
                change(*figure, *polyfill, n);
                record.frames.push_back(n);
                record.before.push_back(std::move(before));
                record.after.push_back(Frame(*propedit::keyframeOf(d, n)));
            }
        }
        d.updateThumbnail(n);
    }
    d.setSceneDirty();
    if (!d.selectedFrames.empty() && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    propedit::addPopupDragRecord(d, owner, dragging, record);
}

} // namespace

void Director::polyfillStrokeChanged(bool on)
{
    oneShotPolyfillEdit(*this,
                        [on](Figure&, Polyfill& polyfill, int) { polyfill.strokePath = on; });
}

void Director::polyfillOrderChanged(int order)
{
    oneShotPolyfillEdit(*this, [this, order](Figure& figure, Polyfill& polyfill, int n) {
        // The markers are rebuilt from every polyfill's code: the others' codes are taken from
        // where their markers stand now, so that only this polyfill moves.
        for (Polyfill& other : figure.polyfills)
            other.drawOrder = figure.getPolyfillDrawOrder(other.id);
        polyfill.drawOrder = order;
        figure.syncPolyfillMarkersFromDrawOrder();
        if (Layer* layer = propedit::activeLayerOf(*this))
            if (auto key = layer->frames.find(n); key != layer->frames.end())
                buildPainterPaths(key->second, activeLayer, figure.id);
    });
}

void Director::polyfillColorChanged(const QColor& color)
{
    // Polyfill::setColor drops the fill link and writes the colour into the fill paint too, so
    // the fill drawn is the new colour and not the swatch it was linked to.
    oneShotPolyfillEdit(*this,
                        [&color](Figure&, Polyfill& polyfill, int) { polyfill.setColor(color); });
}

void Director::polyfillStrokeColorChanged(const QColor& color, bool dragging)
{
    oneShotPolyfillEdit(
        *this,
        [&color](Figure&, Polyfill& polyfill, int) {
            polyfill.strokeColor = color;
            if (polyfill.strokeGradient.stops.empty())
                polyfill.strokeGradient = GradientData::solid(color);
            else
                polyfill.strokeGradient.setPrimaryColor(color);
        },
        propedit::PolyfillOutlineDrag, dragging);
}

void Director::polyfillStrokeGradientChanged(const GradientData& paint, bool dragging)
{
    // One owner with the solid outline colour: a drag that adds or drops a stop stays one step.
    oneShotPolyfillEdit(
        *this, [&paint](Figure&, Polyfill& polyfill, int) { polyfill.setStrokeGradient(paint); },
        propedit::PolyfillOutlineDrag, dragging);
}

void Director::polyfillStrokeWidthChanged(int width, bool dragging)
{
    if (selectedFigures.empty())
        return;
    propedit::sliderEdit(
        *this, propedit::PolyfillWidthDrag, dragging, selectedFrames,
        [this, width](Frame& frame, int) {
            Polyfill* polyfill = selectedPolyfillIn(*this, frame, nullptr);
            if (!polyfill)
                return false;
            polyfill->strokeWidth = width;
            return true;
        },
        true);
    if (!selectedFrames.empty() && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
}
