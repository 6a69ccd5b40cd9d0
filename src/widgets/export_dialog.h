#pragma once

#include "model/export_settings.h"

#include <QDialog>

class NumericLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsAccess;

// "Export Animation": the format, size, transparency, frame range and destination of an export,
// with the output size, the frame count and a warning when the destination drive looks too small.
// Reads its choices from the store on construction and writes them back when accepted.
class ExportDialog : public QDialog, public ExportSettingsRules
{
    Q_OBJECT
public:
    // `store` keeps the "export/..." choices (not owned; null: nothing is read or kept).
    ExportDialog(QWidget* parent, SettingsAccess* store);

    void setSceneSize(int width, int height);
    void setTotalFrames(int count);
    void setProjectName(const QString& name);
    void setDefaultFolder(const QString& folder);
    void setFps(int fps);
    void setInitialFormat(int format);
    // Everything above from one record (initialFormat only when it is 0 or more).
    void applySetup(const ExportDialogSetup& setup);

    // The choices as accepted.
    const ExportSettings& settings() const { return m_settings; }
    // The last browsed folder, else the default folder, else the desktop.
    QString destinationFolder() const;
    QString defaultDestinationForFormat(int format) const;

private:
    void loadSettings();
    void saveSettings();
    void syncControlsFromSettings();
    void updateFromPreset();
    void updateFormatDependentControls();
    void updateDestinationForFormat();
    void updateFileNumberStartFromRange();
    void updateOutputSizeLabel();
    void showDestination(const QString& path);
    void browseDestination();
    void okButtonPressed();
    void setRangeEnabled(bool enabled);
    // The choices as the controls show them now.
    ExportSettings settingsFromControls() const;
    void warn(const QString& text);

    SettingsAccess* m_store = nullptr;
    ExportSettings m_settings;
    int m_sceneWidth = 1920;
    int m_sceneHeight = 1080;
    int m_totalFrames = 1;
    int m_fps = 12;
    QString m_projectName = QStringLiteral("Untitled");
    QString m_defaultFolder;
    QString m_lastBrowsedFolder;

    QComboBox* m_formatBox = nullptr;
    QComboBox* m_presetBox = nullptr;
    NumericLineEdit* m_scaleField = nullptr;
    QLabel* m_unitLabel = nullptr;
    QLabel* m_outputLabel = nullptr;
    QLineEdit* m_destinationField = nullptr;
    QPushButton* m_browseButton = nullptr;
    QCheckBox* m_transparentCheck = nullptr;
    QCheckBox* m_allFramesCheck = nullptr;
    QLabel* m_fromLabel = nullptr;
    NumericLineEdit* m_fromField = nullptr;
    QLabel* m_toLabel = nullptr;
    NumericLineEdit* m_toField = nullptr;
    QLabel* m_numberLabel = nullptr;
    NumericLineEdit* m_numberField = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_exportButton = nullptr;
};
