#pragma once

#include "director/core/links.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class ClockTimer;
class LibraryGallery;
class MotionCaptureWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SliderEdit;

// The take's state and its start and stop, as the panel reaches them. The defaults go to the
// Director; a test replaces them to play a countdown or a running take.
struct MotionTakeControls
{
    std::function<bool()> recording;
    std::function<bool()> countingDown;
    std::function<int()> countdownNumber;
    std::function<void(bool)> setRecording;
};

// The floating motion-capture panel: the camera and take controls, the part, face and
// expression mappings with their drive sources, and the camera preview window. It keeps no
// motion state of its own: every control writes through the Director and every refresh reads
// it back.
class MotionPanel : public QWidget, public MotionPanelLink
{
    Q_OBJECT
public:
    static constexpr int kPartCount = 15;
    static constexpr int kFaceTargetCount = 6; // left eye, right eye, blink, turn, nod, mouth

    explicit MotionPanel(QWidget* parent = nullptr);
    ~MotionPanel() override;

    void refreshFromSelection() override;
    void updatePreview() override;
    bool isShown() const override { return isVisible(); }
    // Turns the camera off when the panel is put away.
    void stopCamera();
    // Opens the action capture window, made on first use; refused while a take records.
    void openCaptureWindow();
    bool captureWindowOpen() const override;
    MotionCaptureWindow* captureWindow() const;
    // The personal actions changed: the galleries are filled again.
    void reloadActionLibrary() override;

    void updateStatus();
    void updateChips();
    void fillVoiceDevices();
    // Lists the cameras and microphones and follows the microphones from then on; once.
    void listDevices();
    void rebuildSegments();
    void rebuildExpressions();
    void updatePressSpeeds();
    QDialog* ensurePreviewWindow();
    // The library page: switching to it and back, filling its galleries, and mirroring the
    // Director's library state into its controls.
    void showLibraryPage(bool library);
    void fillLibraryLists();
    void updateLibraryControls();
    void filterLibraryLists();
    // Renders the thumbnails again when the viewing settings changed since the last time.
    void rebuildLibraryThumbs();
    void updateLibraryThumbPlayback();
    void updateLibraryEndLabel();
    void applyLibraryViewForTab();
    void restoreLibraryAction();
    // Renders the thumbnails of the first `count` poses or actions into `gallery`.
    static void renderGalleryThumbs(LibraryGallery* gallery, bool poses, int count, double yaw,
                                    double pitch, bool foreshorten, double devicePixelRatio);
    // Frames one cycle of a looping action takes at `fps` and the speed; 0 for a one-shot.
    static int libraryCycleFrames(int action, int fps, int speedPercent);

    static void styleChip(QToolButton* chip, bool empty, bool faded, bool checked);
    // Where a camera picture of `image` size is shown in a label `labelWidth` wide.
    static QSize previewImageSize(QSize image, int labelWidth);
    // The side of the gesture ring drawn over a picture of that size.
    static int gestureRingSize(QSize image);
    // Draws the progress ring of the start gestures over the picture.
    static QImage drawGestureRing(const QImage& image, double recordValue, double homeValue,
                                  bool homeJustSet);

    // A key code (32 and up), a key pair (-15 to -10) or a controller button (9 to 18).
    static bool isPressSource(int source);

    bool keyCaptureActive() const { return m_blinkCapture || m_captureExpression >= 0; }
    void setTakeControls(MotionTakeControls controls);

    struct PartRow
    {
        QWidget* row = nullptr;
        QToolButton* chip = nullptr;
        QToolButton* clear = nullptr;
        QComboBox* source = nullptr;
        QString name;
        QString hint;
    };
    struct FaceRow
    {
        QWidget* row = nullptr;
        QToolButton* chip = nullptr;
        QToolButton* clear = nullptr;
        QComboBox* source = nullptr;  // none for the mouth
        QComboBox* channel = nullptr; // blink, turn and nod
        QWidget* speedRow = nullptr;  // turn and nod
        QSlider* speed = nullptr;
    };
    struct ExpressionRow
    {
        QWidget* row = nullptr;
        QToolButton* chip = nullptr;
        QToolButton* clear = nullptr;
        QComboBox* morph = nullptr;
        QComboBox* source = nullptr;
        QWidget* speedRow = nullptr;
        QSlider* speed = nullptr;
        QToolButton* remove = nullptr;
    };
    // The panel's controls, for the host's tests and the style sheet's checks.
    struct Controls
    {
        QToolButton* cameraTab = nullptr;
        QToolButton* libraryTab = nullptr;
        QStackedWidget* pages = nullptr;
        QLabel* status = nullptr;
        QComboBox* camera = nullptr;
        QLabel* controller = nullptr;
        QToolButton* cameraButton = nullptr;
        QToolButton* follow = nullptr;
        QToolButton* record = nullptr;
        QCheckBox* countdown = nullptr;
        QComboBox* recordButton = nullptr;
        QLineEdit* stopFrame = nullptr;
        QCheckBox* mirror = nullptr;
        QCheckBox* showCamera = nullptr;
        QCheckBox* recordVoice = nullptr;
        QComboBox* microphone = nullptr;
        SliderEdit* voiceOffset = nullptr;
        QCheckBox* moveFigure = nullptr;
        QSlider* strength = nullptr;
        QLabel* strengthValue = nullptr;
        QSlider* smoothing = nullptr;
        QLabel* smoothingValue = nullptr;
        QWidget* scrollHost = nullptr;
        std::array<PartRow, kPartCount> parts;
        std::array<FaceRow, kFaceTargetCount + 1> face; // by target, 1 to 6
        QWidget* skewRow = nullptr;
        QSlider* skew = nullptr;
        QToolButton* addExpression = nullptr;
        QWidget* expressionBox = nullptr;
        QVBoxLayout* expressionLayout = nullptr;
        std::vector<ExpressionRow> expressions;
        QWidget* showLimbsBox = nullptr;
        QToolButton* showLimbsButton = nullptr;
        QWidget* bodyBox = nullptr;
        QToolButton* swapSides = nullptr;
        QLabel* segmentHint = nullptr;
        QWidget* segmentBox = nullptr;
        QVBoxLayout* segmentLayout = nullptr;
        QDialog* preview = nullptr;
        QLabel* previewLabel = nullptr;
    };
    const Controls& controls() const { return m_ui; }

    // The library page's controls.
    struct LibraryControls
    {
        QToolButton* actionsButton = nullptr;
        QToolButton* posesButton = nullptr;
        QToolButton* captureButton = nullptr;
        QLineEdit* search = nullptr;
        QStackedWidget* stack = nullptr;
        LibraryGallery* poseGallery = nullptr;
        LibraryGallery* actionGallery = nullptr;
        QWidget* yawRow = nullptr;
        QSlider* yawSlider = nullptr;
        QWidget* pitchRow = nullptr;
        QSlider* pitchSlider = nullptr;
        QCheckBox* foreshorten = nullptr;
        QButtonGroup* viewGroup = nullptr;
        std::array<QToolButton*, 5> viewButtons{};
        QCheckBox* movesFigure = nullptr;
        QWidget* speedRow = nullptr;
        SliderEdit* speed = nullptr;
        QWidget* loopRow = nullptr;
        QSpinBox* loopStart = nullptr;
        QSpinBox* loopCycles = nullptr;
        QLabel* loopEnd = nullptr;
        std::array<QCheckBox*, 6> limbs{};
        QToolButton* preview = nullptr;
        QToolButton* apply = nullptr;
        QToolButton* remove = nullptr;
        QLabel* status = nullptr;
        ClockTimer* playbackTimer = nullptr;
        ClockTimer* rebuildTimer = nullptr;
    };
    const LibraryControls& libraryControls() const { return m_lib; }
    bool libraryPoseTab() const { return m_libraryPoseTab; }

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildCameraPage();
    void buildFaceSection(QVBoxLayout* host);
    void buildExpressionSection(QVBoxLayout* host);
    void buildBodySection(QVBoxLayout* host);
    QWidget* buildLibraryPage();
    void connectLibraryPage();
    void setLibraryTab(bool poses);
    void followLibraryPreview(bool poses);
    void onLibraryPreviewClicked(bool checked);
    void onLibraryApplyClicked();
    void onLibraryRemoveClicked();
    void onLibraryPitchMoved(int value);
    LibraryGallery* activeGallery() const;
    void connectCameraPage();
    void connectFaceSection();
    void refreshFaceRows();
    void refreshBlinkKeyEntry();
    void syncFaceSourceCombo(int target);
    void syncPreviewWindow();
    void onRecordClicked();
    void onStopFrameEdited();
    void onShowCameraToggled(bool on);
    void onFaceSourceChanged(int target);
    void onMouthChipClicked();
    void onExpressionSourceChanged(int index);
    void startBlinkCapture();
    void startExpressionCapture(int index);
    void endKeyCapture();
    void cancelKeyCapture();
    void stopLibraryPreview();
    bool takeRecording() const;
    bool takeCountingDown() const;

    Controls m_ui;
    MotionTakeControls m_take;
    bool m_syncing = false;
    bool m_showLimbs = false;
    bool m_blinkCapture = false;
    int m_captureExpression = -1;
    // The figure a key capture asks for: another figure chosen meanwhile ends the capture, or
    // the key would land on a binding nobody asked about.
    int m_captureFigure = -1;
    // Listing cameras and microphones loads the media backend and its codec libraries: the
    // lists are made when the panel is first shown, not when the window is built.
    bool m_devicesListed = false;

    // The library page's state.
    LibraryControls m_lib;
    QPointer<MotionCaptureWindow> m_captureWindow;
    int m_thumbKey = -1;
    // The pixel ratio the thumbnails were drawn at: a screen of another ratio draws them again.
    double m_thumbRatio = 0.0;
    int m_poseTurn = 0;
    int m_actionTurn = 0;
    int m_poseTilt = 90;
    int m_actionTilt = 90;
    bool m_loopStartEdited = false;
    int m_loopStartAction = -2;
    int m_rememberedAction = -1;
    bool m_libraryPoseTab = false;
    int m_libraryViewChoice = 0;
    bool m_libraryPreviewWanted = true;
    bool m_libraryFilled = false;
    int m_detailFps = -1;
    int m_detailSpeed = -1;
};
