// The physics page: the live simulation and its window, the insert preview, the scene's world
// settings with the explosions, and the selected figure's body settings.
#include "panels/properties.h"

#include "director/core/director.h"
#include "model/figure.h"
#include "panels/physics_explosion_widget.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
namespace physicstab {

struct PhysicsSliderRow
{
    const char* label;
    bool integer;
    double minimum, maximum, increment, defaultValue;
    const char* labelTip;
};

// A labelled slider row; nothing when the layout has no widget to hold it.
SliderEdit* addPhysicsSliderRow(QVBoxLayout* layout, QLabel*& label, const QString& text)
{
    QWidget* holder = layout ? layout->parentWidget() : nullptr;
    if (!holder)
        return nullptr;
    auto* row = new QWidget(holder);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    label = new QLabel(text, row);
    label->setFixedWidth(64);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* slider = new SliderEdit(row);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setMinimumWidth(80);
    rowLayout->addWidget(label);
    rowLayout->addWidget(slider, 1);
    layout->addWidget(row);
    return slider;
}

SliderEdit* addRowOf(QVBoxLayout* layout, const PhysicsSliderRow& def)
{
    QLabel* label = nullptr;
    SliderEdit* slider = addPhysicsSliderRow(layout, label, Properties::tr(def.label));
    if (!slider)
        return nullptr;
    if (def.integer)
        slider->setToInt();
    else
        slider->setToDouble();
    // Steps finer than a tenth need a second decimal to show the values they reach.
    if (!def.integer && def.increment < 0.1)
        slider->setDecimals(2);
    slider->setRange(def.minimum, def.maximum);
    slider->setIncrement(def.increment);
    slider->setDefaultValue(def.defaultValue);
    slider->setValue(def.defaultValue);
    if (def.labelTip)
        label->setToolTip(Properties::tr(def.labelTip));
    return slider;
}

QVBoxLayout* groupLayout(QGroupBox* group)
{
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    return layout;
}

QWidget* vbox(QWidget* parent, QVBoxLayout*& layout)
{
    auto* widget = new QWidget(parent);
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return widget;
}

void setSilently(SliderEdit* slider, double value)
{
    if (!slider)
        return;
    const bool blocked = slider->blockSignals(true);
    slider->setValue(value);
    slider->blockSignals(blocked);
}

void setCheckedSilently(QAbstractButton* button, bool on)
{
    if (!button)
        return;
    const bool blocked = button->blockSignals(true);
    button->setChecked(on);
    button->blockSignals(blocked);
}

NumericLineEdit* frameField(QWidget* parent, double maximum, const QString& text)
{
    auto* field = new NumericLineEdit(parent);
    field->setToInt();
    field->setRange(1, maximum);
    field->setText(text);
    field->setFixedWidth(60);
    return field;
}

} // namespace physicstab
} // namespace

void Properties::buildPhysicsPage(QWidget* content)
{
    using namespace physicstab;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    t.physicsMode = new SegmentedToggle(content);
    t.physicsMode->setSegmentCount(2);
    t.physicsMode->setSegmentText(0, tr("In Place"));
    t.physicsMode->setSegmentText(1, tr("Insert"));
    t.physicsMode->setEqualSegmentWidths(true);
    t.physicsMode->setToolTip(tr("In place or insert physics frames"));
    t.physicsMode->setAccessibleName(tr("Physics mode"));
    t.physicsMode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    t.physicsMode->setCurrentIndex(0);
    layout->addWidget(t.physicsMode);

    t.physicsInsertRow = new QWidget(content);
    auto* insertLayout = new QHBoxLayout(t.physicsInsertRow);
    insertLayout->setContentsMargins(0, 0, 0, 0);
    insertLayout->setSpacing(6);
    insertLayout->addWidget(new QLabel(tr("Frames:"), t.physicsInsertRow));
    t.physicsFrameCount = frameField(t.physicsInsertRow, 2000, QStringLiteral("150"));
    insertLayout->addWidget(t.physicsFrameCount);
    t.physicsPreview = new QPushButton(tr("Preview"), t.physicsInsertRow);
    t.physicsPreview->setToolTip(tr("Run physics preview"));
    t.physicsPreview->setMinimumHeight(28);
    insertLayout->addWidget(t.physicsPreview);
    insertLayout->addStretch();
    layout->addWidget(t.physicsInsertRow);

    t.physicsLiveRow = new QWidget(content);
    auto* liveLayout = new QHBoxLayout(t.physicsLiveRow);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    liveLayout->setSpacing(8);
    t.livePhysics = new QPushButton(tr("Live physics"), t.physicsLiveRow);
    t.livePhysics->setCheckable(true);
    t.livePhysics->setToolTip(tr("Live physics overlay on timeline"));
    t.bakePhysics = new QPushButton(tr("Bake"), t.physicsLiveRow);
    t.bakePhysics->setToolTip(tr("Bake live physics or preview insert"));
    for (QPushButton* button : {t.livePhysics, t.bakePhysics}) {
        button->setMinimumHeight(32);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        liveLayout->addWidget(button, 1);
    }
    layout->addWidget(t.physicsLiveRow);
    syncBakePhysicsButton();

    QVBoxLayout* windowLayout = nullptr;
    t.physicsWindow = vbox(content, windowLayout);
    t.physicsEntireScene = new QCheckBox(tr("Entire scene"), t.physicsWindow);
    t.physicsEntireScene->setToolTip(tr("Simulate entire scene timeline"));
    windowLayout->addWidget(t.physicsEntireScene);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->setContentsMargins(0, 0, 0, 0);
    rangeRow->setSpacing(6);
    rangeRow->addWidget(new QLabel(tr("Start:"), t.physicsWindow));
    t.physicsStart = frameField(t.physicsWindow, 999999, QStringLiteral("1"));
    rangeRow->addWidget(t.physicsStart);
    rangeRow->addWidget(new QLabel(tr("End:"), t.physicsWindow));
    t.physicsEnd = frameField(t.physicsWindow, 999999, QStringLiteral("1"));
    rangeRow->addWidget(t.physicsEnd);
    rangeRow->addStretch();
    windowLayout->addLayout(rangeRow);
    layout->addWidget(t.physicsWindow);

    layout->addSpacing(4);
    auto* separator = new QFrame(content);
    separator->setObjectName(QStringLiteral("PhysicsSettingsSeparator"));
    separator->setFrameShape(QFrame::NoFrame);
    separator->setFixedHeight(1);
    layout->addWidget(separator);
    layout->addSpacing(4);

    QVBoxLayout* sceneLayout = nullptr;
    t.physicsSceneSettings = vbox(content, sceneLayout);
    t.physicsWorldBounds = new QCheckBox(tr("Collide with world bounds"), t.physicsSceneSettings);
    t.physicsWorldBounds->setToolTip(tr("Collide with canvas bounds"));
    sceneLayout->addWidget(t.physicsWorldBounds);
    auto* gravity = new QGroupBox(tr("Gravity"), t.physicsSceneSettings);
    QVBoxLayout* gravityLayout = groupLayout(gravity);
    auto* directionRow = new QWidget(gravity);
    auto* directionLayout = new QHBoxLayout(directionRow);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    directionLayout->setSpacing(6);
    auto* directionLabel = new QLabel(tr("Direction"), directionRow);
    directionLabel->setFixedWidth(64);
    directionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    directionLabel->setToolTip(tr("Gravity direction in degrees (90 = down)."));
    t.gravityAngle = new AngleWheelWidget(directionRow);
    t.gravityAngle->setDefaultValue(90);
    directionLayout->addWidget(directionLabel);
    directionLayout->addWidget(t.gravityAngle, 0, Qt::AlignLeft);
    directionLayout->addStretch();
    gravityLayout->addWidget(directionRow);
    t.gravityStrength =
        addRowOf(gravityLayout, {QT_TR_NOOP("Strength"), false, 0, 10, 0.05, 1,
                                 QT_TR_NOOP("Scene gravity strength (1 = default)")});
    sceneLayout->addWidget(gravity);
    buildExplosionsGroup(sceneLayout);
    layout->addWidget(t.physicsSceneSettings);

    QVBoxLayout* bodyLayout = nullptr;
    t.physicsBodySettings = vbox(content, bodyLayout);
    buildPhysicsBodySettings(bodyLayout);
    t.physicsBodySettings->hide();
    layout->addWidget(t.physicsBodySettings);
    layout->addStretch();

    // Connections.
    connect(t.physicsMode, &SegmentedToggle::currentIndexChanged, this,
            &Properties::updatePhysicsModeVisibility);
    connect(t.physicsPreview, &QPushButton::clicked, this, &Properties::onPhysicsPreviewPressed);
    connect(t.bakePhysics, &QPushButton::clicked, this, &Properties::onBakeLivePhysicsPressed);
    connect(t.livePhysics, &QPushButton::toggled, this, [this](bool on) {
        if (!Director::instance().setLivePhysicsEnabled(on) && on)
            setCheckedSilently(t.livePhysics, false);
        syncBakePhysicsButton();
    });
    connect(t.physicsEntireScene, &QCheckBox::toggled, this, [this](bool on) {
        Director::instance().setPhysicsEntireScene(on);
        t.physicsStart->setEnabled(!on);
        t.physicsEnd->setEnabled(!on);
    });
    connect(t.physicsStart, &NumericLineEdit::valueChanged, this, [](double v, bool) {
        Director::instance().setPhysicsStartFrameUi(static_cast<int>(v));
    });
    connect(t.physicsEnd, &NumericLineEdit::valueChanged, this,
            [](double v, bool) { Director::instance().setPhysicsEndFrameUi(static_cast<int>(v)); });
    connect(t.physicsWorldBounds, &QCheckBox::toggled, this,
            [](bool on) { Director::instance().setPhysicsCanvasBoundsEnabled(on); });
    connect(t.gravityAngle, &AngleWheelWidget::angleChanged, this,
            &Properties::physicsGravityAngleChanged);
    connect(t.gravityStrength, &SliderEdit::valueChanged, this,
            &Properties::physicsGravityStrengthChanged);
    updatePhysicsModeVisibility();
}

void Properties::buildPhysicsBodySettings(QVBoxLayout* layout)
{
    using namespace physicstab;
    QWidget* holder = layout->parentWidget();
    t.physicsEnabled = new QPushButton(tr("Disabled"), holder);
    t.physicsEnabled->setCheckable(true);
    t.physicsEnabled->setToolTip(tr("Enable physics for this figure"));
    t.physicsEnabled->setMinimumHeight(40);
    t.physicsEnabled->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = t.physicsEnabled->font();
    bold.setWeight(QFont::Bold);
    t.physicsEnabled->setFont(bold);
    layout->addWidget(t.physicsEnabled);

    auto* typeRow = new QWidget(holder);
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(6);
    auto* typeLabel = new QLabel(tr("Body type:"), typeRow);
    typeLabel->setFixedWidth(64);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t.physicsBodyType = new QComboBox(typeRow);
    t.physicsBodyType->addItem(tr("Static"), 0);
    t.physicsBodyType->addItem(tr("Dynamic"), 1);
    t.physicsBodyType->addItem(tr("Kinematic"), 2);
    typeLayout->addWidget(typeLabel);
    typeLayout->addWidget(t.physicsBodyType, 1);
    layout->addWidget(typeRow);

    t.physicsRestitution = addRowOf(
        layout, {QT_TR_NOOP("Bounce"), false, 0, 1, 0.01, 0.1,
                 QT_TR_NOOP("Bounciness (restitution). Increase this to get higher rebounds.")});
    t.physicsRestitution->setToolTip(tr("Main bounce control."));
    t.physicsFriction = addRowOf(layout, {QT_TR_NOOP("Friction"), false, 0, 1, 0.01, 0.4,
                                          QT_TR_NOOP("Surface friction, 0–1.")});
    t.physicsDensity = addRowOf(layout, {QT_TR_NOOP("Weight"), false, 0.01, 20, 0.05, 1,
                                         QT_TR_NOOP("Figure density (affects mass)")});
    t.physicsRagdoll =
        addRowOf(layout, {QT_TR_NOOP("Ragdoll"), true, 0, 100, 1, 0,
                          QT_TR_NOOP("Ragdoll amount (divided figure with joints), 0–100.")});
    t.physicsPadding = addRowOf(layout, {QT_TR_NOOP("Padding"), false, -40, 80, 1, 0,
                                         QT_TR_NOOP("Adjust collision bounds padding")});
    t.physicsLinearDamping = addRowOf(layout, {QT_TR_NOOP("Air Drag"), false, 0, 5, 0.01, 0.02,
                                               QT_TR_NOOP("Linear damping (air resistance).")});
    t.physicsAngularDamping = addRowOf(layout, {QT_TR_NOOP("Spin Drag"), false, 0, 5, 0.01, 0.05,
                                                QT_TR_NOOP("Angular damping (spin resistance).")});
    t.physicsGravityScale = addRowOf(layout, {QT_TR_NOOP("Gravity"), false, -3, 5, 0.05, 1,
                                              QT_TR_NOOP("Figure gravity scale (0 = none)")});

    t.physicsLockRotation = new QCheckBox(tr("Lock rotation"), holder);
    t.physicsPinned = new QCheckBox(tr("Pinned (hinged at origin)"), holder);
    t.physicsAllowSleep = new QCheckBox(tr("Sleep until touched"), holder);
    t.physicsAllowSleep->setToolTip(tr("Allow figure to sleep at rest"));
    for (QCheckBox* box : {t.physicsLockRotation, t.physicsPinned, t.physicsAllowSleep})
        layout->addWidget(box);

    auto* motor = new QGroupBox(tr("Motor"), holder);
    QVBoxLayout* motorLayout = groupLayout(motor);
    t.physicsMotorSpeed = addRowOf(motorLayout, {QT_TR_NOOP("Speed"), false, -1080, 1080, 1, 0,
                                                 QT_TR_NOOP("Motor speed in degrees per second.")});
    t.physicsMotorTorque =
        addRowOf(motorLayout, {QT_TR_NOOP("Torque"), false, 0, 1000, 1, 0, nullptr});
    layout->addWidget(motor);
    auto* initial = new QGroupBox(tr("Initial State"), holder);
    QVBoxLayout* initialLayout = groupLayout(initial);
    t.physicsVelocityX =
        addRowOf(initialLayout, {QT_TR_NOOP("Speed X"), false, -5000, 5000, 1, 0,
                                 QT_TR_NOOP("Starting horizontal speed in pixels per second.")});
    t.physicsVelocityY =
        addRowOf(initialLayout, {QT_TR_NOOP("Speed Y"), false, -5000, 5000, 1, 0,
                                 QT_TR_NOOP("Starting vertical speed in pixels per second.")});
    t.physicsAngularVelocity =
        addRowOf(initialLayout, {QT_TR_NOOP("Spin"), false, -720, 720, 1, 0,
                                 QT_TR_NOOP("Starting spin in degrees per second.")});
    layout->addWidget(initial);
    layout->addStretch();

    connect(t.physicsEnabled, &QPushButton::toggled, this, &Properties::onPhysicsEnabledToggled);
    connect(t.physicsBodyType, &QComboBox::currentIndexChanged, this,
            &Properties::onPhysicsBodyTypeChanged);
    connect(t.physicsRagdoll, &SliderEdit::valueChanged, this,
            &Properties::onPhysicsRagdollAmountChanged);
    const std::pair<SliderEdit*, void (Properties::*)(double, bool)> sliders[] = {
        {t.physicsRestitution, &Properties::physicsRestitutionChanged},
        {t.physicsFriction, &Properties::physicsFrictionChanged},
        {t.physicsDensity, &Properties::physicsDensityChanged},
        {t.physicsPadding, &Properties::physicsColliderPaddingChanged},
        {t.physicsLinearDamping, &Properties::physicsLinearDampingChanged},
        {t.physicsAngularDamping, &Properties::physicsAngularDampingChanged},
        {t.physicsGravityScale, &Properties::physicsGravityScaleChanged},
        {t.physicsMotorSpeed, &Properties::physicsMotorSpeedChanged},
        {t.physicsMotorTorque, &Properties::physicsMotorTorqueChanged},
        {t.physicsVelocityX, &Properties::physicsLinearVelocityXChanged},
        {t.physicsVelocityY, &Properties::physicsLinearVelocityYChanged},
        {t.physicsAngularVelocity, &Properties::physicsAngularVelocityChanged},
    };
    for (const auto& [slider, signal] : sliders)
        connect(slider, &SliderEdit::valueChanged, this, signal);
    connect(t.physicsLockRotation, &QCheckBox::toggled, this,
            &Properties::physicsLockRotationChanged);
    connect(t.physicsPinned, &QCheckBox::toggled, this, &Properties::physicsPinnedChanged);
    connect(t.physicsAllowSleep, &QCheckBox::toggled, this, &Properties::physicsAllowSleepChanged);
}

void Properties::buildExplosionsGroup(QVBoxLayout* layout)
{
    t.explosionsGroup = new QGroupBox(tr("Explosions"), layout->parentWidget());
    auto* groupLayout = physicstab::groupLayout(t.explosionsGroup);
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 0, 0);
    t.addExplosion = new QPushButton(t.explosionsGroup);
    t.addExplosion->setFixedSize(24, 24);
    configurePhysicsPanelIconButton(t.addExplosion, PhysicsPanelIconButton::Add,
                                    tr("Add explosion"));
    addRow->addWidget(t.addExplosion, 0, Qt::AlignLeft);
    addRow->addStretch();
    groupLayout->addLayout(addRow);
    t.explosionList = new QWidget(t.explosionsGroup);
    auto* listLayout = new QVBoxLayout(t.explosionList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(6);
    listLayout->addStretch();
    groupLayout->addWidget(t.explosionList);
    layout->addWidget(t.explosionsGroup);
    connect(t.addExplosion, &QPushButton::clicked, this, &Properties::onAddPhysicsExplosionClicked);
}

// ---- slots ----------------------------------------------------------------------------------

void Properties::updatePhysicsModeVisibility()
{
    if (!t.physicsMode || !t.physicsInsertRow || !t.physicsLiveRow)
        return;
    const bool insert = t.physicsMode->currentIndex() == 1;
    t.physicsInsertRow->setVisible(insert);
    t.physicsLiveRow->setVisible(!insert);
    if (t.physicsWindow)
        t.physicsWindow->setVisible(!insert);
}

void Properties::onPhysicsEnabledToggled(bool on)
{
    t.physicsEnabled->setText(on ? tr("Enabled") : tr("Disabled"));
    emit physicsEnabledChanged(on);
}

void Properties::onPhysicsBodyTypeChanged(int index)
{
    emit physicsBodyTypeChanged(t.physicsBodyType->itemData(index).toInt());
}

void Properties::onPhysicsRagdollAmountChanged(double value, bool dragging)
{
    emit physicsRagdollAmountChanged(value / 100.0, dragging);
}

void Properties::onPhysicsPreviewPressed()
{
    bool ok = false;
    const qlonglong parsed = t.physicsFrameCount->text().trimmed().toLongLong(&ok);
    const int frames = ok && parsed >= 2 && parsed <= INT_MAX ? static_cast<int>(parsed) : 1;
    emit physicsPreviewRequestedSignal(frames);
}

void Properties::onBakeLivePhysicsPressed()
{
    emit bakeLivePhysicsSignal();
}

// ---- refreshes ------------------------------------------------------------------------------

void Properties::refreshPhysicsTimelineUi()
{
    if (!t.physicsWindow)
        return;
    const Director& d = Director::instance();
    physicstab::setCheckedSilently(t.physicsEntireScene, d.physicsEntireScene);
    t.physicsStart->setEnabled(!d.physicsEntireScene);
    t.physicsEnd->setEnabled(!d.physicsEntireScene);
    for (auto [field, value] :
         {std::pair{t.physicsStart, d.physicsStartFrameUi}, {t.physicsEnd, d.physicsEndFrameUi}}) {
        const QSignalBlocker blocker(field);
        field->setValue(value);
    }
}

// Bake writes what live physics shows: with live physics off there is nothing to write.
void Properties::syncBakePhysicsButton()
{
    if (!t.bakePhysics)
        return;
    const bool live = Director::instance().livePhysicsEnabled;
    t.bakePhysics->setEnabled(live);
    t.bakePhysics->setToolTip(live ? tr("Bake live physics or preview insert")
                                   : tr("Bake writes what live physics shows: switch on Live "
                                        "physics first"));
}

void Properties::updatePhysicsPanel(bool figureSelected, const Figure& figure)
{
    using physicstab::setSilently;
    if (!t.physicsMode)
        return;
    const Director& d = Director::instance();
    refreshPhysicsTimelineUi();
    t.physicsSceneSettings->setVisible(!figureSelected);
    t.physicsBodySettings->setVisible(figureSelected);
    physicstab::setCheckedSilently(t.livePhysics, d.livePhysicsEnabled);
    syncBakePhysicsButton();
    if (!figureSelected) {
        {
            const QSignalBlocker blocker(t.gravityAngle);
            t.gravityAngle->setAngle(d.physicsGravityAngleDeg);
        }
        setSilently(t.gravityStrength, d.physicsGravityStrength);
        physicstab::setCheckedSilently(t.physicsWorldBounds, d.physicsCanvasBounds);
        syncPhysicsExplosionWidgets();
        return;
    }
    physicstab::setCheckedSilently(t.physicsEnabled, figure.physicsEnabled);
    t.physicsEnabled->setText(figure.physicsEnabled ? tr("Enabled") : tr("Disabled"));
    setSilently(t.physicsRagdoll, figure.physicsRagdollAmount * 100.0);
    {
        const QSignalBlocker blocker(t.physicsBodyType);
        // A type the box has no item for (a file may store one) shows no type rather than the
        // previous figure's.
        t.physicsBodyType->setCurrentIndex(t.physicsBodyType->findData(figure.physicsBodyType));
    }
    setSilently(t.physicsDensity, figure.physicsDensity);
    setSilently(t.physicsPadding, figure.physicsColliderPadding);
    setSilently(t.physicsFriction, figure.physicsFriction);
    setSilently(t.physicsRestitution, figure.physicsRestitution);
    setSilently(t.physicsLinearDamping, figure.physicsLinearDamping);
    setSilently(t.physicsAngularDamping, figure.physicsAngularDamping);
    setSilently(t.physicsGravityScale, figure.physicsGravityScale);
    physicstab::setCheckedSilently(t.physicsLockRotation, figure.physicsLockedRotation);
    physicstab::setCheckedSilently(t.physicsPinned, figure.physicsPinned);
    physicstab::setCheckedSilently(t.physicsAllowSleep, figure.physicsAllowSleep);
    setSilently(t.physicsMotorSpeed, figure.physicsMotorSpeed);
    setSilently(t.physicsMotorTorque, figure.physicsMotorTorque);
    setSilently(t.physicsVelocityX, figure.physicsLinearVelocity.x());
    setSilently(t.physicsVelocityY, figure.physicsLinearVelocity.y());
    setSilently(t.physicsAngularVelocity, figure.physicsAngularVelocity);
}

// ---- explosions -----------------------------------------------------------------------------

void Properties::onAddPhysicsExplosionClicked()
{
    Director& d = Director::instance();
    PhysicsExplosion explosion;
    explosion.id = d.allocatePhysicsExplosionId();
    explosion.x = 0.0;
    explosion.y = 0.0;
    explosion.power = 1.0;
    explosion.radius = 0.35;
    explosion.cutoff = 0.25;
    explosion.triggerFrame = std::max(d.timelineAbsForUi(), 0);
    explosion.absoluteTrigger = true;
    insertPhysicsExplosionWidget(explosion, static_cast<int>(d.physicsExplosions.size()) + 1);
    emitPhysicsExplosions();
}

void Properties::insertPhysicsExplosionWidget(const PhysicsExplosion& explosion, int displayIndex)
{
    auto* layout =
        t.explosionList ? qobject_cast<QVBoxLayout*>(t.explosionList->layout()) : nullptr;
    if (!layout)
        return;
    auto* editor = new PhysicsExplosionWidget(displayIndex, t.explosionList);
    editor->setExplosion(explosion);
    layout->insertWidget(std::max(layout->count(), 1) - 1, editor);
    connect(editor, &PhysicsExplosionWidget::changed, this, &Properties::emitPhysicsExplosions);
    connect(editor, &PhysicsExplosionWidget::removeRequested, this,
            &Properties::onPhysicsExplosionRemoveRequested);
}

void Properties::emitPhysicsExplosions()
{
    if (m_syncingExplosions || !t.explosionList)
        return;
    std::vector<PhysicsExplosion> list;
    QLayout* layout = t.explosionList->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto* editor = qobject_cast<PhysicsExplosionWidget*>(layout->itemAt(i)->widget()))
            list.push_back(editor->explosion());
    emit physicsExplosionsChanged(list);
}

void Properties::onPhysicsExplosionRemoveRequested()
{
    auto* editor = qobject_cast<PhysicsExplosionWidget*>(sender());
    if (!editor || !t.explosionList)
        return;
    t.explosionList->layout()->removeWidget(editor);
    editor->hide();
    editor->deleteLater();
    emitPhysicsExplosions();
}

void Properties::syncPhysicsExplosionWidgets()
{
    if (!t.explosionList)
        return;
    const Director& d = Director::instance();
    QLayout* layout = t.explosionList->layout();
    if (layout->count() == 0) {
        if (!d.physicsExplosions.empty())
            rebuildPhysicsExplosionWidgets();
        return;
    }
    std::vector<PhysicsExplosionWidget*> editors;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* editor = qobject_cast<PhysicsExplosionWidget*>(layout->itemAt(i)->widget()))
            editors.push_back(editor);
    if (editors.size() != d.physicsExplosions.size()) {
        rebuildPhysicsExplosionWidgets();
        return;
    }
    m_syncingExplosions = true;
    for (std::size_t i = 0; i < editors.size(); ++i) {
        editors[i]->setDisplayIndex(static_cast<int>(i) + 1);
        editors[i]->setExplosion(d.physicsExplosions[i]);
    }
    m_syncingExplosions = false;
}

void Properties::rebuildPhysicsExplosionWidgets()
{
    if (!t.explosionList)
        return;
    QLayout* layout = t.explosionList->layout();
    m_syncingExplosions = true;
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* editor = item->widget()) {
            editor->hide();
            editor->deleteLater();
        }
        delete item;
    }
    // A list that lost its stretch gets it back, so new editors always go above it.
    if (layout->count() == 0 || layout->itemAt(0)->widget())
        qobject_cast<QVBoxLayout*>(layout)->addStretch();
    const std::vector<PhysicsExplosion> explosions = Director::instance().physicsExplosions;
    for (std::size_t i = 0; i < explosions.size(); ++i)
        insertPhysicsExplosionWidget(explosions[i], static_cast<int>(i) + 1);
    m_syncingExplosions = false;
}
