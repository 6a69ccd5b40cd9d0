/*
 * Provides the row of buttons that animates an emitter value, and the helpers that tie it to key
 * lists. The row changes no data: its clicks go to callbacks set from outside, and
 * syncEmitterRowState() brings the buttons and the status text in line with the keys. The access
 * classes copy values between an effect's static fields and a key, for position, size and area.
 */
#include "panels/emitter_motion_row.h"

#include "director/core/director.h"
#include "widgets/numeric_line_edit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

EmitterMotionRow::EmitterMotionRow(QWidget* parent, const QString& label, const QString& tooltip)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumWidth(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);
    animateButton = new QToolButton(this);
    animateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    animateButton->setText(label.isEmpty() ? tr("Animate location") : label);
    animateButton->setToolTip(tooltip.isEmpty()
                                  ? tr("Animate where this effect comes from. Dragging its handles "
                                       "on the canvas, or editing the location here, then sets a "
                                       "key at the current frame.")
                                  : tooltip);
    // A click flips the checked state before the callback runs. The next sync sets it again from
    // the keys, so it ends up checked only if keys exist.
    animateButton->setCheckable(true);
    animateButton->setAutoRaise(true);
    top->addWidget(animateButton);
    top->addStretch();
    layout->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(2);
    auto makeButton = [this](const QString& text, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    previousKeyButton = makeButton(QStringLiteral("◀"), tr("Previous key"));
    keyButton = makeButton(QStringLiteral("◇"), tr("Add or remove a key at this frame"));
    nextKeyButton = makeButton(QStringLiteral("▶"), tr("Next key"));
    bottom->addWidget(previousKeyButton);
    bottom->addWidget(keyButton);
    bottom->addWidget(nextKeyButton);
    bottom->addSpacing(6);
    keyStatusLabel = new QLabel(this);
    keyStatusLabel->setEnabled(false);
    bottom->addWidget(keyStatusLabel);
    bottom->addStretch();
    layout->addLayout(bottom);

    // This and the three handlers below do nothing while their callback is unset.
    connect(animateButton, &QToolButton::clicked, this, [this] {
        if (onToggleAnimated)
            onToggleAnimated();
    });
    connect(keyButton, &QToolButton::clicked, this, [this] {
        if (onToggleKey)
            onToggleKey();
    });
    connect(previousKeyButton, &QToolButton::clicked, this, [this] {
        if (onPreviousKey)
            onPreviousKey();
    });
    connect(nextKeyButton, &QToolButton::clicked, this, [this] {
        if (onNextKey)
            onNextKey();
    });
}

namespace {
// Works for any key type with a frame member. The keys must be in ascending frame order: previous
// ends as the last key before editFrame, next is the first one after it. With keys at 0, 10 and 20
// and editFrame 10, these are 0 and 20, and keyHere is true.
template <class Key>
void syncEmitterRow(EmitterMotionRow* row, const std::vector<Key>& keys, int editFrame)
{
    const bool animated = !keys.empty();
    bool keyHere = false;
    const Key* previous = nullptr;
    const Key* next = nullptr;
    for (const Key& k : keys) {
        if (k.frame == editFrame)
            keyHere = true;
        if (k.frame < editFrame)
            previous = &k;
        if (k.frame > editFrame && !next)
            next = &k;
    }
    // Keeps setChecked() from signalling a change that the user did not make. The earlier blocking
    // state is put back, in case the caller had already blocked the button.
    const bool blocked = row->animateButton->blockSignals(true);
    row->animateButton->setChecked(animated);
    row->animateButton->blockSignals(blocked);
    row->keyButton->setEnabled(animated);
    row->keyButton->setText(keyHere ? QStringLiteral("◆") : QStringLiteral("◇"));
    // A neighbour with a negative frame does not enable its button.
    row->previousKeyButton->setEnabled(previous && previous->frame >= 0);
    row->nextKeyButton->setEnabled(next && next->frame >= 0);
    // A key at this frame takes precedence over the count. Frames are stored from 0 and shown from
    // 1, so editFrame 9 reads as Key 10.
    QString status;
    if (!animated)
        status.clear();
    else if (keyHere)
        status = EmitterMotionRow::tr("Key %1").arg(editFrame + 1);
    else if (keys.size() == 1)
        status = EmitterMotionRow::tr("1 key");
    else
        status = EmitterMotionRow::tr("%1 keys").arg(keys.size());
    row->keyStatusLabel->setText(status);
}
} // namespace

// The overloads are the way in from other files, since the template is local to this one.
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterMotionKey>& keys,
                         int editFrame)
{
    syncEmitterRow(row, keys, editFrame);
}
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterSizeKey>& keys,
                         int editFrame)
{
    syncEmitterRow(row, keys, editFrame);
}
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterAreaKey>& keys,
                         int editFrame)
{
    syncEmitterRow(row, keys, editFrame);
}

void moveEmitterPlayheadTo(int frame)
{
    Director::instance().setPlayheadAt(frame, true, false);
}

// Packs the effect's unkeyed position into a key at the given frame. Light effects fill both
// points; any other type is read as a particle emitter.
EmitterMotionKey EmitterMotionAccess::staticValue(const SceneFx& fx, int frame)
{
    EmitterMotionKey key;
    key.frame = frame;
    if (fx.type == SceneFxLightEffects) {
        key.startX = fx.lightStartX;
        key.startY = fx.lightStartY;
        key.endX = fx.lightEndX;
        key.endY = fx.lightEndY;
    } else {
        // A particle emitter has a point only; its keys carry the end point (0, 0).
        key.startX = fx.particlePosX;
        key.startY = fx.particlePosY;
    }
    return key;
}

// The reverse of staticValue(). The key's frame is ignored, and for a particle emitter so is its
// end point.
void EmitterMotionAccess::setStatic(SceneFx& fx, const EmitterMotionKey& value)
{
    if (fx.type == SceneFxLightEffects) {
        fx.lightStartX = value.startX;
        fx.lightStartY = value.startY;
        fx.lightEndX = value.endX;
        fx.lightEndY = value.endY;
    } else {
        fx.particlePosX = value.startX;
        fx.particlePosY = value.startY;
    }
}

// Reads the particle fields whatever the effect's type, unlike the position access above.
EmitterSizeKey EmitterSizeAccess::staticValue(const SceneFx& fx, int frame)
{
    EmitterSizeKey key;
    key.frame = frame;
    key.sizeStart = fx.particleSizeStart;
    key.sizeEnd = fx.particleSizeEnd;
    return key;
}

void EmitterSizeAccess::setStatic(SceneFx& fx, const EmitterSizeKey& value)
{
    fx.particleSizeStart = value.sizeStart;
    fx.particleSizeEnd = value.sizeEnd;
}

EmitterAreaKey EmitterAreaAccess::staticValue(const SceneFx& fx, int frame)
{
    EmitterAreaKey key;
    key.frame = frame;
    key.width = fx.particleAreaWidth;
    key.height = fx.particleAreaHeight;
    return key;
}

// Writes width and height only; the key's frame has no place in the static fields.
void EmitterAreaAccess::setStatic(SceneFx& fx, const EmitterAreaKey& value)
{
    fx.particleAreaWidth = value.width;
    fx.particleAreaHeight = value.height;
}

// The field is also the parent, so this object is deleted with it. Constructing it does not start
// the filtering: it still has to be installed on the field with installEventFilter().
CompactFieldReset::CompactFieldReset(NumericLineEdit* field, double defaultValue)
    : QObject(field), field(field), defaultValue(defaultValue)
{}

bool CompactFieldReset::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field && event->type() == QEvent::MouseButtonDblClick) {
        field->setValue(defaultValue);
        // Emitted by hand so that listeners hear of the reset.
        emit field->valueChanged(defaultValue, false);
        // Consumes the double-click, so the field does not handle it as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
