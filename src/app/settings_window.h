#pragma once

#include "model/gradient.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class Commands;
class MainWindow;
class QCheckBox;
class ColorPickerPopup;
class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class ShortcutsPage;

// The preferences dialog: Scene, Playback and Drawing pages whose values are written on OK, and
// the shortcut editor, whose edits reach the commands at once and are undone on Cancel.
class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Category { SceneRow = 0, PlaybackRow = 1, DrawingRow = 2, ShortcutsRow = 3 };

    explicit SettingsWindow(QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The page the next show opens (clamped to the category rows); the show resets it to Scene.
    void setInitialCategoryRow(int row);
    int pendingCategoryRow() const { return m_pendingRow; }

    // ---- parts, for the main window and tests ----
    QListWidget* categoryList() const { return m_categoryList; }
    QStackedWidget* pageStack() const { return m_stack; }
    QComboBox* languageBox() const { return m_languageBox; }
    QComboBox* interpolationBox() const { return m_interpolationBox; }
    QComboBox* stabilizationBox() const { return m_stabilizationBox; }
    QPushButton* canvasPaintButton() const { return m_canvasPaintButton; }
    // The canvas colour's picker; null until the button first opens it.
    ColorPickerPopup* canvasColorPicker() const { return m_colorPicker; }
    ShortcutsPage* shortcutsPage() const { return m_shortcutsPage; }
    const GradientData& editedCanvasPaint() const { return m_canvasPaint; }
    // What a pick in the colour picker does: the paint becomes the edited canvas paint.
    void setEditedCanvasPaint(const GradientData& paint);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void acceptAll();
    QWidget* buildScenePage();
    QWidget* buildPlaybackPage();
    QWidget* buildDrawingPage();
    void buildCategoryList();
    MainWindow* mainWindow() const;
    void loadSceneSettingsFromMainWindow();
    void loadPlaybackSettingsFromMainWindow();
    void loadDrawingSettingsFromMainWindow();
    void applySceneSettings();
    void applyPlaybackSettings();
    void applyDrawingSettings();
    void takeShortcutSnapshot();
    void restoreShortcutSnapshot();
    void saveShortcutsToDisk();
    // Warns when the preferences file could not be written, so the choices would be lost at the
    // next start.
    void reportUnwrittenSettings();
    void chooseDefaultCanvasColor();
    void updateDefaultCanvasColorButton();

    QListWidget* m_categoryList = nullptr;
    QStackedWidget* m_stack = nullptr;
    QCheckBox* m_rememberFrameRateBox = nullptr;
    QCheckBox* m_advancedTimelineBox = nullptr;
    QComboBox* m_languageBox = nullptr;
    QPushButton* m_canvasPaintButton = nullptr;
    ColorPickerPopup* m_colorPicker = nullptr;
    GradientData m_canvasPaint;
    QComboBox* m_interpolationBox = nullptr;
    QComboBox* m_stabilizationBox = nullptr;
    ShortcutsPage* m_shortcutsPage = nullptr;
    Commands* m_commands = nullptr;
    // Every key of every command as the dialog was shown, secondary keys included, so Cancel
    // gives each command exactly what it had.
    QHash<QString, QList<QKeySequence>> m_shortcutSnapshot;
    int m_pendingRow = 0;
};
