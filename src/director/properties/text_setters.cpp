// The text page: a text figure's text, font and style, and the outline that text figures and
// ordinary figures share, in every selected keyframe of the active layer.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"

#include <functional>

namespace {

// Which figures a one-shot text setter may change.
enum class TextTarget {
    TextFigure, // the primary figure, only while it has no segments
    AnyFigure,  // the primary figure, whatever its kind
};

// The one-shot walk of the text setters: the primary figure in each selected keyframe, copied
// before and after the change. The refresh runs even when nothing was changed; the undo step only
// when something was.
propedit::FrameRecord textEdit(Director& d, TextTarget target,
                               const std::function<void(Figure&)>& change, bool dragging = false)
{
    propedit::FrameRecord record;
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        const Figure* present = frame->findFigure(d.selectedFigures.front());
        if (!present)
            continue;
        if (target == TextTarget::TextFigure && present->segments.size() > 0)
            continue;
        Frame before(*frame);
        change(*frame->findFigureMutable(d.selectedFigures.front()));
        d.updateThumbnail(n);
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*propedit::keyframeOf(d, n)));
    }
    d.setSceneDirty();
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    return record;
}

// A popup drag of `owner` folds its steps into one record.
void oneShotTextEdit(Director& d, TextTarget target, const std::function<void(Figure&)>& change,
                     int owner = propedit::NoDrag, bool dragging = false)
{
    if (d.selectedFigures.empty())
        return;
    propedit::FrameRecord record = textEdit(d, target, change, dragging);
    propedit::addPopupDragRecord(d, owner, dragging, record);
}

} // namespace

void Director::textChanged(const QString& text)
{
    if (selectedFigures.empty())
        return;
    const QString stored = text.isEmpty() ? QString::fromLatin1(kTextFigurePlaceholder) : text;
    propedit::FrameRecord record =
        textEdit(*this, TextTarget::TextFigure, [&stored](Figure& f) { f.setText(stored); });
    if (record.frames.empty())
        return;
    // The text box reports every keystroke. Typing on in the same figure folds into the step the
    // first keystroke made, as long as nothing else entered the history since: one edit, one step.
    Undo& undo = Undo::instance();
    const bool sameSession = textEditSession.serial == undo.historySerial() &&
                             textEditSession.figureId == selectedFigures.front() &&
                             textEditSession.layer == activeLayer &&
                             textEditSession.frames == record.frames;
    if (!sameSession || !undo.extendLastChangedFrames(record.frames, activeLayer, record.after)) {
        const std::vector<int> frames = record.frames;
        propedit::addFrameRecord(*this, record);
        textEditSession.frames = frames;
    }
    textEditSession.serial = undo.historySerial();
    textEditSession.figureId = selectedFigures.front();
    textEditSession.layer = activeLayer;
}

void Director::fontChanged(const QString& font)
{
    oneShotTextEdit(*this, TextTarget::TextFigure, [&font](Figure& f) { f.font = font; });
}

void Director::fontStyleChanged(int style)
{
    oneShotTextEdit(*this, TextTarget::TextFigure, [style](Figure& f) { f.fontStyle = style; });
}

void Director::strokeTextChanged(bool on)
{
    oneShotTextEdit(*this, TextTarget::AnyFigure, [on](Figure& f) { f.strokeText = on; });
}

void Director::strokeColorChanged(const QColor& color, bool dragging)
{
    oneShotTextEdit(
        *this, TextTarget::AnyFigure, [&color](Figure& f) { f.setTextStrokeColor(color); },
        propedit::TextOutlineDrag, dragging);
}

void Director::strokeGradientChanged(const GradientData& paint, bool dragging)
{
    oneShotTextEdit(
        *this, TextTarget::AnyFigure, [&paint](Figure& f) { f.setTextStrokeGradient(paint); },
        propedit::TextOutlineDrag, dragging);
}

void Director::strokeWidthChanged(int width, bool dragging)
{
    if (selectedFigures.empty())
        return;
    Undo& undo = Undo::instance();
    const bool mine = propedit::ownsPendingDrag(*this, propedit::TextStrokeWidthDrag);
    std::vector<int> frames;
    std::vector<Frame> before;
    for (int n : selectedFrames) {
        Frame* frame = propedit::keyframeOf(*this, n);
        if (!frame)
            continue;
        // Every selected keyframe is collected, whether or not a selected figure is in it.
        if (!undo.isPending()) {
            frames.push_back(n);
            before.push_back(Frame(*frame));
        }
        for (int id : selectedFigures)
            if (Figure* figure = frame->findFigureMutable(id))
                figure->textStrokeWidth = width;
    }
    const bool opened = !undo.isPending() && !frames.empty();
    if (opened) {
        undo.startChangedFramesUndo(std::move(frames), std::move(before), activeLayer);
        propertyDragOwner = propedit::TextStrokeWidthDrag;
    }
    if (!dragging && (mine || opened)) {
        std::vector<Frame> after;
        const std::vector<int> held = undo.pendingItem().changedFrameIndices;
        for (int n : held) {
            updateThumbnail(n);
            const Frame* frame = propedit::keyframeOf(*this, n);
            after.push_back(frame ? Frame(*frame) : Frame());
        }
        undo.finalizeChangedFramesUndo(std::move(after));
        propertyDragOwner = propedit::NoDrag;
        if (selectedFrames.size() > 1 && viewer)
            viewer->invalidateOnions();
    }
    updateViews(dragging);
    setSceneDirty();
}

// Slots that nothing connects to; they stay so that older wiring finds them.
void Director::fontStrokeColorChanged(const QColor&)
{}

void Director::fontGradientColorChanged(const QColor&)
{}

void Director::fontStrokeWidthChanged(int)
{}
