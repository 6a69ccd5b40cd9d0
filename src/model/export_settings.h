#pragma once

#include <QString>

#include <cstdint>

class SettingsAccess;

// What an animation export writes.
enum ExportFormat : int { ExportMp4 = 0, ExportGif = 1, ExportPngSequence = 2 };

// The size presets of the export dialog.
enum ExportPreset : int {
    ExportPresetDraft = 0,
    ExportPresetScene = 1,
    ExportPresetFit1080 = 2,
    ExportPresetFit4K = 3,
    ExportPresetCustom = 4
};

// One export's choices, as the export dialog hands them to the run.
struct ExportSettings
{
    int format = ExportMp4; // an ExportFormat
    int preset = ExportPresetScene;
    int customScale = 100; // percent of the scene size for the Custom preset, 10..400
    bool transparent = false;
    bool allFrames = true;
    int fromFrame = 1; // 1-based, inclusive
    int toFrame = 1;
    QString destination; // the file (MP4, GIF) or the folder (PNG sequence), "/" separators
    int fileNumberStart = 1;
};

// What the export dialog is filled in from.
struct ExportDialogSetup
{
    int sceneWidth = 1920;
    int sceneHeight = 1080;
    int totalFrames = 1;
    QString projectName;
    QString defaultFolder;
    int fps = 12;
    int initialFormat = -1; // an ExportFormat, or -1 to keep the remembered one
};

// The rules every export step shares: sizes, counts, estimates and default names. The export
// dialog inherits them, so they read as ExportDialog::resolvedScalePercent and so on.
struct ExportSettingsRules
{
    // The scale in percent that the settings' preset gives for a scene of that size.
    static int resolvedScalePercent(const ExportSettings& settings, int sceneWidth,
                                    int sceneHeight);
    // The output size: the scaled scene, each side at least 1 and rounded up to even.
    static void outputDimensions(const ExportSettings& settings, int sceneWidth, int sceneHeight,
                                 int& outWidth, int& outHeight);
    static int exportFrameCount(const ExportSettings& settings, int totalFrames);
    static std::int64_t estimatedExportBytes(const ExportSettings& settings, int sceneWidth,
                                             int sceneHeight, int totalFrames, int fps);
    // Writes the destination under "export/lastMp4", "export/lastGif" or
    // "export/lastSequenceDir" when it is not empty.
    static void saveLastDestination(SettingsAccess& store, int format, const QString& path);
    // A free path for the format in `folder`: the project name with ".mp4", ".gif" or
    // "_sequence", numbered from 2 ("Untitled 2.mp4") when that is taken.
    static QString freeDestination(const QString& folder, const QString& projectName, int format);
    // "512 B", "1.5 KB", "2.0 MB", "1.25 GB" (units of 1024).
    static QString byteSizeText(std::int64_t bytes);
};
