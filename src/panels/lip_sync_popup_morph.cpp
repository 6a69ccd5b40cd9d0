// The Morph page: one row per stop of the chosen channel, each with a preview of the mouth at that
// stop, its value and the mouth shape it stands for; for motion capture also the controller button
// and the key that hold the mouth on that stop.
#include "panels/lip_sync_popup.h"
#include "widgets/user_number.h"

#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "face/mouth_setup_rules.h"
#include "model/group.h"
#include "morph/morph_evaluate.h"
#include "motion/motion_binding.h"
#include "widgets/gamepad_combo.h"
#include "widgets/mouth_key_capture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool samePosition(double a, double b)
{
    return std::abs(a - b) < 1e-4;
}

// The segment a channel switches when it swaps drawings: the one whose shown clip frame or
// picture it sets. A change that sets both counts as a clip-frame change.
struct SwitchedSegment
{
    int figureId = -1;
    int segmentId = -1;
    bool clipFrame = false;
    std::optional<int> value;
};

std::optional<SwitchedSegment> firstSwitchedSegment(const MorphTarget& change)
{
    for (const MorphFigureDelta& figure : change.figures) {
        for (const MorphSegmentDelta& segment : figure.segments) {
            if (!segment.groupFrame.present() && !segment.imageIndex.present())
                continue;
            SwitchedSegment found;
            found.figureId = figure.id;
            found.segmentId = segment.id;
            found.clipFrame = segment.groupFrame.present();
            found.value = found.clipFrame ? *segment.groupFrame.value : *segment.imageIndex.value;
            return found;
        }
    }
    return std::nullopt;
}

// A clip at one of its frames, as a 72-pixel preview. When the clip's own pose at that frame has
// a figure with segments, that figure frames it in place of the mouth's.
QPixmap renderNestedClip(Director& director, const Figure& mouthFigure, int clipId, int frame)
{
    const int at = director.getGroupPosition(clipId);
    if (at < 0)
        return QPixmap();
    const Group& clip = director.groups[std::size_t(at)];
    const Figure* framing = &mouthFigure;
    if (const Frame* pose = clip.poseSlot(frame);
        pose && !pose->figures.empty() && !pose->figures.front().segments.empty())
        framing = &pose->figures.front();
    return director.viewer->renderGroupFrameToPixmap(clip, *framing, frame, 72);
}

QPixmap pictureOfImageGroup(Director& director, int imageGroupId, int index)
{
    CaddyTarget pictures;
    pictures.valid = true;
    pictures.isImageGroup = true;
    pictures.targetId = imageGroupId;
    return director.lipSyncThumbnail(pictures, index, QSize(72, 72));
}

// The mouth at channel value `value`. A channel that swaps the drawing or picture of a segment
// inside the mouth is shown by that segment's own content at the stop; any other channel by the
// mouth clip drawn with the channel at that value. Null when nothing can be drawn.
QPixmap morphStopPreview(Director& director, const CaddyTarget& target, const Group& clip,
                         int layer, int key, const QString& name, double value)
{
    if (!director.viewer)
        return QPixmap();
    const Frame& kept = clip.layers[std::size_t(layer)].frames.at(key);
    const auto channel = std::find_if(kept.morphChannels.begin(), kept.morphChannels.end(),
                                      [&](const MorphChannel& c) { return c.name == name; });
    if (channel == kept.morphChannels.end())
        return QPixmap();

    std::optional<SwitchedSegment> switched =
        firstSwitchedSegment(morphEvaluateChannel(*channel, value));
    if (!switched || switched->segmentId < 0) {
        // Between stops (or at rest) nothing is switched yet: the first stop that switches a
        // segment names it, and the segment shows what it holds now.
        switched.reset();
        for (const MorphStop& stop : channel->stops) {
            std::optional<SwitchedSegment> named = firstSwitchedSegment(stop.target);
            if (named && named->segmentId >= 0) {
                named->value.reset();
                switched = named;
                break;
            }
        }
    }
    const Figure* holder = switched ? kept.findFigure(switched->figureId) : nullptr;
    const int segmentAt = holder ? holder->getSegmentPosition(switched->segmentId) : -1;
    if (segmentAt < 0) {
        // The scene's own clip, resolved with the value: every layer is drawn and the clip's
        // links follow the channel, where shaping one key of a copy would show only the first
        // layer's drawing.
        return director.viewer->renderMorphedGroupFrameToPixmap(clip, target.figure, key, 72,
                                                                MorphWeightMap{{name, value}});
    }

    const Segment& segment = holder->segments[std::size_t(segmentAt)];
    if (!switched->value || *switched->value < 0) {
        if (segment.segGroupId >= 0)
            return renderNestedClip(director, target.figure, segment.segGroupId,
                                    std::max(segment.segGroupFrame, 0));
        if (segment.imageGroupId >= 0)
            return pictureOfImageGroup(director, segment.imageGroupId,
                                       std::max(segment.imageIndex, 0));
        return QPixmap();
    }
    if (switched->clipFrame)
        return renderNestedClip(director, target.figure, segment.segGroupId, *switched->value);
    return pictureOfImageGroup(director, segment.imageGroupId, *switched->value);
}

} // namespace

QString LipSyncPopup::morphStopLabel(double position)
{
    const double whole = std::round(position);
    if (samePosition(position, whole))
        return tr("Stop %1").arg(qint64(whole));
    return tr("Stop %1").arg(userNumber(position, 'g', 4));
}

void LipSyncPopup::rebuildMorphStops()
{
    // A running key capture goes on across the rebuild: it holds the stop's position, not a
    // row, so the key still binds there even when no row of that position is left.
    while (QLayoutItem* item = m_morphStopsGrid->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_morphStopRows.clear();
    if (!m_hasFrameTarget || m_mouthTarget.isImageGroup)
        return;
    const int clipAt = m_director.getGroupPosition(m_mouthTarget.targetId);
    if (clipAt < 0)
        return;
    QWidget* rows = m_morphStopsGrid->parentWidget();
    const Group& clip = m_director.groups[std::size_t(clipAt)];
    const QString name = m_channelCombo->currentText();
    const MorphChannel* channel = nullptr;
    int channelLayer = -1;
    int channelKey = -1;
    for (std::size_t l = 0; l < clip.layers.size() && !channel; ++l) {
        for (const auto& [key, frame] : clip.layers[l].frames) {
            const auto found = std::find_if(frame.morphChannels.begin(), frame.morphChannels.end(),
                                            [&](const MorphChannel& c) { return c.name == name; });
            if (found != frame.morphChannels.end()) {
                channel = &*found;
                channelLayer = int(l);
                channelKey = key;
                break;
            }
        }
    }

    std::vector<double> positions;
    double rest = 0.0;
    if (channel) {
        rest = channel->restPosition();
        bool restIsStop = false;
        for (const MorphStop& stop : channel->stops) {
            positions.push_back(stop.position);
            restIsStop = restIsStop || samePosition(stop.position, rest);
        }
        if (!restIsStop)
            positions.push_back(rest);
        std::sort(positions.begin(), positions.end());
        std::vector<double> kept;
        for (const double p : positions) {
            if (kept.empty() || !samePosition(p, kept.back()))
                kept.push_back(p);
        }
        positions = kept;
    }
    if (positions.empty()) {
        auto* none = new QLabel(tr("This channel has no stops yet."), rows);
        none->setWordWrap(true);
        m_morphStopsGrid->addWidget(none, 0, 0);
        return;
    }

    const MouthSetup setup = storedSetup();
    QStringList names;
    QStringList keys;
    QString restKey;
    QString buttonTip;
    if (m_morphSetCombo->currentData().toInt() == OpenClosed) {
        names = shapeNamesForSet(OpenClosed);
        keys = shapeKeysForSet(OpenClosed);
        restKey = QStringLiteral("closed");
        buttonTip = tr("Shows this stop while held. Release returns to Closed.");
    } else if (m_forSelection) {
        names = shapeNamesForSet(PrestonBlair);
        keys = shapeKeysForSet(PrestonBlair);
        restKey = QStringLiteral("mbp");
    } else {
        for (const QString& n : mouthExpressionNames())
            names << tr(n.toUtf8().constData());
        keys = mouthExpressionKeys();
        restKey = QStringLiteral("mouthClose");
        buttonTip = tr("Shows this stop while held. A button takes the mouth off the camera. "
                       "Nothing held stays on the rest stop.");
    }
    const qsizetype shapes = std::min(names.size(), keys.size());
    const MotionBinding* binding = motionBinding(m_director);
    m_morphStopsGrid->setColumnStretch(2, 1);

    for (int i = 0; i < int(positions.size()); ++i) {
        const double p = positions[std::size_t(i)];
        const bool isRest = samePosition(p, rest);

        auto* preview = new QLabel(rows);
        preview->setFixedSize(72, 72);
        preview->setAlignment(Qt::AlignCenter);
        preview->setStyleSheet(QStringLiteral("QLabel {  background-color: #2b2b2b;  border: 1px "
                                              "solid #5a5a5a;  border-radius: 4px;}"));
        // The rest stop is shown a touch off rest, where the channel starts to move.
        QPixmap picture =
            morphStopPreview(m_director, m_mouthTarget, clip, channelLayer, channelKey, name,
                             isRest ? std::min(rest + 0.001, channel->maximum) : p);
        if (picture.isNull()) {
            picture = QPixmap(72, 72);
            picture.fill(QColor(43, 43, 43));
        }
        preview->setPixmap(picture);

        auto* label = new QLabel(morphStopLabel(p), rows);
        auto* shapeCombo = new QComboBox(rows);
        shapeCombo->addItem(tr("None"), QString());
        for (qsizetype k = 0; k < shapes; ++k)
            shapeCombo->addItem(names.at(k), keys.at(k));
        // The first stored stop at this position decides, even when it has no key.
        QString key;
        for (const MouthMorphStop& stop : setup.morphStops) {
            if (samePosition(stop.position, p)) {
                key = stop.key;
                break;
            }
        }
        if (key.isEmpty() && isRest)
            key = restKey;
        const int keyAt = key.isEmpty() ? -1 : shapeCombo->findData(key);
        shapeCombo->setCurrentIndex(keyAt > 0 ? keyAt : 0);

        MorphStopRow row;
        row.position = p;
        row.shapeCombo = shapeCombo;
        m_morphStopsGrid->addWidget(preview, i, 0, Qt::AlignVCenter);
        m_morphStopsGrid->addWidget(label, i, 1, Qt::AlignVCenter);
        m_morphStopsGrid->addWidget(shapeCombo, i, 2);
        if (!m_forSelection) {
            auto* buttonCombo = new QComboBox(rows);
            fillGamepadCombo(buttonCombo, 7);
            buttonCombo->setToolTip(buttonTip);
            buttonCombo->setFixedWidth(88);
            int button = 0;
            if (binding) {
                for (const MotionMouthButton& entry : binding->mouthButtons) {
                    if (samePosition(entry.pos, p)) {
                        button = entry.pad;
                        break;
                    }
                }
            }
            const int buttonAt = buttonCombo->findData(button);
            buttonCombo->setCurrentIndex(buttonAt > 0 ? buttonAt : 0);
            auto* keyButton = new QToolButton(rows);
            keyButton->setText(tr("Key"));
            keyButton->setToolTip(
                tr("Press, then a key. Hold that key to show this stop. Escape clears it."));
            keyButton->setFixedWidth(52);
            m_morphStopsGrid->addWidget(buttonCombo, i, 3, Qt::AlignVCenter);
            m_morphStopsGrid->addWidget(keyButton, i, 4, Qt::AlignVCenter);
            row.buttonCombo = buttonCombo;
            row.keyButton = keyButton;
        }
        m_morphStopRows.append(row);

        connect(shapeCombo, &QComboBox::currentIndexChanged, this, [this, shapeCombo] {
            if (m_updating)
                return;
            // A shape stands on one stop at most.
            const QString chosen = shapeCombo->currentData().toString();
            if (!chosen.isEmpty()) {
                for (const MorphStopRow& other : std::as_const(m_morphStopRows)) {
                    if (other.shapeCombo != shapeCombo &&
                        other.shapeCombo->currentData().toString() == chosen) {
                        const QSignalBlocker block(other.shapeCombo);
                        other.shapeCombo->setCurrentIndex(0);
                    }
                }
            }
            saveSetup();
        });
        if (row.buttonCombo) {
            QComboBox* buttonCombo = row.buttonCombo;
            connect(buttonCombo, &QComboBox::currentIndexChanged, this, [this, buttonCombo, p] {
                if (m_updating)
                    return;
                const int button = buttonCombo->currentData().toInt();
                setMotionMouthButton(m_director, p, button);
                if (button == 0)
                    return;
                for (const MorphStopRow& other : std::as_const(m_morphStopRows)) {
                    if (other.buttonCombo && other.buttonCombo != buttonCombo &&
                        other.buttonCombo->currentData().toInt() == button) {
                        const QSignalBlocker block(other.buttonCombo);
                        other.buttonCombo->setCurrentIndex(0);
                    }
                }
            });
            QToolButton* keyButton = row.keyButton;
            connect(keyButton, &QToolButton::clicked, this, [this, keyButton, p] {
                m_keyCapture->endCapture();
                m_keyCapture->startStopCapture(p);
                keyButton->setText(QStringLiteral("…"));
            });
        }
    }
    refreshMouthKeyLabels();
}
