/*
 * Builds and runs the side panel for stop-motion capture: a row of icon tabs over a stack of
 * scrolled pages, with the live view button below them. The constructor builds the widgets, then
 * connects them, then loads the start state; that order matters because the connections
 * dereference the widgets. User input goes out to the capture hub, the host, the session or the
 * webcam controls, and their signals come back to handlers that update the widgets, often behind
 * signal blockers so that nothing echoes. The hub pointer may be null, so handlers test it before
 * use. Webcam settings pass through an interface, with an adapter over the hub's device as the
 * default.
 */
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "panels/audio_library.h"
#include "panels/color_picker_popup.h"
#include "panels/motion_path_window.h"
#include "panels/stop_motion_test_shots_page.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/value_wheel_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by styledGroup() and by the chroma key group, which is another class and so sets the
// style itself.
const char* const kGroupStyle = "QGroupBox::title { margin: 0 0 0 0; }";

// One tab of the panel. The label is a translation key: QT_TRANSLATE_NOOP only marks it for
// extraction, and build() turns it into shown text with tr().
struct PanelTab
{
    const char* icon;
    const char* label;
};

// The order here is the page order. setPage() uses the tab's index directly as the index into
// pagesStack, so a tab added or moved here needs the same change in the page list in build().
const PanelTab kPanelTabs[] = {
    {":/Resources/stopmotion_tab_camera.svg",
     QT_TRANSLATE_NOOP("StopMotionController", "Controls")},
    {":/Resources/properties_tab_properties.svg",
     QT_TRANSLATE_NOOP("StopMotionController", "Settings")},
    {":/Resources/stopmotion_tab_options.svg",
     QT_TRANSLATE_NOOP("StopMotionController", "Options")},
    {":/Resources/stopmotion_tab_light.svg", QT_TRANSLATE_NOOP("StopMotionController", "Light")},
    {":/Resources/stopmotion_tab_tests.svg", QT_TRANSLATE_NOOP("StopMotionController", "Tests")},
};

// The nearest integer, halves away from zero.
int nearestInt(double value)
{
    // The fields hand over doubles. A bare cast would cut 9.999 down to 9, while this gives 10;
    // 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(value));
}

// The object name is shared by the six nudge buttons and the two focus check buttons, so one style
// sheet rule reaches them together. It therefore does not identify a single button in a search by
// name.
void makeFocusNudgeButton(QPushButton* button, const QString& iconPath)
{
    button->setObjectName(QStringLiteral("FocusNudgeButton"));
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(32, 28);
}

// Icon-only button for moving the capture camera. The tip is the one place where its purpose
// appears in words, so each caller passes a translated text.
QToolButton* makeCameraFrameButton(QWidget* parent, const QString& iconPath, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(44, 40);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(tip);
    return button;
}

// Makes a bold title in square brackets, "[ISO]" style, of a fixed width so that titles in one
// column line up. The font starts from the parent's and is raised to 9 points if it is smaller.
QLabel* makeSettingTitleLabel(QWidget* parent, int width, const QString& title)
{
    auto* label = new QLabel(QStringLiteral("[%1]").arg(title), parent);
    label->setObjectName(QStringLiteral("CanonSettingLabel"));
    QFont font = parent->font();
    font.setWeight(QFont::Bold);
    // Titles stay legible when the panel's font is small. The program's font is sized in
    // pixels, which give points through the screen's logical resolution.
    qreal points = font.pointSizeF();
    // pointSizeF() is not positive for a font sized in pixels, so the size is worked out: 11
    // pixels at 96 dpi are 11 * 72 / 96 = 8.25 points, which the next step raises to 9, while 12
    // pixels are exactly 9 and stay.
    if (points <= 0 && font.pixelSize() > 0 && parent->logicalDpiY() > 0)
        points = font.pixelSize() * 72.0 / parent->logicalDpiY();
    // A size that could not be worked out is still zero or negative here; the font then keeps its
    // own size instead of being forced to 9.
    if (points > 0 && points < 9)
        font.setPointSizeF(9);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFixedWidth(width);
    return label;
}

QLabel* rightLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An empty-looking row for the layouts. Holding a space gives it the height of one text line, so
// the gap grows with the font.
QLabel* spacerLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QGroupBox* styledGroup(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setStyleSheet(QString::fromLatin1(kGroupStyle));
    return group;
}

// A plain block of colour for the colour buttons. They set an icon size of 30 x 20 as well, so the
// pixmap is drawn unscaled.
QIcon swatchIcon(const QColor& color)
{
    QPixmap pixmap(30, 20);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The range is set before anything is connected. A new slider stands at 0 and is clamped into the
// range: -13 to -1 starts at -1, and 2800 to 6500 starts at 2800.
QSlider* horizontalSlider(QWidget* parent, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    return slider;
}

// The hub's own webcam.
class HubWebcamControls : public StopMotionWebcamControls
{
public:
    // Keeps the hub without owning it, and accepts null: present() then answers false.
    explicit HubWebcamControls(StopMotion* hub) : m_hub(hub) {}
    // The precondition of every other method here: they dereference the hub's webcam without a
    // test of their own, so callers must ask this first.
    bool present() const override { return m_hub && m_hub->webcam(); }
    WebcamControlSupport support() override { return cam()->queryControlSupport(); }
    WebcamPropRange range(WebcamProp prop) override { return cam()->getPropRange(prop); }
    int value(WebcamProp prop) override
    {
        // Turns the property into the device's own getter. There is no default case, so a compiler
        // that checks enum switches can point out a property added later and not handled.
        Webcam* w = cam();
        switch (prop) {
        case WebcamProp::Focus:
            return w->getWebcamFocusValue();
        case WebcamProp::Exposure:
            return w->getWebcamExposureValue();
        case WebcamProp::Brightness:
            return w->getWebcamBrightnessValue();
        case WebcamProp::Contrast:
            return w->getWebcamContrastValue();
        case WebcamProp::Gain:
            return w->getWebcamGainValue();
        case WebcamProp::Saturation:
            return w->getWebcamSaturationValue();
        case WebcamProp::WhiteBalance:
            return w->getWebcamWhiteBalanceValue();
        case WebcamProp::Sharpness:
            return w->getWebcamSharpnessValue();
        case WebcamProp::Backlight:
            // The device keeps a flag while this interface speaks in numbers, so the flag becomes
            // 0 or 1; setValue() turns it back.
            return w->getWebcamBacklight() ? 1 : 0;
        }
        // Reached only for a property that has no case above.
        return 0;
    }
    // The mirror of value(): a property added to one switch belongs in the other too, or it would
    // be read but not written. A property without a case is ignored.
    void setValue(WebcamProp prop, int value) override
    {
        Webcam* w = cam();
        switch (prop) {
        case WebcamProp::Focus:
            w->setWebcamFocusValue(value);
            break;
        case WebcamProp::Exposure:
            w->setWebcamExposureValue(value);
            break;
        case WebcamProp::Brightness:
            w->setWebcamBrightnessValue(value);
            break;
        case WebcamProp::Contrast:
            w->setWebcamContrastValue(value);
            break;
        case WebcamProp::Gain:
            w->setWebcamGainValue(value);
            break;
        case WebcamProp::Saturation:
            w->setWebcamSaturationValue(value);
            break;
        case WebcamProp::WhiteBalance:
            w->setWebcamWhiteBalanceValue(value);
            break;
        case WebcamProp::Sharpness:
            w->setWebcamSharpnessValue(value);
            break;
        case WebcamProp::Backlight:
            // Whatever is not 0 switches the compensation on.
            w->setWebcamBacklight(value != 0);
            break;
        }
    }
    // Focus, exposure and white balance have an automatic mode. For other properties the answer is
    // false, meaning they are set by hand.
    bool automatic(WebcamProp prop) override
    {
        Webcam* w = cam();
        if (prop == WebcamProp::Focus)
            return w->getWebcamAutofocusStatus();
        if (prop == WebcamProp::Exposure)
            return w->getWebcamExposureAuto();
        if (prop == WebcamProp::WhiteBalance)
            return w->getWebcamWhiteBalanceAuto();
        return false;
    }
    // Handles the same three properties as automatic(); for others the call does nothing.
    void setAutomatic(WebcamProp prop, bool on) override
    {
        Webcam* w = cam();
        if (prop == WebcamProp::Focus)
            w->setWebcamAutofocusStatus(on);
        else if (prop == WebcamProp::Exposure)
            w->setWebcamExposureAuto(on);
        else if (prop == WebcamProp::WhiteBalance)
            w->setWebcamWhiteBalanceAuto(on);
    }
    // Stored straight in the webcam's field. The number is the index of the colour type combo: 0
    // for colour, 1 for grayscale, 2 for black and white.
    void setColorType(int type) override { cam()->colorType = type; }

private:
    // Looked up from the hub on each call and not cached, so a replaced webcam object is not
    // reached through a stale pointer.
    Webcam* cam() const { return m_hub->webcam(); }
    StopMotion* m_hub;
};

} // namespace

// The wiring for normal use: the shared hub, no webcam controls of its own, which selects the
// hub's webcam in the constructor below, and the number of screens at the moment of construction.
StopMotionController::StopMotionController(QWidget* parent)
    : StopMotionController(&StopMotion::instance(), nullptr, int(QGuiApplication::screens().size()),
                           parent)
{}

// Takes its collaborators from outside, so the panel can run with a null hub, with substitute
// webcam controls or with any screen count. It takes ownership of the webcam controls; the hub and
// the host are held as plain pointers and must outlive their use here.
StopMotionController::StopMotionController(StopMotion* hub,
                                           std::unique_ptr<StopMotionWebcamControls> webcam,
                                           int screenCount, QWidget* parent)
    : QWidget(parent), stopMotion(hub), host(&StopMotionHost::instance()),
      m_webcam(webcam ? std::move(webcam) : std::make_unique<HubWebcamControls>(hub))
{
    // This comes first: the connect calls below and the test shots page are given widgets that
    // exist only once it has run.
    build(screenCount);
    connectAll();
    connectDslrPage();
    connectLightPage();
    connectSound();
    testShotsPage = new StopMotionTestShotsPage(this, stopMotion, host);
    // Start state, after the connections: checking the blackout hands the flag back to the
    // lights, whose answer disables the screen groups.
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr) {
        if (light->blackCapture())
            blackScreenForCaptureCheck->setChecked(true);
    }
    // The page was built with the slider at 0; here it takes over the time the hub already holds.
    if (stopMotion)
        captureReviewSlider->setValue(stopMotion->reviewSeconds);
    // The cameras are listed when the panel is first shown: nothing touches a camera library
    // before the Stop Motion workspace is opened.
    onSceneSwitched();
}

// Child widgets are deleted by their Qt parent and m_webcam by its smart pointer. The hub and the
// host are not the panel's to delete.
StopMotionController::~StopMotionController() = default;

// Assembles the panel from top to bottom: tab row, page stack, live view frame. The five page
// frames are created empty, filled by their own build methods, then each wrapped in a scroll area.
// Nothing is connected yet, so start values set here do not reach the handlers.
void StopMotionController::build(int screenCount)
{
    setFixedWidth(300);
    // No minimum height: the workspace pages share one stack, which would hand the panel's
    // height to the animation workspace's timeline too; the window scrolls the panel instead.

    tabRow = new QWidget(this);
    auto* tabRowLayout = new QHBoxLayout(tabRow);
    tabRowLayout->setContentsMargins(0, 0, 0, 0);
    tabBar = new IconicTabBar(this);
    tabBar->setObjectName(QStringLiteral("PropertiesTabBar"));
    tabBar->setDrawBase(false);
    tabBar->setContentsMargins(0, 0, 0, 0);
    tabBar->setExpanding(true);
    tabBar->setDocumentMode(true);
    tabBar->setIconSize(QSize(18, 18));
    // With scroll arrows off, expanding tabs and no shortening, the icons share the panel's fixed
    // width and all stay in view.
    tabBar->setUsesScrollButtons(false);
    tabBar->setElideMode(Qt::ElideNone);
    // The tabs carry no text, so the translated name goes into the tool tip and the "What's This"
    // help. It is also kept as tab data, where code can read it although tabText() is empty.
    for (const PanelTab& tab : kPanelTabs) {
        const QString label = tr(tab.label);
        const int index = tabBar->addTab(QIcon(QString::fromLatin1(tab.icon)), QString());
        tabBar->setTabToolTip(index, label);
        tabBar->setTabWhatsThis(index, label);
        tabBar->setTabData(index, label);
    }
    tabRowLayout->addWidget(tabBar);

    // The frames must exist before the build methods run, which use them as parents and hang their
    // layouts on them.
    controlsPage = new QFrame(this);
    settingsPage = new QFrame(this);
    optionsPage = new QFrame(this);
    lightPage = new QFrame(this);
    testsPage = new QFrame(this);

    buildControlsPage();
    buildSettingsPage();
    buildOptionsPage();
    buildLightPage(screenCount);
    buildTestsPage();

    pagesStack = new QStackedWidget(this);
    pagesStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pagesStack->setMinimumHeight(180);
    pagesStack->setFocusPolicy(Qt::NoFocus);
    // Pages are added in the order of kPanelTabs, which gives each page the index of its tab.
    for (QFrame* page : {controlsPage, settingsPage, optionsPage, lightPage, testsPage}) {
        auto* area = new QScrollArea(this);
        area->setWidgetResizable(true);
        // Without a horizontal bar, content wider than the panel cannot be reached by scrolling,
        // so texts on the pages have to fit or wrap.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The Tests page scrolls its shots in its own area.
        area->setVerticalScrollBarPolicy(page == testsPage ? Qt::ScrollBarAlwaysOff
                                                           : Qt::ScrollBarAsNeeded);
        // The scroll area takes the page over as its own child; from here on the page is shown,
        // sized and deleted with the area.
        area->setWidget(page);
        pagesStack->addWidget(area);
    }

    // Placed outside the page stack, so live view can be started and stopped from any tab.
    liveViewFrame = new QFrame(this);
    auto* liveLayout = new QVBoxLayout(liveViewFrame);
    liveLayout->setContentsMargins(4, 4, 4, 4);
    liveViewToggleButton = new QPushButton(tr("Start Live View"), liveViewFrame);
    liveViewToggleButton->setObjectName(QStringLiteral("LiveViewToggleButton"));
    liveViewToggleButton->setFixedHeight(40);
    liveViewToggleButton->setMinimumWidth(220);
    liveLayout->addWidget(liveViewToggleButton);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(tabRow, 0);
    // The stack alone has a stretch, so extra height goes to the pages while the tab row and the
    // live view button keep theirs.
    outer->addWidget(pagesStack, 1);
    outer->addWidget(liveViewFrame, 0);
}

// Fills the first page: camera choice on top, hold and capture camera frame below it, the motion
// path panel at the bottom.
void StopMotionController::buildControlsPage()
{
    auto* layout = new QVBoxLayout(controlsPage);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    auto* gridA = new QGridLayout();
    gridA->setContentsMargins(0, 0, 0, 0);
    gridA->setSpacing(3);
    // The last column takes the spare width, which keeps the combo and the Refresh button together
    // at the left.
    gridA->setColumnStretch(2, 30);
    cameraListCombo = new QComboBox(controlsPage);
    refreshCamerasButton = new QPushButton(tr("Refresh"), controlsPage);
    refreshCamerasButton->setFixedHeight(28);
    refreshCamerasButton->setStyleSheet(QStringLiteral("padding: 0 2;"));
    resolutionLabel = rightLabel(tr("Resolution: "), controlsPage);
    resolutionCombo = new QComboBox(controlsPage);
    // Room for two numbers of four digits, such as "1920 x 1080" in the form
    // onWebcamResolutionsChanged() writes, plus 40 pixels for the combo's frame and arrow.
    resolutionCombo->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000 x 0000")) +
                                   40);
    cameraStatusLabel = new QLabel(tr("Camera Status"), controlsPage);
    // Filled from the camera's texts.
    cameraStatusLabel->setTextFormat(Qt::PlainText);
    gridA->addWidget(rightLabel(tr("Camera:"), controlsPage), 0, 0, Qt::AlignRight);
    gridA->addWidget(cameraListCombo, 0, 1, Qt::AlignLeft);
    gridA->addWidget(refreshCamerasButton, 0, 2, Qt::AlignLeft);
    gridA->addWidget(resolutionLabel, 1, 0, Qt::AlignRight);
    gridA->addWidget(resolutionCombo, 1, 1, 1, 2, Qt::AlignLeft);
    gridA->addWidget(cameraStatusLabel, 2, 1, 1, 2, Qt::AlignLeft);
    layout->addLayout(gridA);

    auto* gridB = new QGridLayout();
    gridB->setContentsMargins(8, 8, 8, 8);
    gridB->setHorizontalSpacing(3);
    gridB->setVerticalSpacing(5);
    gridB->setColumnStretch(0, 0);
    gridB->setColumnStretch(1, 1);
    captureFramesCombo = new QComboBox(controlsPage);
    // The index is the hold minus one: "1s" is index 0 and "8s" is index 7. The handlers rely on
    // this, and the start index is clamped to it, so a hold of 12 would show as "8s".
    for (int hold = 1; hold <= 8; ++hold)
        captureFramesCombo->addItem(QStringLiteral("%1s").arg(hold));
    // Set before any connection: the combo shows the host's hold without sending it back.
    captureFramesCombo->setCurrentIndex(qBound(0, host->framesPerCapture - 1, 7));
    gridB->addWidget(rightLabel(tr("Expose as: "), controlsPage), 0, 0, Qt::AlignRight);
    gridB->addWidget(captureFramesCombo, 0, 1, Qt::AlignLeft);

    cameraFrameRow = new QWidget(controlsPage);
    auto* row = new QHBoxLayout(cameraFrameRow);
    row->setContentsMargins(0, 8, 0, 4);
    row->setSpacing(10);
    cameraFrameBackButton =
        makeCameraFrameButton(cameraFrameRow, QStringLiteral(":/Resources/camera_frame_back.svg"),
                              tr("Move capture camera back one frame"));
    cameraFrameForwardButton = makeCameraFrameButton(
        cameraFrameRow, QStringLiteral(":/Resources/camera_frame_forward.svg"),
        tr("Move capture camera forward one frame"));
    cameraFrameJumpEndButton = makeCameraFrameButton(
        cameraFrameRow, QStringLiteral(":/Resources/jumpend.svg"),
        tr("Jump capture camera past the last stop-motion frame by the Expose as hold"));
    cameraFrameEdit = new NumericLineEdit(cameraFrameRow);
    cameraFrameEdit->setObjectName(QStringLiteral("CameraFrameEdit"));
    cameraFrameEdit->setToInt();
    // The field counts frames from 1, whereas the session counts from 0.
    cameraFrameEdit->setRange(1, 999999);
    cameraFrameEdit->setFixedSize(80, 40);
    cameraFrameEdit->setAlignment(Qt::AlignCenter);
    cameraFrameEdit->setToolTip(tr("Capture camera frame"));
    // The rule names this field's object name, so it does not spread to other line edits. Renaming
    // the object without changing the selector would drop the style.
    cameraFrameEdit->setStyleSheet(
        QStringLiteral("QLineEdit#CameraFrameEdit {  font-size: 18px;  font-weight: 700;  color: "
                       "#e6e6e6;  padding: 4px 6px;}"));
    // Session frame 0 is shown as 1. The value is set before connectAll(), so it is not taken for
    // an edit by the user.
    cameraFrameEdit->setValue(StopMotionSession::instance().cameraAtAbs() + 1);
    // One stretch at each end keeps the four controls centred in the row.
    row->addStretch(1);
    row->addWidget(cameraFrameBackButton, 0, Qt::AlignVCenter);
    row->addWidget(cameraFrameEdit, 0, Qt::AlignVCenter);
    row->addWidget(cameraFrameForwardButton, 0, Qt::AlignVCenter);
    row->addWidget(cameraFrameJumpEndButton, 0, Qt::AlignVCenter);
    row->addStretch(1);
    gridB->addWidget(cameraFrameRow, 1, 0, 1, 2);
    layout->addLayout(gridB);
    // Takes the spare height, which pushes the motion path panel to the page's lower edge.
    layout->addStretch(1);

    motionPathPanel = new MotionPathPanel(controlsPage);
    // Maximum lets the panel shrink below its preferred height but not grow beyond it, so the
    // stretch above gets the rest.
    motionPathPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(motionPathPanel, 0);
}

// Puts three frames under one another: a prompt, the DSLR settings and the webcam settings.
// onNewCameraSelected() picks the one to show for the chosen camera.
void StopMotionController::buildSettingsPage()
{
    auto* layout = new QVBoxLayout(settingsPage);
    noCameraFrame = new QFrame(settingsPage);
    auto* noCameraLayout = new QHBoxLayout(noCameraFrame);
    // Centred on one line where it fits; a longer translation wraps rather than being cut at
    // the panel's edge.
    auto* noCameraLabel = new QLabel(tr("Select a camera to change settings."), noCameraFrame);
    noCameraLabel->setAlignment(Qt::AlignCenter);
    noCameraLabel->setWordWrap(true);
    noCameraLayout->addWidget(noCameraLabel);
    // Both build methods create the frames that are added to the layout just below, so they must
    // run first.
    buildDslrFrame();
    buildWebcamFrame();
    layout->addWidget(noCameraFrame);
    layout->addWidget(dslrSettingsFrame);
    layout->addWidget(webcamSettingsFrame);
    layout->addStretch();
    // Hidden explicitly, because a child is otherwise shown along with its parent. The panel so
    // starts with the prompt alone.
    dslrSettingsFrame->hide();
    webcamSettingsFrame->hide();
}

// Lays out the DSLR settings as one two-column grid, followed by a row of focus nudges and a row
// with the focus check and test shot buttons. Wheels and scales span both columns; the settings
// with a combo put their title in the first.
void StopMotionController::buildDslrFrame()
{
    dslrSettingsFrame = new QFrame(settingsPage);
    auto* layout = new QVBoxLayout(dslrSettingsFrame);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    // The same width serves the grid's first column and the bracketed titles, so the combos and
    // the kelvin row start at one vertical line.
    const int titleWidth = ValueWheelWidget::sharedTitleColumnWidth(font());
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    grid->setColumnMinimumWidth(0, titleWidth);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    QWidget* frame = dslrSettingsFrame;
    cameraModelLabel = new QLabel(tr("Camera Model"), frame);
    cameraModelLabel->setAlignment(Qt::AlignCenter);
    cameraModelLabel->setTextFormat(Qt::PlainText);
    cameraModeLabel = new QLabel(tr("Camera Mode"), frame);
    cameraModeLabel->setAlignment(Qt::AlignCenter);
    cameraModeLabel->setTextFormat(Qt::PlainText);
    shutterSpeedWheel = new ValueWheelWidget(frame);
    shutterSpeedWheel->setTitle(tr("SHUTTER SPEED"));
    apertureWheel = new ValueWheelWidget(frame);
    apertureWheel->setTitle(tr("APERTURE"));
    isoWheel = new ValueWheelWidget(frame);
    isoWheel->setTitle(tr("ISO"));
    exposureScale = new OffsetScaleWidget(frame);
    exposureScale->setTitle(tr("EXPOSURE"));
    exposureScale->setMajorLabelMode(OffsetScaleWidget::MajorWholeNumbers, 3);
    liveOffsetScale = new OffsetScaleWidget(frame);
    liveOffsetScale->setTitle(tr("LIVE OFFSET"));
    liveOffsetScale->setToolTip(tr("Live View Offset"));
    // The range reaches further down than up, so 0 does not lie in its middle; the start value is
    // therefore set explicitly below.
    liveOffsetScale->setIntegerRange(-15, 12);
    liveOffsetScale->setMajorLabelMode(OffsetScaleWidget::MajorEveryStep, 3);
    liveOffsetScale->setIntegerValue(0);
    grid->addWidget(cameraModelLabel, 0, 0, 1, 2);
    grid->addWidget(cameraModeLabel, 1, 0, 1, 2);
    grid->addWidget(spacerLabel(frame), 2, 0, 1, 2);
    grid->addWidget(shutterSpeedWheel, 3, 0, 1, 2);
    grid->addWidget(apertureWheel, 4, 0, 1, 2);
    grid->addWidget(isoWheel, 5, 0, 1, 2);
    grid->addWidget(exposureScale, 6, 0, 1, 2);
    grid->addWidget(liveOffsetScale, 7, 0, 1, 2);
    grid->addWidget(spacerLabel(frame), 8, 0, 1, 2);

    // Makes the combos of the second column, which grow with it in width but not in height.
    auto settingCombo = [frame] {
        auto* combo = new QComboBox(frame);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // This is Qt's largest widget size, which means no limit on the width.
        combo->setMaximumWidth(16777215);
        return combo;
    };
    const auto titleAlign = Qt::AlignLeft | Qt::AlignVCenter;
    whiteBalanceTitleLabel = makeSettingTitleLabel(frame, titleWidth, tr("WHITE BALANCE"));
    whiteBalanceCombo = settingCombo();
    grid->addWidget(whiteBalanceTitleLabel, 9, 0, titleAlign);
    grid->addWidget(whiteBalanceCombo, 9, 1);

    kelvinTitleLabel = makeSettingTitleLabel(frame, titleWidth, tr("KELVIN"));
    // A grid cell holds one item, so the slider and its number share a small row widget.
    auto* kelvinRow = new QWidget(frame);
    auto* kelvinLayout = new QHBoxLayout(kelvinRow);
    kelvinLayout->setContentsMargins(0, 0, 0, 0);
    kelvinLayout->setSpacing(8);
    kelvinSlider = new QSlider(Qt::Horizontal, kelvinRow);
    kelvinSlider->setObjectName(QStringLiteral("KelvinSlider"));
    // These are slider positions and not temperatures; the label beside it has the room for the
    // kelvin figure.
    kelvinSlider->setRange(0, 10);
    kelvinSlider->setTickInterval(1);
    kelvinSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    kelvinValueLabel = new QLabel(kelvinRow);
    kelvinValueLabel->setObjectName(QStringLiteral("CanonSettingLabel"));
    kelvinValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves the width of five digits, so the slider does not change its length when the figure
    // goes from four digits to five.
    kelvinValueLabel->setMinimumWidth(
        kelvinValueLabel->fontMetrics().horizontalAdvance(QStringLiteral("10000")));
    kelvinLayout->addWidget(kelvinSlider, 1);
    kelvinLayout->addWidget(kelvinValueLabel, 0, Qt::AlignVCenter);
    grid->addWidget(kelvinTitleLabel, 10, 0, titleAlign);
    grid->addWidget(kelvinRow, 10, 1);
    grid->addWidget(spacerLabel(frame), 11, 0, 1, 2);

    pictureStyleTitleLabel = makeSettingTitleLabel(frame, titleWidth, tr("PICTURE STYLE"));
    pictureStyleCombo = settingCombo();
    grid->addWidget(pictureStyleTitleLabel, 12, 0, titleAlign);
    grid->addWidget(pictureStyleCombo, 12, 1);
    imageQualityTitleLabel = makeSettingTitleLabel(frame, titleWidth, tr("IMAGE QUALITY"));
    imageQualityCombo = settingCombo();
    grid->addWidget(imageQualityTitleLabel, 13, 0, titleAlign);
    grid->addWidget(imageQualityCombo, 13, 1);
    grid->addWidget(spacerLabel(frame), 14, 0, 1, 2);
    layout->addLayout(grid);

    auto* nudgeRow = new QHBoxLayout();
    nudgeRow->setSpacing(3);
    // The button is created as a child of the panel and moves into the DSLR frame when its row is
    // added to that frame's layout.
    auto nudge = [this](const char* icon) {
        auto* button = new QPushButton(this);
        makeFocusNudgeButton(button, QString::fromLatin1(icon));
        return button;
    };
    // Near and far mirror each other around the gap in the row: the steps are laid out as 3, 2, 1,
    // then 1, 2, 3.
    focusNear3Button = nudge(":/Resources/near3.svg");
    focusNear2Button = nudge(":/Resources/near2.svg");
    focusNear1Button = nudge(":/Resources/near1.svg");
    focusFar1Button = nudge(":/Resources/far1.svg");
    focusFar2Button = nudge(":/Resources/far2.svg");
    focusFar3Button = nudge(":/Resources/far3.svg");
    nudgeRow->addStretch();
    nudgeRow->addWidget(focusNear3Button, 0, Qt::AlignCenter);
    nudgeRow->addWidget(focusNear2Button, 0, Qt::AlignCenter);
    nudgeRow->addWidget(focusNear1Button, 0, Qt::AlignCenter);
    nudgeRow->addSpacing(14);
    nudgeRow->addWidget(focusFar1Button, 0, Qt::AlignCenter);
    nudgeRow->addWidget(focusFar2Button, 0, Qt::AlignCenter);
    nudgeRow->addWidget(focusFar3Button, 0, Qt::AlignCenter);
    nudgeRow->addStretch();
    // Adding the row to the frame's layout makes the frame the parent of the nudge buttons, so
    // they are hidden and shown with the other DSLR settings.
    layout->addLayout(nudgeRow);
    layout->addSpacing(8);

    auto* checkRow = new QHBoxLayout();
    checkRow->setSpacing(3);
    // These are toggles, unlike the nudge buttons: they stay pressed while their mode is on, and
    // onNewCameraSelected() releases them when no camera is chosen.
    auto focusCheck = [frame](const char* icon, const QString& tip) {
        auto* button = new QPushButton(frame);
        button->setObjectName(QStringLiteral("FocusNudgeButton"));
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(18, 18));
        button->setFixedSize(36, 28);
        button->setCheckable(true);
        button->setToolTip(tip);
        return button;
    };
    zoomFocusButton = focusCheck(":/Resources/focus.svg", tr("Zoom in to check focus"));
    pickFocusButton = focusCheck(":/Resources/pick.svg", tr("Set focus check location"));
    dslrTestShotButton = new QPushButton(tr("Test Shot"), frame);
    dslrTestShotButton->setObjectName(QStringLiteral("TestShotButton"));
    dslrTestShotButton->setFixedHeight(28);
    checkRow->addWidget(zoomFocusButton);
    checkRow->addWidget(pickFocusButton);
    checkRow->addWidget(dslrTestShotButton, 1);
    layout->addLayout(checkRow);
    layout->addStretch();
}

// Lays out the webcam settings with provisional ranges and with every control present. For a real
// device, getWebcamStatus() then hides what it lacks, sets its true ranges and loads its values.
void StopMotionController::buildWebcamFrame()
{
    webcamSettingsFrame = new QFrame(settingsPage);
    webcamSettingsFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(webcamSettingsFrame);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    auto* nameRow = new QHBoxLayout();
    // A placeholder; onNewCameraSelected() replaces it with the name chosen in the camera list.
    webcamNameLabel = new QLabel(tr("insert webcam name here"), webcamSettingsFrame);
    // Device names are foreign text. With Qt's automatic format, one that looks like markup would
    // be rendered instead of shown as it is.
    webcamNameLabel->setTextFormat(Qt::PlainText);
    nameRow->addStretch();
    nameRow->addWidget(webcamNameLabel);
    nameRow->addStretch();
    layout->addLayout(nameRow);
    layout->addSpacing(10);

    webcamControlsPanel = new QWidget(webcamSettingsFrame);
    auto* panelLayout = new QVBoxLayout(webcamControlsPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(5);

    manualFocusGroup = styledGroup(tr("Manual Focus"), webcamControlsPanel);
    // Checked means manual, the opposite of the device's automatic flag, so the handlers negate
    // it. An unchecked group also disables the widgets inside it.
    manualFocusGroup->setCheckable(true);
    auto* focusLayout = new QHBoxLayout(manualFocusGroup);
    // Created under the panel, but the group's layout makes it a child of the group, which is what
    // lets the group's check enable and disable it.
    webcamFocusSlider = horizontalSlider(this, 0, 255);
    webcamFocusSlider->setTickInterval(5);
    focusLayout->addWidget(new QLabel(tr("Focus: "), manualFocusGroup));
    focusLayout->addWidget(webcamFocusSlider, 1);
    panelLayout->addWidget(manualFocusGroup);

    manualExposureGroup = styledGroup(tr("Manual Exposure"), webcamControlsPanel);
    manualExposureGroup->setCheckable(true);
    auto* exposureLayout = new QVBoxLayout(manualExposureGroup);
    exposureLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(manualExposureGroup);

    auto* sliderGrid = new QWidget(webcamControlsPanel);
    auto* grid = new QGridLayout(sliderGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(1, 1);
    // Builds one row and stores its widgets in the members passed by reference, which the
    // visibility and status methods use later.
    auto addRow = [&](int row, const QString& text, QLabel*& label, QSlider*& slider, int minimum,
                      int maximum) {
        label = rightLabel(text, sliderGrid);
        slider = horizontalSlider(this, minimum, maximum);
        grid->addWidget(label, row, 0);
        grid->addWidget(slider, row, 1);
    };
    // The limits given in these rows are stand-by values until a device is chosen;
    // applyWebcamSliderRange() then puts in those the device reports.
    addRow(0, tr("Exposure: "), webcamExposureLabel, webcamExposureSlider, -13, -1);
    webcamExposureSlider->setTickInterval(1);
    addRow(1, tr("Brightness: "), webcamBrightnessLabel, webcamBrightnessSlider, 0, 255);
    addRow(2, tr("Contrast: "), webcamContrastLabel, webcamContrastSlider, 0, 255);
    addRow(3, tr("Gain: "), webcamGainLabel, webcamGainSlider, 0, 255);
    addRow(4, tr("Saturation: "), webcamSaturationLabel, webcamSaturationSlider, 0, 255);
    manualWhiteBalanceGroup = styledGroup(tr("Manual White Balance"), sliderGrid);
    manualWhiteBalanceGroup->setCheckable(true);
    auto* wbLayout = new QHBoxLayout(manualWhiteBalanceGroup);
    webcamTempLabel = new QLabel(tr("Temp: "), manualWhiteBalanceGroup);
    webcamWhiteBalanceSlider = horizontalSlider(this, 2800, 6500);
    wbLayout->addWidget(webcamTempLabel);
    wbLayout->addWidget(webcamWhiteBalanceSlider, 1);
    // Takes row 5 across both columns, which is why the numbered rows jump from 4 to 6.
    grid->addWidget(manualWhiteBalanceGroup, 5, 0, 1, 2);
    addRow(6, tr("Sharpness: "), webcamSharpnessLabel, webcamSharpnessSlider, 0, 100);
    panelLayout->addWidget(sliderGrid);

    backlightCheck = new QCheckBox(tr("Backlight Compensation"), webcamControlsPanel);
    panelLayout->addWidget(backlightCheck);
    layout->addWidget(webcamControlsPanel);

    imageAdjustGroup = styledGroup(tr("Image adjust"), webcamSettingsFrame);
    imageAdjustGroup->setObjectName(QStringLiteral("CleanupSettingsFrame"));
    auto* adjustGrid = new QGridLayout(imageAdjustGroup);
    adjustGrid->setContentsMargins(8, 8, 8, 8);
    adjustGrid->setHorizontalSpacing(3);
    adjustGrid->setVerticalSpacing(5);
    colorTypeCombo = new QComboBox(imageAdjustGroup);
    // The order matters: the index is sent as the colour type itself, so entries must not be
    // sorted or moved.
    colorTypeCombo->addItems({tr("Color"), tr("Grayscale"), tr("Black & White")});
    colorTypeCombo->setCurrentIndex(0);
    adjustGrid->addWidget(rightLabel(tr("Color type:"), imageAdjustGroup), 0, 0, Qt::AlignRight);
    adjustGrid->addWidget(colorTypeCombo, 0, 1);
    adjustGrid->setColumnStretch(0, 0);
    adjustGrid->setColumnStretch(1, 0);
    adjustGrid->setColumnStretch(2, 1);
    layout->addWidget(imageAdjustGroup);
    layout->addStretch();
}

// Stacks the capture options: review time, chroma key, time lapse and sound. Start values are set
// here, before the connections.
void StopMotionController::buildOptionsPage()
{
    auto* layout = new QVBoxLayout(optionsPage);

    captureReviewGroup = styledGroup(tr("Capture Review Time"), optionsPage);
    auto* reviewGrid = new QGridLayout(captureReviewGroup);
    captureReviewSlider = new SliderEdit(captureReviewGroup);
    captureReviewSlider->setToInt();
    // The upper limit is the hub's own constant, so the slider offers no review time beyond it.
    captureReviewSlider->setRange(0, StopMotion::maxReviewSeconds);
    captureReviewSlider->setDefaultValue(0);
    captureReviewSlider->setIncrement(1);
    captureReviewSlider->setValue(0);
    captureReviewSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    reviewGrid->addWidget(rightLabel(tr("Review Time: "), captureReviewGroup), 0, 0,
                          Qt::AlignRight);
    reviewGrid->addWidget(captureReviewSlider, 0, 1);
    reviewGrid->setColumnStretch(1, 30);
    layout->addWidget(captureReviewGroup);

    // Its class differs from what styledGroup() returns, so the shared style is applied by hand.
    chromaKeyGroup = new TitleTrailingGroupBox(tr("Chroma Key"), optionsPage);
    chromaKeyGroup->setStyleSheet(QString::fromLatin1(kGroupStyle));
    chromaKeyGroup->setCheckable(true);
    chromaKeyGroup->setChecked(false);
    auto* keyGrid = new QGridLayout(chromaKeyGroup);
    keyGrid->setColumnStretch(1, 30);
    auto* keyRow = new QWidget(chromaKeyGroup);
    auto* keyRowLayout = new QHBoxLayout(keyRow);
    keyRowLayout->setContentsMargins(0, 0, 0, 0);
    keyRowLayout->setSpacing(4);
    chromaKeyColorButton = new QPushButton(keyRow);
    chromaKeyColorButton->setIcon(swatchIcon(chromaKeyColor));
    chromaKeyColorButton->setIconSize(QSize(30, 20));
    chromaKeyEyeDropperButton = new QToolButton(keyRow);
    chromaKeyEyeDropperButton->setAutoRaise(false);
    chromaKeyEyeDropperButton->setIcon(ColorPickerPopup::eyeDropperIcon());
    chromaKeyEyeDropperButton->setIconSize(QSize(14, 14));
    chromaKeyEyeDropperButton->setFixedSize(22, 22);
    chromaKeyEyeDropperButton->setToolTip(tr("Pick key color from the viewer or UI."));
    chromaKeyEyeDropperButton->setAccessibleName(tr("Eyedropper"));
    chromaKeyEyeDropperButton->setProperty("NoPadding", true);
    keyRowLayout->addWidget(chromaKeyColorButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    keyRowLayout->addWidget(chromaKeyEyeDropperButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    keyRowLayout->addStretch(1);
    // Makes a slider for a share between 0 and 1. The value passed is both the start value and the
    // default.
    auto keySlider = [this](double value) {
        auto* slider = new SliderEdit(chromaKeyGroup);
        slider->setToDouble();
        // Steps of 0.01 need two decimals, or 0.08 would show and send as 0.1.
        slider->setDecimals(2);
        slider->setRange(0, 1);
        slider->setIncrement(0.01);
        slider->setDefaultValue(value);
        slider->setValue(value);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return slider;
    };
    chromaKeyToleranceSlider = keySlider(0.25);
    chromaKeySoftnessSlider = keySlider(0.08);
    keyGrid->addWidget(rightLabel(tr("Key Color:"), chromaKeyGroup), 0, 0, Qt::AlignRight);
    keyGrid->addWidget(keyRow, 0, 1, Qt::AlignLeft);
    keyGrid->addWidget(rightLabel(tr("Tolerance:"), chromaKeyGroup), 1, 0, Qt::AlignRight);
    keyGrid->addWidget(chromaKeyToleranceSlider, 1, 1);
    keyGrid->addWidget(rightLabel(tr("Softness:"), chromaKeyGroup), 2, 0, Qt::AlignRight);
    keyGrid->addWidget(chromaKeySoftnessSlider, 2, 1);
    layout->addWidget(chromaKeyGroup);
    layout->addWidget(spacerLabel(optionsPage));

    intervalTimerGroup = styledGroup(tr("Time Lapse"), optionsPage);
    intervalTimerGroup->setObjectName(QStringLiteral("CleanupSettingsFrame"));
    intervalTimerGroup->setCheckable(true);
    intervalTimerGroup->setChecked(false);
    auto* intervalGrid = new QGridLayout(intervalTimerGroup);
    intervalGrid->setContentsMargins(8, 8, 8, 8);
    intervalGrid->setHorizontalSpacing(3);
    intervalGrid->setVerticalSpacing(5);
    intervalGrid->setColumnStretch(0, 0);
    intervalGrid->setColumnStretch(1, 1);
    // One to sixty whole seconds, starting at ten. Later changes from the hub arrive through
    // onIntervalAmountChanged().
    intervalSlider = new SliderEdit(intervalTimerGroup);
    intervalSlider->setToInt();
    intervalSlider->setRange(1, 60);
    intervalSlider->setDefaultValue(10);
    intervalSlider->setIncrement(1);
    intervalSlider->setValue(10);
    intervalSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    intervalGrid->addWidget(rightLabel(tr("Interval (sec): "), intervalTimerGroup), 0, 0,
                            Qt::AlignRight);
    intervalGrid->addWidget(intervalSlider, 0, 1);
    // A checkable group disables its children while unchecked; the slider follows the group's
    // check from then on (the time-lapse handlers).
    intervalSlider->setEnabled(false);
    layout->addWidget(intervalTimerGroup);
    // Called ahead of the closing stretch, so a group added to this layout sits right below the
    // time lapse and not at the bottom of the page.
    buildSoundGroup(layout);
    layout->addStretch();
}

// Lays out the blackout check, one group with a colour button for each of up to three screens, and
// the test button. All three groups are created whatever the screen count, so other code can use
// them without a null test.
void StopMotionController::buildLightPage(int screenCount)
{
    auto* layout = new QVBoxLayout(lightPage);
    auto* grid = new QGridLayout();
    blackScreenForCaptureCheck = new QCheckBox(tr("Blackout all Screens"), lightPage);
    grid->addWidget(blackScreenForCaptureCheck, 0, 0, Qt::AlignRight);
    grid->setColumnStretch(1, 30);
    layout->addLayout(grid);

    // Returns the group and passes its button out through the reference, since both are kept as
    // members.
    auto screenGroup = [this, layout](const QString& title, QPushButton*& button) {
        auto* group = styledGroup(title, lightPage);
        group->setCheckable(true);
        group->setChecked(false);
        group->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
        auto* groupGrid = new QGridLayout(group);
        button = new QPushButton(group);
        button->setIcon(swatchIcon(Qt::black));
        button->setIconSize(QSize(30, 20));
        groupGrid->addWidget(button, 0, 0, 1, 2, Qt::AlignLeft);
        groupGrid->setColumnStretch(1, 30);
        layout->addWidget(group, 0, Qt::AlignHCenter);
        return group;
    };
    screen1Group = screenGroup(tr("Screen 1"), screen1ColorButton);
    screen2Group = screenGroup(tr("Screen 2"), screen2ColorButton);
    screen3Group = screenGroup(tr("Screen 3"), screen3ColorButton);
    // Needs the three groups created above, as it shows or hides each of them.
    applyScreenCount(screenCount);

    auto* testRow = new QHBoxLayout();
    testLightsButton = new QPushButton(tr("Test"), lightPage);
    testLightsButton->setMaximumWidth(150);
    testLightsButton->setFixedHeight(28);
    testLightsButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    testLightsButton->setStyleSheet(QStringLiteral("padding: 2px;"));
    testRow->addWidget(testLightsButton, 0, Qt::AlignCenter);
    layout->addLayout(testRow);
    layout->addStretch();
}

// The test button stays fixed at the top while the shots below it scroll in an area of their own;
// build() therefore turns the outer area's scroll bar off for this page.
void StopMotionController::buildTestsPage()
{
    testsPage->setContentsMargins(0, 0, 0, 0);
    testsPage->setStyleSheet(QStringLiteral("padding:0; margin:0;"));
    auto* layout = new QVBoxLayout(testsPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttonBox = new QVBoxLayout();
    buttonBox->setContentsMargins(0, 5, 0, 5);
    buttonBox->setSpacing(0);
    testsPageTestButton = new QPushButton(tr("Test Shot"), testsPage);
    testsPageTestButton->setObjectName(QStringLiteral("TestShotButton"));
    testsPageTestButton->setFixedHeight(28);
    buttonBox->addWidget(testsPageTestButton);
    layout->addLayout(buttonBox);

    testsScrollArea = new QScrollArea(testsPage);
    testsScrollArea->setContentsMargins(0, 0, 0, 0);
    testsScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testsScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    testsScrollArea->setWidgetResizable(true);
    auto* shots = new QFrame(testsScrollArea);
    shots->setContentsMargins(0, 0, 0, 0);
    shots->setStyleSheet(QStringLiteral("padding:0; margin:0;"));
    testShotsLayout = new QVBoxLayout(shots);
    testShotsLayout->setContentsMargins(0, 0, 0, 0);
    testShotsLayout->setSpacing(4);
    // The stretch takes the free height below the shots. A shot has to be inserted before it to
    // stay packed at the top.
    testShotsLayout->addStretch();
    testsScrollArea->setWidget(shots);
    // The large factor outweighs the plain stretch after it, whose factor is 0, so the list takes
    // the remaining height.
    layout->addWidget(testsScrollArea, 500);
    layout->addStretch();
}

// Connects the widgets and the sources of state to the handlers. The host and the session are
// needed in any case; signals of the hub are connected only when there is one. With the panel as
// receiver, Qt drops the connections when it is destroyed.
void StopMotionController::connectAll()
{
    using C = StopMotionController;
    connect(tabBar, &QTabBar::currentChanged, this, &C::setPage);
    connect(refreshCamerasButton, &QPushButton::clicked, this, &C::refreshCameraListCalled);
    // activated comes from a choice by the user and not from setCurrentIndex(), so rebuilding the
    // list does not switch cameras.
    connect(cameraListCombo, &QComboBox::activated, this, &C::onCameraListComboActivated);
    // As with the camera list, a resolution set by the program is not sent back to the hub.
    connect(resolutionCombo, &QComboBox::textActivated, this, &C::onResolutionComboActivated);
    // This signal also fires when code changes the index, so onCaptureNumberOfFramesChanged() has
    // to block it.
    connect(captureFramesCombo, &QComboBox::currentIndexChanged, this, &C::onCaptureFramesChanged);
    connect(host, &StopMotionHost::captureNumberOfFramesChanged, this,
            &C::onCaptureNumberOfFramesChanged);
    connect(cameraFrameBackButton, &QToolButton::clicked, this, &C::onCameraFrameBackClicked);
    connect(cameraFrameForwardButton, &QToolButton::clicked, this, &C::onCameraFrameForwardClicked);
    connect(cameraFrameEdit, &NumericLineEdit::valueChanged, this, &C::onCameraFrameEditChanged);
    connect(&StopMotionSession::instance(), &StopMotionSession::cameraAtChanged, this,
            &C::refreshCameraFrameEdit);
    connect(liveViewToggleButton, &QPushButton::clicked, this, &C::onLiveViewToggleClicked);
    connect(captureReviewSlider, &SliderEdit::valueChanged, this, &C::onCaptureReviewSliderChanged);
    if (stopMotion) {
        connect(stopMotion, &StopMotion::reviewTimeChangedSignal, this,
                &C::onReviewTimeChangedSignal);
        // This signal and cameraChanged below lead to the same rebuild. They may arrive while one
        // is under way, which refreshCameraList() allows for.
        connect(stopMotion, &StopMotion::updateCameraList, this, &C::refreshCameraList);
        connect(stopMotion, &StopMotion::liveViewChanged, this, &C::onLiveViewChanged);
        connect(stopMotion, &StopMotion::newCameraSelected, this, &C::onNewCameraSelected);
        connect(stopMotion, &StopMotion::cameraChanged, this, &C::refreshCameraList);
        connect(stopMotion, &StopMotion::webcamResolutionsChanged, this,
                &C::onWebcamResolutionsChanged);
        connect(stopMotion, &StopMotion::newWebcamResolutionSelected, this,
                &C::onNewWebcamResolutionSelected);
    }
    // The test button on the Tests page is connected to the same handler, so both ask for the shot
    // in the same way.
    connect(dslrTestShotButton, &QPushButton::clicked, this, &C::onTakeTestButtonClicked);
    connect(webcamFocusSlider, &QSlider::valueChanged, this, &C::onWebcamFocusSliderChanged);
    connect(manualFocusGroup, &QGroupBox::toggled, this, &C::onWebcamAutofocusToggled);
    connect(manualExposureGroup, &QGroupBox::toggled, this, &C::onWebcamExposureAutoToggled);
    connect(webcamExposureSlider, &QSlider::valueChanged, this, &C::onWebcamExposureSliderChanged);
    connect(webcamBrightnessSlider, &QSlider::valueChanged, this,
            &C::onWebcamBrightnessSliderChanged);
    connect(webcamContrastSlider, &QSlider::valueChanged, this, &C::onWebcamContrastSliderChanged);
    connect(webcamGainSlider, &QSlider::valueChanged, this, &C::onWebcamGainSliderChanged);
    connect(webcamSaturationSlider, &QSlider::valueChanged, this,
            &C::onWebcamSaturationSliderChanged);
    connect(manualWhiteBalanceGroup, &QGroupBox::toggled, this,
            &C::onWebcamWhiteBalanceAutoToggled);
    connect(webcamWhiteBalanceSlider, &QSlider::valueChanged, this,
            &C::onWebcamWhiteBalanceSliderChanged);
    connect(webcamSharpnessSlider, &QSlider::valueChanged, this,
            &C::onWebcamSharpnessSliderChanged);
    connect(backlightCheck, &QCheckBox::toggled, this, &C::onWebcamBacklightToggled);
    connect(colorTypeCombo, &QComboBox::currentIndexChanged, this, &C::onColorTypeComboChanged);
    // The hub may exist without lights, so both pointers are tested.
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr) {
        connect(light, &StopMotionLight::blackCaptureSignal, this, &C::onBlackCaptureSignal);
    }
    connect(intervalTimerGroup, &QGroupBox::toggled, this, &C::onIntervalTimerCBToggled);
    connect(intervalSlider, &SliderEdit::valueChanged, this, &C::onIntervalSliderValueChanged);
    if (stopMotion) {
        connect(stopMotion, &StopMotion::intervalAmountChanged, this, &C::onIntervalAmountChanged);
        connect(stopMotion, &StopMotion::intervalToggled, this, &C::onIntervalToggled);
        connect(stopMotion, &StopMotion::intervalStarted, this, &C::onIntervalStarted);
        connect(stopMotion, &StopMotion::intervalStopped, this, &C::onIntervalStopped);
    }
    connect(testsPageTestButton, &QPushButton::clicked, this, &C::onTakeTestButtonClicked);
}

// ---- pages -------------------------------------------------------------------------------------

void StopMotionController::setPage(int index)
{
    // QTabBar reports -1 when no tab is current, and the index may come from other callers too;
    // one that has no page leaves the present page in place.
    if (!pagesStack || index < 0 || index >= pagesStack->count())
        return;
    pagesStack->setCurrentIndex(index);
    // Sent after the switch, so a listener that asks currentControlsTab() gets the new page.
    emit controlsTabChanged(index);
}

int StopMotionController::currentControlsTab() const
{
    // Answers 0, the first page, as long as the stack has not been built.
    return pagesStack ? pagesStack->currentIndex() : 0;
}

void StopMotionController::populatePathToolBar()
{
    if (motionPathPanel)
        motionPathPanel->populatePathTools();
}

// The path tools and the device frames are brought up to date each time the panel appears, the
// camera list on the first time only.
void StopMotionController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    populatePathToolBar();
    // The flag is set before the call, so a further show event during the listing does not start a
    // second one.
    if (!camerasListed) {
        camerasListed = true;
        refreshCameraList(QString());
    }
    showDeviceFrames();
}

// ---- camera list and choice
// ----------------------------------------------------------------------

void StopMotionController::refreshCameraListCalled()
{
    // Asks the hub to look for cameras and leaves the combo alone; the combo is rebuilt when the
    // hub's signals reach refreshCameraList().
    if (stopMotion)
        stopMotion->refreshCameraList();
}

// Rebuilds the camera combo from the connected devices. Index 0 is the prompt, then come the
// webcams, then at most one DSLR: with two webcams and a DSLR the devices have indexes 1, 2 and 3.
// The index is what changeCameras() receives, so this order must hold. A non-empty name is
// selected afterwards if the list contains it.
void StopMotionController::refreshCameraList(const QString& selected)
{
    // A call that arrives during a rebuild would clear the combo under the running loop. It is
    // only noted, and however many arrive, one more run follows; the name they carried is dropped.
    if (refreshingCameraList) {
        cameraListRefreshPending = true;
        return;
    }
    refreshingCameraList = true;
    cameraListRefreshPending = false;
    {
        const QSignalBlocker blocker(cameraListCombo);
        cameraListCombo->clear();
        cameraStatusLabel->hide();

        QList<WebcamDevice> webcams;
        if (stopMotion && stopMotion->webcam())
            webcams = stopMotion->webcam()->getWebcamDevices();
        Canon* canon = stopMotion ? stopMotion->canon() : nullptr;
        const int dslrs = canon ? canon->getCameraCount() : 0;

        // Without a DSLR the kept name and identity are cleared, so they do not outlive the camera
        // they describe.
        if (dslrs <= 0) {
            m_dslrName.clear();
            m_dslrIdentity.clear();
        }
        // With no device at all, the single entry is a message, and both the list and the live
        // view button are disabled. The button's caption is reset too, since it could still read
        // "Stop Live View".
        if (webcams.size() + dslrs <= 0) {
            cameraListCombo->addItem(tr("No camera detected."));
            cameraModelLabel->setText(tr("No camera detected"));
            cameraModeLabel->setText(QString());
            cameraListCombo->setEnabled(false);
            liveViewToggleButton->setEnabled(false);
            liveViewToggleButton->setText(tr("Start Live View"));
        } else {
            const QFontMetrics metrics(font());
            // The prompt counts among the names: translated, it can be the widest entry.
            const QString prompt = tr("- Select camera -");
            int widest = metrics.horizontalAdvance(prompt);
            cameraListCombo->addItem(prompt);
            for (const WebcamDevice& device : webcams) {
                cameraListCombo->addItem(device.name);
                widest = qMax(widest, metrics.horizontalAdvance(device.name));
            }
            // However many DSLRs are connected, the first one alone gets an entry;
            // onCameraListComboActivated() counts the same way.
            if (dslrs > 0) {
                // The name is read from an open session. Opening one takes seconds, so a session
                // opened only for the name is closed again and the name kept while the same
                // camera stays connected; another camera, or this one plugged in again, is read
                // anew.
                const QString identity = canon->cameraIdentity(0);
                if (canon->isSessionOpen()) {
                    // The DSLR in use: choosing it again would let go of its session.
                    m_dslrName = canon->getCameraName();
                    m_dslrIdentity = identity;
                } else {
                    // The name the library lists it under: no session is opened for it (that
                    // would claim a camera another program holds, and take seconds).
                    canon->getCamera(0);
                    m_dslrName = canon->listedCameraName(0);
                    m_dslrIdentity = identity;
                }
                const QString name = m_dslrName;
                cameraModelLabel->setText(name);
                cameraListCombo->addItem(name);
                widest = qMax(widest, metrics.horizontalAdvance(name));
            }
            // The widest entry plus 40 pixels for the combo's frame and arrow.
            cameraListCombo->setMaximumWidth(widest + 40);
            cameraListCombo->setEnabled(true);
            // The rebuilt list starts at the prompt. It stays there if no name was passed or if
            // the name is not in the list, because setCurrentText() changes nothing on a combo
            // that is not editable when there is no match.
            cameraListCombo->setCurrentIndex(0);
            liveViewToggleButton->setEnabled(true);
        }
        if (!selected.isEmpty())
            cameraListCombo->setCurrentText(selected);
    }
    // The DSLR's settings follow the camera over an open session and are disabled without one.
    refreshOptionsLists();
    refreshMode();
    // Cleared after the two calls above, so a refresh set off by one of them is deferred as well.
    refreshingCameraList = false;
    if (cameraListRefreshPending) {
        cameraListRefreshPending = false;
        // Queued, so the repeat starts from the event loop once the present callers have returned.
        // With the panel as context object, it is dropped if the panel is gone by then.
        QMetaObject::invokeMethod(
            this, [this] { refreshCameraList(QString()); }, Qt::QueuedConnection);
    }
}

// Passes the user's choice on as a list index, after checking that the list still fits the
// devices. With two webcams and three DSLRs, 2 + 1 + 1 = 4 entries are expected, the last 1 being
// the prompt. On a mismatch the choice is ignored.
void StopMotionController::onCameraListComboActivated(int index)
{
    if (!stopMotion)
        return;
    const int webcams =
        stopMotion->webcam() ? int(stopMotion->webcam()->getWebcamDevices().size()) : 0;
    // The list holds one DSLR however many are connected, so it is counted once here too: with
    // two connected, no choice would ever match.
    const int dslrs = stopMotion->canon() ? qMin(stopMotion->canon()->getCameraCount(), 1) : 0;
    // A device plugged in or removed since the list was built: the choice no longer matches.
    if (cameraListCombo->count() != webcams + dslrs + 1)
        return;
    // The frames are not switched here; that happens in onNewCameraSelected() when the hub
    // announces the camera.
    stopMotion->changeCameras(index);
}

// Shows the controls that fit the camera the hub has selected. Index 0 stands for no camera,
// whatever the flag says; for other indexes the flag decides between webcam and DSLR. An index
// outside the list leaves the combo as it is, but the frames still follow.
void StopMotionController::onNewCameraSelected(int index, bool isWebcam)
{
    if (index >= 0 && index < cameraListCombo->count()) {
        const QSignalBlocker blocker(cameraListCombo);
        cameraListCombo->setCurrentIndex(index);
    }
    const bool none = index == 0;
    const bool webcam = !none && isWebcam;
    const bool dslr = !none && !isWebcam;
    resolutionLabel->setVisible(webcam);
    resolutionCombo->setVisible(webcam);
    if (webcam)
        resolutionCombo->setEnabled(true);
    cameraStatusLabel->setVisible(dslr);
    dslrSettingsFrame->setVisible(dslr);
    webcamSettingsFrame->setVisible(webcam);
    noCameraFrame->setVisible(none);
    // Without a camera there is no focus to check, so both toggles are released.
    if (none) {
        zoomFocusButton->setChecked(false);
        pickFocusButton->setChecked(false);
    }
    // Loads the device's ranges and values into the controls. The name is taken from the combo,
    // which works because its index was set at the top.
    if (webcam) {
        getWebcamStatus();
        webcamNameLabel->setText(cameraListCombo->currentText());
    }
}

void StopMotionController::onLiveViewToggleClicked()
{
    // The caption is left alone: it changes when the hub reports through onLiveViewChanged(), so
    // it shows the reported state and not the click.
    if (stopMotion)
        stopMotion->toggleLiveView();
}

void StopMotionController::onLiveViewChanged(bool active)
{
    liveViewToggleButton->setText(active ? tr("Stop Live View") : tr("Start Live View"));
}

// ---- hold, review, time lapse, capture camera -------------------------------------------------

void StopMotionController::onCaptureFramesChanged(int index)
{
    // Index 0 is the entry "1s", a hold of one frame.
    host->setCaptureNumberOfFrames(index + 1);
}

void StopMotionController::onCaptureNumberOfFramesChanged(int frames)
{
    // The combo shows the host's hold; it does not announce it back.
    const QSignalBlocker blocker(captureFramesCombo);
    // The reverse of onCaptureFramesChanged(): a hold of 3 selects index 2, "3s".
    captureFramesCombo->setCurrentIndex(frames - 1);
}

void StopMotionController::onCaptureReviewSliderChanged(double value, bool)
{
    // The slider works in doubles and the hub in whole seconds.
    if (stopMotion)
        stopMotion->setReviewTime(nearestInt(value));
}

void StopMotionController::onReviewTimeChangedSignal(int seconds)
{
    // Without the blocker, a time announced by the hub would be sent back to it as a new setting.
    const QSignalBlocker blocker(captureReviewSlider);
    captureReviewSlider->setValue(seconds);
}

void StopMotionController::onIntervalTimerCBToggled(bool on)
{
    // The slider below the check is not touched here; it follows once the hub answers with
    // onIntervalToggled().
    if (stopMotion)
        stopMotion->toggleInterval(on);
}

void StopMotionController::onIntervalSliderValueChanged(double value, bool)
{
    if (stopMotion)
        stopMotion->setIntervalAmount(nearestInt(value));
}

void StopMotionController::onIntervalAmountChanged(int seconds)
{
    // Shows the hub's interval without reporting it back as an edit.
    const QSignalBlocker blocker(intervalSlider);
    intervalSlider->setValue(seconds);
}

// Brings the check and the slider in line with the hub. The blocker ends with the inner block and
// keeps the check from calling toggleInterval() again.
void StopMotionController::onIntervalToggled(bool on)
{
    {
        const QSignalBlocker blocker(intervalTimerGroup);
        intervalTimerGroup->setChecked(on);
    }
    // Needed besides the group's check: the slider was disabled explicitly when it was built, and
    // a group box does not enable such a child again by itself.
    intervalSlider->setEnabled(on);
}

void StopMotionController::onIntervalStarted()
{
    // While a time lapse runs, neither its switch nor its interval can be changed from the panel.
    intervalTimerGroup->setEnabled(false);
    intervalSlider->setEnabled(false);
}

void StopMotionController::onIntervalStopped()
{
    intervalTimerGroup->setEnabled(true);
    // The slider was disabled on its own in onIntervalStarted(), so enabling the group would not
    // be enough to bring it back.
    intervalSlider->setEnabled(true);
}

void StopMotionController::onCameraFrameBackClicked()
{
    auto& session = StopMotionSession::instance();
    // The step is taken from the session's frame and not from the field, so it does not depend on
    // an unfinished entry. The field follows through cameraAtChanged.
    session.placeCaptureCameraAt(session.cameraAtAbs() - 1);
}

void StopMotionController::onCameraFrameForwardClicked()
{
    auto& session = StopMotionSession::instance();
    session.placeCaptureCameraAt(session.cameraAtAbs() + 1);
}

void StopMotionController::onCameraFrameEditChanged(double value, bool)
{
    // Turns the shown number into the session's count from 0: 12 becomes 11. Anything below 1 is
    // treated as 1 and gives frame 0.
    const int target = qMax(nearestInt(value), 1) - 1;
    auto& session = StopMotionSession::instance();
    // A value that names the camera's present frame does not place it again.
    if (target != session.cameraAtAbs())
        session.placeCaptureCameraAt(target);
}

void StopMotionController::refreshCameraFrameEdit()
{
    // Blocked, so that showing the session's frame does not come back through
    // onCameraFrameEditChanged() as a request to move.
    const QSignalBlocker blocker(cameraFrameEdit);
    cameraFrameEdit->setValue(StopMotionSession::instance().cameraAtAbs() + 1);
}

// The capture camera's frame is read again for the new scene. The constructor also calls this to
// set the field at the start.
void StopMotionController::onSceneSwitched()
{
    refreshCameraFrameEdit();
}

// ---- lights and test shots (their handlers are laid out only) ---------------------------------

void StopMotionController::applyScreenCount(int screens)
{
    // The first group is shown for any count, even 0. With two screens the second appears as well,
    // and the third needs three.
    screen1Group->setVisible(true);
    screen2Group->setVisible(screens >= 2);
    screen3Group->setVisible(screens >= 3);
}

// The lights hold the state and the check box shows it; the blocker keeps the box from sending it
// back. The enabled state is then worked out anew, even if the check did not change.
void StopMotionController::onBlackCaptureSignal(bool on)
{
    {
        const QSignalBlocker blocker(blackScreenForCaptureCheck);
        blackScreenForCaptureCheck->setChecked(on);
    }
    updateLightsEnabled();
}

void StopMotionController::onTakeTestButtonClicked()
{
    // The panel takes no picture itself; whoever listens to this signal does.
    emit testShotRequested();
}

// ---- webcam -------------------------------------------------------------------------------------

void StopMotionController::setWebcamValue(WebcamProp prop, int value)
{
    // Common path for the properties that need nothing but a new value. Without a device the
    // change is dropped, and present() has to come before the call because the hub's controls use
    // the webcam unchecked.
    if (m_webcam && m_webcam->present())
        m_webcam->setValue(prop, value);
}

void StopMotionController::onWebcamResolutionsChanged()
{
    // Cleared before the test, so the sizes of a former webcam do not remain when there is none.
    resolutionCombo->clear();
    if (!stopMotion || !stopMotion->webcam())
        return;
    // The text is more than a caption: onResolutionComboActivated() hands it to the hub as the
    // chosen resolution. A change to its form must suit setWebcamResolution() as well.
    for (const QSize& size : stopMotion->webcam()->resolutions)
        resolutionCombo->addItem(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

void StopMotionController::onNewWebcamResolutionSelected(int position)
{
    resolutionCombo->setCurrentIndex(position);
}

void StopMotionController::onResolutionComboActivated(const QString& label)
{
    if (stopMotion)
        stopMotion->setWebcamResolution(label);
}

void StopMotionController::onWebcamAutofocusToggled(bool checked)
{
    // A checked group means manual focus, so the automatic mode gets the opposite.
    if (m_webcam && m_webcam->present())
        m_webcam->setAutomatic(WebcamProp::Focus, !checked);
}

void StopMotionController::onWebcamFocusSliderChanged(int value)
{
    if (!m_webcam || !m_webcam->present())
        return;
    // A focus set by hand only holds with automatic focus off.
    m_webcam->setAutomatic(WebcamProp::Focus, false);
    // Sent after the automatic mode is off, or the device could override it at once.
    m_webcam->setValue(WebcamProp::Focus, value);
}

void StopMotionController::onWebcamExposureAutoToggled(bool checked)
{
    // Inverted as for focus: checked is manual.
    if (m_webcam && m_webcam->present())
        m_webcam->setAutomatic(WebcamProp::Exposure, !checked);
}

void StopMotionController::onWebcamExposureSliderChanged(int value)
{
    // Unlike focus and white balance, this does not switch the automatic mode off: the slider's
    // row is shown only for devices that have none.
    setWebcamValue(WebcamProp::Exposure, value);
}

void StopMotionController::onWebcamBrightnessSliderChanged(int value)
{
    setWebcamValue(WebcamProp::Brightness, value);
}

void StopMotionController::onWebcamContrastSliderChanged(int value)
{
    setWebcamValue(WebcamProp::Contrast, value);
}

void StopMotionController::onWebcamGainSliderChanged(int value)
{
    setWebcamValue(WebcamProp::Gain, value);
}

void StopMotionController::onWebcamSaturationSliderChanged(int value)
{
    setWebcamValue(WebcamProp::Saturation, value);
}

void StopMotionController::onWebcamWhiteBalanceAutoToggled(bool checked)
{
    if (m_webcam && m_webcam->present())
        m_webcam->setAutomatic(WebcamProp::WhiteBalance, !checked);
    // Follows the check even without a webcam, so the slider can be moved only while white balance
    // is manual.
    webcamWhiteBalanceSlider->setEnabled(checked);
}

void StopMotionController::onWebcamWhiteBalanceSliderChanged(int value)
{
    if (!m_webcam || !m_webcam->present())
        return;
    // The same order as for focus: automatic off first, then the value.
    m_webcam->setAutomatic(WebcamProp::WhiteBalance, false);
    m_webcam->setValue(WebcamProp::WhiteBalance, value);
}

void StopMotionController::onWebcamSharpnessSliderChanged(int value)
{
    setWebcamValue(WebcamProp::Sharpness, value);
}

void StopMotionController::onWebcamBacklightToggled(bool on)
{
    // The interface carries numbers, so the flag travels as 1 or 0.
    setWebcamValue(WebcamProp::Backlight, on ? 1 : 0);
}

void StopMotionController::onColorTypeComboChanged(int index)
{
    if (m_webcam && m_webcam->present())
        m_webcam->setColorType(index);
}

// Gives a slider the limits and steps the device reports for a property. It changes nothing
// without a device, for an unsupported property or when the limits are reversed, so the slider
// then keeps its former range.
void StopMotionController::applyWebcamSliderRange(QSlider* slider, WebcamProp prop)
{
    if (!slider || !m_webcam || !m_webcam->present())
        return;
    const WebcamPropRange range = m_webcam->range(prop);
    if (!range.supported || range.max < range.min)
        return;
    // A new range can clamp the slider's value, which would otherwise be sent to the device as if
    // the user had set it.
    const QSignalBlocker blocker(slider);
    slider->setRange(range.min, range.max);
    // A reported step of 0 would leave the slider unmovable by keys, so 1 is the least.
    slider->setSingleStep(range.step >= 2 ? range.step : 1);
    // Four steps at a time: a step of 5 gives 20, a step of 1 gives 4, and a step of 0 falls back
    // to 1.
    slider->setPageStep(4 * range.step >= 2 ? 4 * range.step : 1);
    const int span = range.max - range.min;
    // About twenty ticks over the range: a span of 255 gives 255 / 20 = 12. A span of 10 would
    // give 0 and is raised to 1.
    slider->setTickInterval(qMax(1, (span < 2 ? 1 : span) / 20));
}

// Shows the controls the device supports and hides the others. Without a device the controls stay
// as they were.
void StopMotionController::updateWebcamControlsVisibility()
{
    if (!webcamControlsPanel || !m_webcam || !m_webcam->present())
        return;
    const WebcamControlSupport s = m_webcam->support();
    // Either ability is enough for the group; the slider inside needs focus to be settable. A
    // device with autofocus alone so shows just the group's check.
    manualFocusGroup->setVisible(s.autofocus || s.focus);
    webcamFocusSlider->setVisible(s.focus);
    webcamFocusSlider->setEnabled(s.focus);
    manualExposureGroup->setVisible(s.exposureAuto);
    // The exposure slider appears when the device has a settable exposure but no automatic mode.
    // With an automatic mode, the Manual Exposure group is shown in its place.
    const bool exposureRow = s.exposure && !s.exposureAuto;
    webcamExposureLabel->setVisible(exposureRow);
    webcamExposureSlider->setVisible(exposureRow);
    webcamBrightnessLabel->setVisible(s.brightness);
    webcamBrightnessSlider->setVisible(s.brightness);
    webcamContrastLabel->setVisible(s.contrast);
    webcamContrastSlider->setVisible(s.contrast);
    webcamGainLabel->setVisible(s.gain);
    webcamGainSlider->setVisible(s.gain);
    webcamSaturationLabel->setVisible(s.saturation);
    webcamSaturationSlider->setVisible(s.saturation);
    manualWhiteBalanceGroup->setVisible(s.whiteBalanceAuto || s.whiteBalance);
    // The temperature row needs both an automatic mode and a range the device reports as
    // supported, so the group can be visible without it.
    const bool tempRow = s.whiteBalanceAuto && m_webcam->range(WebcamProp::WhiteBalance).supported;
    webcamTempLabel->setVisible(tempRow);
    webcamWhiteBalanceSlider->setVisible(tempRow);
    webcamSharpnessLabel->setVisible(s.sharpness);
    webcamSharpnessSlider->setVisible(s.sharpness);
    backlightCheck->setVisible(s.backlight);
    // The whole panel goes when not one control is left, which removes its empty space as well.
    webcamControlsPanel->setVisible(s.autofocus || s.focus || s.exposure || s.exposureAuto ||
                                    s.brightness || s.contrast || s.gain || s.saturation ||
                                    s.whiteBalanceAuto || s.whiteBalance || s.sharpness ||
                                    s.backlight);
}

// Loads the chosen webcam's state into the controls. The order counts: visibility first, as the
// white balance slider is tested for it below; then the ranges; then the values, which would
// otherwise be clamped to the former limits. A temperature of 7000, for one, would be cut to 6500
// in the range the slider is built with.
void StopMotionController::getWebcamStatus()
{
    updateWebcamControlsVisibility();
    if (!m_webcam || !m_webcam->present())
        return;
    // Pairs each slider with its property; the range, blocker and value loops below share the
    // table, so a new slider is added once here.
    const std::pair<QSlider*, WebcamProp> sliders[] = {
        {webcamFocusSlider, WebcamProp::Focus},
        {webcamExposureSlider, WebcamProp::Exposure},
        {webcamBrightnessSlider, WebcamProp::Brightness},
        {webcamContrastSlider, WebcamProp::Contrast},
        {webcamGainSlider, WebcamProp::Gain},
        {webcamSaturationSlider, WebcamProp::Saturation},
        {webcamWhiteBalanceSlider, WebcamProp::WhiteBalance},
        {webcamSharpnessSlider, WebcamProp::Sharpness},
    };
    for (const auto& [slider, prop] : sliders)
        applyWebcamSliderRange(slider, prop);

    // Written from the device: nothing may be sent back to it.
    const QSignalBlocker b1(manualFocusGroup), b2(manualExposureGroup), b3(manualWhiteBalanceGroup),
        b4(backlightCheck);
    // The blockers are kept in a vector so that they last until the method returns. Made as locals
    // in the loop, each would end with its own pass, before the values are written.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (const auto& [slider, prop] : sliders)
        blockers.push_back(std::make_unique<QSignalBlocker>(slider));

    // The device reports automatic and the group shows manual, so the flags are inverted, as in
    // the toggle handlers.
    manualFocusGroup->setChecked(!m_webcam->automatic(WebcamProp::Focus));
    manualExposureGroup->setChecked(!m_webcam->automatic(WebcamProp::Exposure));
    const bool wbManual = !m_webcam->automatic(WebcamProp::WhiteBalance);
    manualWhiteBalanceGroup->setChecked(wbManual);
    // The toggle handler is blocked here, so the slider's state is set directly. isHidden() tells
    // whether the slider itself was hidden and does not depend on whether the page is in view,
    // which isVisible() would.
    webcamWhiteBalanceSlider->setEnabled(wbManual && !webcamWhiteBalanceSlider->isHidden());
    for (const auto& [slider, prop] : sliders)
        slider->setValue(m_webcam->value(prop));
    // The value comes as a number, 0 for off, and the check box is blocked above like the sliders.
    backlightCheck->setChecked(m_webcam->value(WebcamProp::Backlight) != 0);
}
