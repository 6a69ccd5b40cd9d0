#pragma once

#include "director/properties/caddy_target.h"
#include "face/generated_mouth.h"
#include "face/lip_sync_tool.h"
#include "model/mouth_setup.h"
#include "motion/motion_drive.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class Director;
class ColorPickerPopup;
class MouthKeyCapture;
class MouthLookPreview;
class MouthPoseMeter;
class MouthSetupPages;
class MouthShapeSlots;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class SliderEdit;

// The modal "Mouth" window: how a mouth is drawn (drawings, a morph channel or a generated mouth)
// and, when opened for the selection, the sound turned into mouth keys on the timeline. Every
// change of a mapping goes at once into the target's mouth setup, every change of the generated
// mouth at once to the Director; Apply runs the lip-sync tool (for the selection) or keeps the
// mapping (for motion capture), Cancel puts the motion-capture mouth back.
class LipSyncPopup : public QDialog
{
    Q_OBJECT
public:
    enum ShapeSet : int { PrestonBlair = 0, OpenClosed = 1 };

    // One row of the Morph page; its widgets belong to the page.
    struct MorphStopRow
    {
        double position = 0.0;
        QComboBox* shapeCombo = nullptr;
        QComboBox* buttonCombo = nullptr; // motion capture only
        QToolButton* keyButton = nullptr; // motion capture only
    };
    // "Stop 1", "Stop 0.25", "Stop 0.1235": whole numbers within 1e-4 as such, else 4 digits.
    static QString morphStopLabel(double position);

    explicit LipSyncPopup(Director& director, QWidget* parent = nullptr);
    ~LipSyncPopup() override;

    // Run the window modally for the selected mouth or for the motion-capture mouth.
    int openForCurrentSelection();
    int openForMotion();
    // The mode the next show loads for (what the two above set before running).
    void setForSelection(bool forSelection) { m_forSelection = forSelection; }
    bool forSelection() const { return m_forSelection; }

    static QStringList shapeNamesForSet(int set);
    static QStringList shapeKeysForSet(int set);

    bool ensureRhubarbAvailable() const;
    void refreshSoundList();
    void loadSetup();
    void rebuildShapeSlots();
    void applySavedPhonemes();
    void rebuildCustomSlots();
    void rebuildMorphStops();
    void refreshPages();
    void updateApplyEnabled();
    // What keeps Apply from running on the shown page, said in the status line of every page;
    // empty when Apply can run (and always outside selection mode).
    QString applyBlocker() const;
    void syncMouthLookControls();
    void saveSetup();
    void setPage(int page);
    void setPicker(int picker);
    GeneratedMouthLook mouthLookFromControls() const;
    void commitMouthLook();
    void applyBuiltinLipSync();
    void updateMouthMeter();
    void refreshMouthSwatches();
    void showMouthLinePopup();
    void showMouthColorPopup(ColorPickerPopup*& picker, QPushButton* button, QColor* colour);

    // The temporary files of a run go to a folder of their own under this one.
    static QString cacheDir();

    // What the window shows, for tests and the benchmark.
    int page() const;
    int picker() const;
    int frameCount() const { return m_frameCount; }
    bool hasFrameTarget() const { return m_hasFrameTarget; }
    int startFrame() const { return m_startFrame; }
    QPushButton* pageButton(int page) const;
    QPushButton* phonemesButton() const { return m_phonemesButton; }
    QPushButton* customButton() const { return m_customButton; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* playButton() const { return m_playButton; }
    QComboBox* shapeSetCombo() const { return m_shapeSetCombo; }
    QComboBox* channelCombo() const { return m_channelCombo; }
    QComboBox* morphSetCombo() const { return m_morphSetCombo; }
    QComboBox* soundCombo() const { return m_soundCombo; }
    QComboBox* recognizerCombo() const { return m_recognizerCombo; }
    QComboBox* styleCombo() const { return m_styleCombo; }
    QComboBox* timingCombo() const { return m_timingCombo; }
    QComboBox* openButtonCombo() const { return m_openButtonCombo; }
    QCheckBox* openClosedBox() const { return m_openClosedBox; }
    QCheckBox* accentsBox() const { return m_accentsBox; }
    SliderEdit* lookSlider(const QString& label) const;
    MouthShapeSlots* shapeSlots() const { return m_shapeSlots; }
    const QList<QComboBox*>& roleCombos() const { return m_roleCombos; }
    const QList<MorphStopRow>& morphStopRows() const { return m_morphStopRows; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QGroupBox* phonemesBox() const { return m_phonemesBox; }
    QWidget* customArea() const { return m_customArea; }
    QWidget* morphPage() const { return m_morphPage; }
    QWidget* generatedPage() const { return m_generatedPage; }
    QWidget* soundArea() const { return m_soundArea; }
    // Whether the Generated page row of that label would show (not hidden by the style or mode).
    bool lookRowShown(const QString& label) const;
    QPushButton* swatch(const QString& label) const;
    ColorPickerPopup* linePicker() const { return m_linePicker; }
    ColorPickerPopup* colourPicker(const QString& label) const;
    MouthLookPreview* lookPreview() const { return m_lookPreview; }
    MouthPoseMeter* poseMeter() const { return m_poseMeter; }
    QLabel* meterLabel() const { return m_cameraHint; }
    QTimer* meterTimer() const { return m_meterTimer; }
    // The style the page passes on: the combo's item data clamped to the styles.
    int shownStyle() const;

public slots:
    void onShapeSetChanged(int index);
    void onPlaySoundClicked();
    void revertMotionSetup();
    void onApplyClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LookRow
    {
        QString label;
        QWidget* caption = nullptr;
        QWidget* control = nullptr;
    };

    void buildGeneratedPage(QWidget* page);
    QPushButton* addSwatch(QGridLayout* grid, int row, const char* label, const char* tooltip);
    SliderEdit* addSlider(QGridLayout* grid, int row, const char* label, double minimum,
                          double maximum, int decimals, double step, const char* tooltip);
    void setLookRowShown(const QString& label, bool shown);
    // A set chosen in either combo: `mirror`, the other one, follows without signalling.
    void applyShapeSet(int index, QComboBox* mirror);
    void onRoleChanged(int tile, int role);
    void refreshMouthKeyLabels();
    void syncPagesState();
    MouthSetup storedSetup() const;
    void storeSetup(const MouthSetup& setup);
    void setStatus(const QString& text);
    void warn(const QString& title, const QString& text);
    bool runLipSync(int soundId, QString* error);
    // Writes the sound's trimmed WAV into `runDir`, runs the tool on it and reads its cues.
    bool analyzeSound(int soundId, const QString& runDir, LipSyncToolRun& run,
                      LipSyncToolRun::Options& options, LipSyncCueList* cues, QString* error);

    Director& m_director;
    CaddyTarget m_mouthTarget;
    int m_startFrame = 0;
    int m_frameCount = 0;
    bool m_hasFrameTarget = false;
    bool m_forSelection = true;
    bool m_updating = false;
    bool m_closing = false;

    // The motion-capture mouth as it was when the window opened.
    bool m_motionSnapshotValid = false;
    MouthSetup m_snapshotSetup;
    bool m_snapshotImageGroup = false;
    int m_snapshotClipId = -1;
    bool m_savedTracksLips = false;
    int m_savedLipStyle = 0;
    bool m_savedOpenClosed = false;
    int m_savedOpenButton = 0;
    std::vector<MotionMouthButton> m_savedMouthButtons;
    std::vector<MotionMouthKey> m_savedMouthKeys;
    std::vector<MotionFrameKey> m_savedFrameKeys;

    MouthShapeSlots* m_shapeSlots = nullptr;
    MouthSetupPages* m_pages = nullptr;
    MouthKeyCapture* m_keyCapture = nullptr;
    QList<QComboBox*> m_roleCombos;
    QList<QToolButton*> m_keyButtons;
    QList<MorphStopRow> m_morphStopRows;
    QList<LookRow> m_lookRows;
    // The Generated page's rows that depend on the style and the mode, in the window's order.
    QList<QWidget*> m_lookRowWidgets;

    QPushButton* m_drawingsButton = nullptr;
    QPushButton* m_morphButton = nullptr;
    QPushButton* m_generatedButton = nullptr;
    QWidget* m_shapeSetRow = nullptr;
    QPushButton* m_phonemesButton = nullptr;
    QPushButton* m_customButton = nullptr;
    QComboBox* m_shapeSetCombo = nullptr;
    QWidget* m_customArea = nullptr;
    QGridLayout* m_customGrid = nullptr;
    QWidget* m_morphPage = nullptr;
    QComboBox* m_channelCombo = nullptr;
    QComboBox* m_morphSetCombo = nullptr;
    QGridLayout* m_morphStopsGrid = nullptr;
    QWidget* m_generatedPage = nullptr;
    QComboBox* m_styleCombo = nullptr;
    QPushButton* m_lineSwatch = nullptr;
    QPushButton* m_fillSwatch = nullptr;
    QPushButton* m_insideSwatch = nullptr;
    QPushButton* m_teethSwatch = nullptr;
    QPushButton* m_tongueSwatch = nullptr;
    SliderEdit* m_thickness = nullptr;
    SliderEdit* m_exaggerate = nullptr;
    SliderEdit* m_maxOpen = nullptr;
    SliderEdit* m_upperLip = nullptr;
    SliderEdit* m_taper = nullptr;
    SliderEdit* m_smirk = nullptr;
    SliderEdit* m_mood = nullptr;
    QComboBox* m_timingCombo = nullptr;
    QCheckBox* m_accentsBox = nullptr;
    QCheckBox* m_openClosedBox = nullptr;
    QComboBox* m_openButtonCombo = nullptr;
    MouthPoseMeter* m_poseMeter = nullptr;
    MouthLookPreview* m_lookPreview = nullptr;
    QTimer* m_meterTimer = nullptr;
    // The meter's own easing and resting baselines: the live drive's filter is the figure's,
    // and a reading taken here must not move the figure's mouth or mix in its smoothing.
    MotionFilter m_meterFilter;
    ColorPickerPopup* m_linePicker = nullptr;
    ColorPickerPopup* m_fillPicker = nullptr;
    ColorPickerPopup* m_insidePicker = nullptr;
    ColorPickerPopup* m_teethPicker = nullptr;
    ColorPickerPopup* m_tonguePicker = nullptr;
    QLabel* m_cameraHint = nullptr;
    QColor m_line;
    QColor m_fill;
    QColor m_inside;
    QColor m_teeth;
    QColor m_tongue;
    StrokeBrushSettings m_brush;
    QGroupBox* m_phonemesBox = nullptr;
    QWidget* m_soundArea = nullptr;
    QComboBox* m_soundCombo = nullptr;
    QPushButton* m_playButton = nullptr;
    QComboBox* m_recognizerCombo = nullptr;
    QPlainTextEdit* m_scriptEdit = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
};

// Opens the window over the main window for the "lip_sync" command (and the motion panel).
void installLipSyncWindow(Director& director);
