#include "panels/motion_path_window.h"

#include "director/core/commands.h"
#include "geometry/utilities.h"
#include "model/fill_paint_data.h"
#include "model/gradient.h"
#include "model/interpolation_options.h"
#include "panels/color_picker_popup.h"
#include "stopmotion/motion_path_playback.h"
#include "stopmotion/stop_motion_host.h"
#include "widgets/graph_widget.h"
#include "widgets/interpolation_combo.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The path commands in the order of the tool switch's segments.
constexpr const char* kPathToolCommands[6] = {
    "stopmotion_path_bypass", "stopmotion_path_move", "stopmotion_path",
    "stopmotion_path_line",   "stopmotion_path_rect", "stopmotion_path_circle",
};

QPixmap colorSwatch(const QColor& c)
{
    QPixmap swatch(30, 20);
    swatch.fill(c);
    return swatch;
}

QAction* pathToolAction(int segment)
{
    return Commands::instance().getActionById(QString::fromLatin1(kPathToolCommands[segment]));
}

} // namespace

MotionPathPanel::MotionPathPanel(QWidget* parent)
    : QWidget(parent), executor(new MotionPathPlayback(&currentPath, this)),
      host(&StopMotionHost::instance())
{
    setObjectName(QStringLiteral("MotionPathPanel"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The Delete command reaches the graph through the host, which knows no widgets.
    if (!host->removeGraphPoint)
        host->removeGraphPoint = [](GraphWidget* g) { return g && g->removeCurrentControlPoint(); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);
    outer->setAlignment(Qt::AlignTop);

    toolsContainer = new QWidget(this);
    toolsContainer->setObjectName(QStringLiteral("MotionPathTools"));
    toolsContainer->setMinimumHeight(36);
    toolsContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* toolsLayout = new QHBoxLayout(toolsContainer);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->setSpacing(4);
    toolsLayout->addStretch();
    toolsLayout->addStretch();

    graphFrame = new QFrame(this);
    graphFrame->setObjectName(QStringLiteral("GraphAreaFrame"));
    graphFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* graphLayout = new QHBoxLayout(graphFrame);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->setSpacing(0);
    graph = new GraphWidget(graphFrame);
    graph->horizontalRange = 1000.0;
    graph->verticalRange = 1000.0;
    graph->setPoints(currentPath.interpolationPoints);
    graphLayout->addWidget(graph);

    playbackBar = new QWidget(this);
    auto* playbackLayout = new QHBoxLayout(playbackBar);
    playbackLayout->setContentsMargins(0, 0, 0, 0);
    playbackLayout->setSpacing(4);
    playbackToolBar = new QToolBar(playbackBar);
    playbackToolBar->setIconSize(QSize(16, 16));
    playbackToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    playbackToolBar->setFixedHeight(28);
    playbackToolBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    const struct
    {
        const char* text;
        const char* icon;
        const char* tip;
        void (MotionPathPlayback::*handler)();
    } actions[4] = {
        {QT_TR_NOOP("Play"), ":/Resources/play.svg", QT_TR_NOOP("Play path"),
         &MotionPathPlayback::play},
        {QT_TR_NOOP("Play Reverse"), ":/Resources/playreverse.svg",
         QT_TR_NOOP("Play path in reverse"), &MotionPathPlayback::playReverse},
        {QT_TR_NOOP("Loop"), ":/Resources/loop.svg", QT_TR_NOOP("Loop path"),
         &MotionPathPlayback::loop},
        {QT_TR_NOOP("Stop"), ":/Resources/stop.svg", QT_TR_NOOP("Stop path playback"),
         &MotionPathPlayback::stop},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        QAction* action = playbackToolBar->addAction(QIcon(QString::fromLatin1(actions[i].icon)),
                                                     tr(actions[i].text));
        action->setToolTip(tr(actions[i].tip));
        const auto handler = actions[i].handler;
        connect(action, &QAction::triggered, executor, [this, handler] {
            // The other path panel may have changed the path since this one last read it: a run
            // over a stale copy would step past the real path's end.
            if (!executor->isRunning())
                rereadSelectedPath();
            (executor->*handler)();
        });
        m_playbackActions[i] = action;
    }
    tweenPresetCombo = new QComboBox(playbackBar);
    tweenPresetCombo->setFocusPolicy(Qt::StrongFocus);
    tweenPresetCombo->setToolTip(tr("Tween preset for path timing"));
    tweenPresetCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tweenPresetCombo->setMinimumContentsLength(10);
    InterpolationOptions::populateMotionPathInterpolationCombo(tweenPresetCombo);
    const int linear = tweenPresetCombo->findData(InterpolationOptions::Linear);
    if (linear >= 0)
        tweenPresetCombo->setCurrentIndex(linear);
    playbackLayout->addWidget(playbackToolBar, 0);
    playbackLayout->addWidget(tweenPresetCombo, 1);

    settingsGrid = new QGridLayout();
    settingsGrid->setContentsMargins(0, 0, 0, 0);
    settingsGrid->setSpacing(8);
    stepsLabel = new QLabel(tr("Steps: "), this);
    widthLabel = new QLabel(tr("Width: "), this);
    colorLabel = new QLabel(tr("Color: "), this);
    stepsSlider = new SliderEdit(this);
    stepsSlider->setToInt();
    stepsSlider->setRange(0, 150);
    stepsSlider->setDefaultValue(10);
    stepsSlider->setIncrement(1);
    stepsSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stepsSlider->setValue(currentPath.stepCount);
    widthSlider = new SliderEdit(this);
    widthSlider->setToInt();
    widthSlider->setRange(1, 6);
    widthSlider->setDefaultValue(2);
    widthSlider->setIncrement(1);
    widthSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widthSlider->setValue(currentPath.width);
    colorButton = new QPushButton(this);
    colorButton->setIcon(QIcon(colorSwatch(Qt::red)));
    colorButton->setIconSize(QSize(30, 20));
    const Qt::Alignment labelAlign = Qt::AlignRight | Qt::AlignVCenter;
    settingsGrid->addWidget(stepsLabel, 0, 0, labelAlign);
    settingsGrid->addWidget(stepsSlider, 0, 1, 1, 3);
    settingsGrid->addWidget(widthLabel, 1, 0, labelAlign);
    settingsGrid->addWidget(widthSlider, 1, 1);
    settingsGrid->addWidget(colorLabel, 1, 2, labelAlign);
    settingsGrid->addWidget(colorButton, 1, 3);
    settingsGrid->setColumnStretch(1, 100);

    outer->addWidget(toolsContainer);
    outer->addWidget(graphFrame, 1);
    outer->addWidget(playbackBar);
    outer->addLayout(settingsGrid);
    graphFrame->hide();
    playbackBar->hide();

    connect(stepsSlider, &SliderEdit::valueChanged, this,
            [this](double v, bool) { onStepsChanged(v); });
    connect(widthSlider, &SliderEdit::valueChanged, this,
            [this](double v, bool) { onWidthChanged(v); });
    connect(colorButton, &QPushButton::clicked, this, &MotionPathPanel::setColor);
    connect(graph, &GraphWidget::controlPointChanged, this, &MotionPathPanel::onGraphPointChanged);
    // A key deleted from the graph changes the path's timing as a moved one does.
    connect(graph, &GraphWidget::controlPointRemoved, this,
            [this](int) { onGraphPointChanged(false); });
    connect(tweenPresetCombo, &QComboBox::currentIndexChanged, this,
            &MotionPathPanel::onTweenPresetChanged);
    connect(host, &StopMotionHost::newPathSelected, this, &MotionPathPanel::onPathSelectedSignal);
    // Both path panels can be in sight at once: an edit in the other one shows here at once. A
    // hidden panel reads the path again when shown, a running one keeps the path it runs over.
    connect(host, &StopMotionHost::pathsChanged, this, [this] {
        if (!m_writingPath && isVisible() && !executor->isRunning())
            rereadSelectedPath();
    });
    // A panel made later than the selection (the Stop Motion workspace's, on its first opening)
    // shows the path already selected; a playback another panel runs is left going.
    if (host->selectedMotionPathIndex >= 0)
        showPath(host->selectedMotionPathIndex);
    else
        enablePlayback(false);
}

MotionPathPanel::~MotionPathPanel()
{
    // Nothing may go on pacing, nor stay hidden, once the panel is gone; a run the other panel
    // started is that panel's to end.
    if (executor && host && (executor->isRunning() || executor->liveViewHiddenByPlayback))
        executor->stopPlayback();
}

void MotionPathPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    populatePathTools();
    if (host && graph)
        host->graphEditor = graph;
    // The other path panel edits the same selected path while this one is out of sight.
    if (!executor->isRunning())
        rereadSelectedPath();
}

void MotionPathPanel::rereadSelectedPath()
{
    // With nothing selected the panel's own copy is all there is: steps and width typed into it
    // stay until a selection changes, so they are not put back to the defaults here. Going from a
    // path to none comes through the selection signal, which does show the defaults.
    if (host && host->selectedMotionPathIndex >= 0)
        showPath(host->selectedMotionPathIndex);
}

void MotionPathPanel::populatePathTools()
{
    if (!toolsContainer)
        return;
    auto* layout = qobject_cast<QHBoxLayout*>(toolsContainer->layout());
    if (!layout)
        return;
    if (!toolsToggle) {
        toolsToggle = new SegmentedToggle(toolsContainer);
        toolsToggle->setObjectName(QStringLiteral("MotionPathToolsToggle"));
        toolsToggle->setSegmentCount(6);
        toolsToggle->setEqualSegmentWidths(true);
        toolsToggle->setIconSize(QSize(22, 22));
        toolsToggle->setHorizontalPadding(12);
        toolsToggle->setVerticalPadding(6);
        toolsToggle->setAccessibleName(tr("Timing path tools"));
        toolsToggle->setToolTip(tr("Timing path tools"));
        toolsToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->insertWidget(1, toolsToggle, 0);
        connect(toolsToggle, &SegmentedToggle::currentIndexChanged, this, [this](int index) {
            if (index < 0 || index > 5)
                return;
            QAction* action = pathToolAction(index);
            if (!action)
                return;
            if (!action->toolTip().isEmpty())
                toolsToggle->setToolTip(action->toolTip());
            if (!action->isChecked())
                action->activate(QAction::Trigger);
        });
    }
    // Commands registered after the switch was built are bound on a later call.
    for (int i = 0; i < 6; ++i) {
        QAction* action = pathToolAction(i);
        if (!action || m_boundTools[std::size_t(i)] == action)
            continue;
        m_boundTools[std::size_t(i)] = action;
        toolsToggle->setSegmentIcon(i, action->icon());
        connect(action, &QAction::changed, this, &MotionPathPanel::syncToolsToggle);
    }
    syncToolsToggle();
}

void MotionPathPanel::syncToolsToggle()
{
    if (!toolsToggle)
        return;
    bool enabled = false;
    for (int i = 0; i < 6; ++i) {
        QAction* action = m_boundTools[std::size_t(i)];
        if (!action)
            continue;
        enabled = enabled || action->isEnabled();
        if (action->isChecked()) {
            const QSignalBlocker block(toolsToggle);
            toolsToggle->setCurrentIndex(i);
            if (!action->toolTip().isEmpty())
                toolsToggle->setToolTip(action->toolTip());
        }
    }
    toolsToggle->setEnabled(enabled);
}

void MotionPathPanel::stopPlayback()
{
    executor->stopPlayback();
}

void MotionPathPanel::setGraphPoints(const QList<QPointF>& points)
{
    settingGraphPoints = true;
    graph->setPoints(points);
    settingGraphPoints = false;
}

void MotionPathPanel::onPathSelectedSignal(int index)
{
    stopPlayback();
    showPath(index);
}

void MotionPathPanel::showPath(int index)
{
    if (index < 0) {
        currentPath = defaultPath;
        graphFrame->hide();
        playbackBar->hide();
        {
            const QSignalBlocker stepsBlock(stepsSlider);
            const QSignalBlocker widthBlock(widthSlider);
            stepsSlider->setValue(defaultPath.stepCount);
            widthSlider->setValue(defaultPath.width);
        }
        setGraphPoints(defaultPath.interpolationPoints);
        syncTweenPresetComboFromPoints(defaultPath.interpolationPoints);
        graph->clearFocus();
        enablePlayback(false);
        return;
    }
    const std::vector<MotionPath>& paths = host->motionPaths;
    if (index < int(paths.size()))
        currentPath = paths[std::size_t(index)];
    enablePlayback(index < int(paths.size()));
    showColorOnButton(currentPath.color);
    color = currentPath.color;
    const bool steps = currentPath.stepCount >= 1;
    graphFrame->setVisible(steps);
    playbackBar->setVisible(steps);
    setGraphPoints(currentPath.interpolationPoints);
    syncTweenPresetComboFromPoints(currentPath.interpolationPoints);
    {
        const QSignalBlocker stepsBlock(stepsSlider);
        const QSignalBlocker widthBlock(widthSlider);
        stepsSlider->setValue(currentPath.stepCount);
        widthSlider->setValue(currentPath.width);
    }
    graph->clearFocus();
}

void MotionPathPanel::enablePlayback(bool pathSelected)
{
    // The marker is drawn on the selected path only: with none, a run would only blank the live
    // view for its length. The row itself still shows once steps are set, as the graph does.
    for (QAction* action : m_playbackActions)
        action->setEnabled(pathSelected);
}

void MotionPathPanel::onStepsChanged(double value)
{
    const int n = int(std::lround(value));
    currentPath.stepCount = n;
    const QScopedValueRollback<bool> own(m_writingPath, true);
    host->setMotionPathStepCount(n);
    graphFrame->setVisible(n > 0);
    playbackBar->setVisible(n > 0);
    host->updatePaths();
}

void MotionPathPanel::onWidthChanged(double value)
{
    const int w = int(std::lround(value));
    currentPath.width = w;
    const QScopedValueRollback<bool> own(m_writingPath, true);
    host->setMotionPathWidth(w);
    host->updatePaths();
}

void MotionPathPanel::showColorOnButton(const QColor& c)
{
    colorButton->setIcon(QIcon(colorSwatch(c)));
}

void MotionPathPanel::setColor()
{
    if (!colorPopup) {
        colorPopup = new ColorPickerPopup(this);
        ColorPickerPopup::UiSections sections;
        sections.showPaintModes = false;
        sections.allowGradient = false;
        sections.allowTexture = false;
        sections.showGradientAngle = false;
        sections.sidePanel = 0;
        colorPopup->setUiSections(sections);
        connect(colorPopup, &ColorPickerPopup::primaryColorChanged, this,
                &MotionPathPanel::applyColor);
    }
    FillPaintData paint;
    paint.gradient = GradientData::solid(color);
    colorPopup->setFillPaint(paint);
    colorPopup->openAt(colorButton->mapToGlobal(QPoint(0, colorButton->height() + 4)));
}

void MotionPathPanel::applyColor(QColor c)
{
    // The overlay strokes paths over live view: a see-through guide would vanish there.
    c.setAlpha(255);
    showColorOnButton(c);
    color = c;
    currentPath.color = c;
    const QScopedValueRollback<bool> own(m_writingPath, true);
    host->setMotionPathColor(c);
    host->updatePaths();
}

void MotionPathPanel::onGraphPointChanged(bool dragging)
{
    currentPath.interpolationPoints = graph->getPoints();
    {
        const QScopedValueRollback<bool> own(m_writingPath, true);
        host->setMotionPathInterpolationPoints(currentPath.interpolationPoints, dragging);
        host->updatePaths();
    }
    if (!settingGraphPoints)
        setTweenPresetComboToCustom();
    if (!dragging)
        graph->clearFocus();
}

void MotionPathPanel::onTweenPresetChanged(int comboIndex)
{
    if (comboIndex < 0 || comboIndex >= tweenPresetCombo->count())
        return;
    const int preset = tweenPresetCombo->itemData(comboIndex).toInt();
    if (preset != -1)
        applyTweenPreset(preset);
}

void MotionPathPanel::applyTweenPreset(int preset)
{
    if (!InterpolationOptions::isMotionPathInterpolationPreset(preset))
        return;
    const QList<QPointF> curve = InterpolationOptions::motionPathInterpolationPoints(preset);
    currentPath.interpolationPoints = curve;
    setGraphPoints(curve);
    if (host->selectedMotionPathIndex >= 0 &&
        host->selectedMotionPathIndex < int(host->motionPaths.size())) {
        const QScopedValueRollback<bool> own(m_writingPath, true);
        host->setMotionPathInterpolationPoints(curve, false);
        host->updatePaths();
    }
    graph->clearFocus();
}

void MotionPathPanel::syncTweenPresetComboFromPoints(const QList<QPointF>& points)
{
    int match = -1;
    for (int i = 0; i < tweenPresetCombo->count() && match < 0; ++i) {
        const int preset = tweenPresetCombo->itemData(i).toInt();
        if (!InterpolationOptions::isMotionPathInterpolationPreset(preset))
            continue;
        const QList<QPointF> curve = InterpolationOptions::motionPathInterpolationPoints(preset);
        if (curve.size() != points.size())
            continue;
        bool near = true;
        for (qsizetype k = 0; k < curve.size() && near; ++k)
            near = std::abs(curve[k].x() - points[k].x()) <= 0.75 &&
                   std::abs(curve[k].y() - points[k].y()) <= 0.75;
        if (near)
            match = i;
    }
    if (match < 0)
        match = tweenPresetCombo->findData(-1);
    if (match >= 0) {
        const QSignalBlocker block(tweenPresetCombo);
        tweenPresetCombo->setCurrentIndex(match);
    }
}

void MotionPathPanel::setTweenPresetComboToCustom()
{
    const int custom = tweenPresetCombo->findData(-1);
    if (custom >= 0 && custom != tweenPresetCombo->currentIndex()) {
        const QSignalBlocker block(tweenPresetCombo);
        tweenPresetCombo->setCurrentIndex(custom);
    }
}

MotionPathWindow::MotionPathWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("MotionPathWindow"));
    setWindowTitle(tr("Motion Paths"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    panel = new MotionPathPanel(this);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    layout->addWidget(panel, 0, Qt::AlignTop);
    layout->addStretch(1);
    resize(320, 480);
}

void MotionPathWindow::closeEvent(QCloseEvent* event)
{
    if (Utilities::isApplicationQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}
