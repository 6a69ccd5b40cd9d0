/*
 * Reads the older form of a scene or clip, in which a document is a list of frame elements that
 * each hold their layers, into layers that each hold their keys. Each frame is first gathered
 * whole in a temporary state, because its tween values and its layers may come in any order, and
 * is then stored in one step. The target selects the outcome: a clip gets a plain list of frames,
 * while a scene gets keys on its layers plus optional thumbnails, markers and settings. Failure is
 * reported through the reader's error, which ends the loop.
 */
#include "project/legacy_frames_xml.h"

#include "model/frame_thumbnail.h"
#include "model/interpolation_options.h"
#include "morph/morph_legacy_handles.h"
#include "morph/morph_xml.h"

#include <QColor>
#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Each frame element becomes a key on every layer, so a few bytes of frame elements after a
// frame naming many layers would make millions of keys. A document may hold as many of these
// keys as it has characters read so far (a real one spends tens of characters on each layer of
// a frame), past a first allowance that no real document of this form comes near.
constexpr qint64 kLegacyKeyAllowance = 100000;

// Empty text, text that is no number and a number outside the int range all give 0.
int legacyTextInt(QXmlStreamReader& reader)
{
    bool ok = false;
    const int value = reader.readElementText(QXmlStreamReader::SkipChildElements).toInt(&ok);
    return ok ? value : 0;
}

struct LegacyFrameState
{
    // Taken from the element's name and used for thumbnails, markers and error text. The key on
    // the layers does not come from it.
    int frameNumber = 0;
    QImage thumbnail;
    std::vector<Frame> frames; // by layer
    int tweenType = 0;
    int tweenStep = 1;
    bool marker = false;
    QColor markerColor = QColor(Qt::green);
};

// Fills state.frames by layer. A layer's index is its position among the children, not the number
// in its name, and a child that is skipped still uses up a position: if the second child is not a
// layer, the third still goes to index 2.
void readLegacyFrameLayers(QXmlStreamReader& reader, LegacyFrameState& state,
                           const LegacyFramesTarget& target, const FigureElementReader& readFigure)
{
    int count = 0;
    while (reader.readNextStartElement()) {
        const int k = count++;
        if (!reader.name().contains(QLatin1String("LayerNo")) || k >= kMaxDocumentLayers) {
            reader.skipCurrentElement();
            continue;
        }
        if (static_cast<int>(state.frames.size()) < k + 1)
            state.frames.resize(static_cast<std::size_t>(k) + 1);
        // The scene's layers grow here already, ahead of the frame being stored; a clip has no
        // layer list to grow.
        if (!target.clipFrames && static_cast<int>(target.layers->layers.size()) < k + 1)
            target.layers->layers.resize(static_cast<std::size_t>(k) + 1);
        Frame& frame = state.frames[static_cast<std::size_t>(k)];
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Morphs"))
                MorphXml::readChannels(reader, frame.morphChannels);
            else if (reader.name().contains(QLatin1String("Figure")) && readFigure)
                readFigure(reader, frame);
            else
                reader.skipCurrentElement();
        }
        // Has to wait until the whole layer is read, as the channels and the figures may come in
        // either order.
        morphConvertLegacyHandleOffsets(frame);
    }
}

void readLegacyFrameChildren(QXmlStreamReader& reader, LegacyFrameState& state,
                             const LegacyFramesTarget& target,
                             const FigureElementReader& readFigure)
{
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Thumbnail") || name == QLatin1String("ThumbnailHash")) {
            // The text is read even when it goes unused, since that moves the reader to the end
            // tag before the loop continues.
            const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            // A clip's frames keep no thumbnail, so theirs are not decoded at all.
            if (target.clipFrames || !target.thumbnails || !target.thumbnailDecoder)
                continue;
            FrameThumbnailDecoder::Result result = FrameThumbnailDecoder::Result::Undecodable;
            state.thumbnail = QImage();
            if (name == QLatin1String("Thumbnail")) {
                result = target.thumbnailDecoder->decodeBase64(text.toLatin1(), &state.thumbnail);
            } else if (target.assets) {
                const auto found = target.assets->find(text);
                if (found != target.assets->end())
                    result =
                        target.thumbnailDecoder->decodeAsset(text, found->second, &state.thumbnail);
            }
            // Only this result stops the document. A picture that cannot be decoded, or a hash
            // that the assets do not hold, lets reading go on.
            if (result == FrameThumbnailDecoder::Result::TooLarge) {
                reader.raiseError(
                    QCoreApplication::translate(
                        "LegacyFrames",
                        "The thumbnail of frame %1 is too large for a file this small.")
                        .arg(state.frameNumber));
                return;
            }
        } else if (target.settings && readSceneInfoChild(reader, *target.settings)) {
            // The call has already consumed the element when it returns true. On false it has read
            // nothing, so the name is still good for the tests below.
            continue;
        } else if (name == QLatin1String("Layer1Visible") ||
                   name == QLatin1String("Layer2Visible") ||
                   name == QLatin1String("Layer3Visible")) {
            // Character 5 is the digit: "Layer2Visible" gives 2 - 1 = 1, the second entry of the
            // list. Entries added to reach that position start as visible.
            const std::size_t bit = static_cast<std::size_t>(name.at(5).digitValue() - 1);
            const bool visible = reader.readElementText(QXmlStreamReader::SkipChildElements) ==
                                 QLatin1String("true");
            if (!target.clipFrames) {
                std::vector<bool>& list = target.layers->visible;
                if (list.size() <= bit)
                    list.resize(bit + 1, true);
                list[bit] = visible;
            }
        } else if (name == QLatin1String("TweenType")) {
            state.tweenType = InterpolationOptions::clampTweenType(legacyTextInt(reader));
        } else if (name == QLatin1String("TweenStepAmount")) {
            state.tweenStep = legacyTextInt(reader);
        } else if (name == QLatin1String("MarkerSet")) {
            state.marker = reader.readElementText(QXmlStreamReader::SkipChildElements) ==
                           QLatin1String("true");
        } else if (name == QLatin1String("MarkerColor")) {
            state.markerColor =
                QColor::fromString(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (name == QLatin1String("Layers")) {
            readLegacyFrameLayers(reader, state, target, readFigure);
        } else {
            reader.skipCurrentElement();
        }
    }
}

// Moves the gathered frame to its target. Must run after all children of the frame are read.
void storeLegacyFrame(QXmlStreamReader& reader, LegacyFrameState& state,
                      const LegacyFramesTarget& target)
{
    // A step of 0, which unreadable text also gives, becomes 1, and 25 becomes 10.
    const int step = std::clamp(state.tweenStep, 1, 10);
    // A clip keeps only the first layer of each frame; a frame without layers still adds an empty
    // one, so the list keeps its timing.
    if (target.clipFrames) {
        Frame frame = state.frames.empty() ? Frame() : state.frames.front();
        frame.tweenType = state.tweenType;
        frame.tweenStepAmount = step;
        target.clipFrames->push_back(std::move(frame));
        return;
    }
    if (!state.thumbnail.isNull() && target.thumbnails)
        (*target.thumbnails)[state.frameNumber] = state.thumbnail;
    if (state.marker && target.markers)
        (*target.markers)[state.frameNumber].color = state.markerColor;
    std::vector<Layer>& layers = target.layers->layers;
    if (layers.empty())
        layers.resize(1);
    // Keys are handed out by counting: with three keys on the first layer the next is 3, whatever
    // number the frame element carries. This relies on the first layer gaining a key with each
    // stored frame.
    const int key = static_cast<int>(layers.front().frames.size());
    if (key > kMaxDocumentKeyframe)
        return;
    const qint64 layerCount = static_cast<qint64>(std::max(layers.size(), state.frames.size()));
    // Tested before the keys are made. With 10000 layers, key 9 asks for 10 * 10000 = 100000 and
    // passes; key 10 asks for 110000 and needs that many characters read. The 64-bit product
    // cannot overflow at these limits.
    if ((static_cast<qint64>(key) + 1) * layerCount >
        std::max(kLegacyKeyAllowance, reader.characterOffset())) {
        reader.raiseError(QCoreApplication::translate(
                              "LegacyFrames", "Too many frames for %1 layers in a file this small.")
                              .arg(layerCount));
        return;
    }
    if (state.frames.size() > layers.size())
        layers.resize(state.frames.size());
    // Layers that the frame does not name get an empty key, so an earlier picture does not carry
    // on there and the count on the first layer stays right.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Frame frame = i < state.frames.size() ? state.frames[i] : Frame();
        frame.tweenType = state.tweenType;
        frame.tweenStepAmount = step;
        layers[i].frames[key] = std::move(frame);
    }
}

} // namespace

void readLegacyFramesElement(QXmlStreamReader& reader, const LegacyFramesTarget& target,
                             const FigureElementReader& readFigure)
{
    if (!target.clipFrames && !target.layers) {
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        if (!reader.name().contains(QLatin1String("Frame_"))) {
            reader.skipCurrentElement();
            continue;
        }
        LegacyFrameState state;
        bool ok = false;
        // Skips the six characters of "Frame_", so "Frame_12" gives 12. A number that is
        // unreadable or out of range falls back to 0, and the frame is still read.
        state.frameNumber = reader.name().mid(6).toInt(&ok);
        if (!ok || state.frameNumber < 0 || state.frameNumber > kMaxDocumentKeyframe)
            state.frameNumber = 0;
        readLegacyFrameChildren(reader, state, target, readFigure);
        // Checked before storing, so a frame cut short by an error leaves no keys, thumbnail or
        // marker.
        if (reader.hasError())
            return;
        storeLegacyFrame(reader, state, target);
        if (reader.hasError())
            return;
    }
}
