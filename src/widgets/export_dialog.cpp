/*
 * Runs a modal form that collects the choices for an animation export and checks them before it
 * closes with success. Stored choices go into m_settings, from there into the controls, and come
 * back through settingsFromControls(), which both the live summary and the Export button read. The
 * public setters bring in the scene, the timeline and the folder, and refresh what depends on
 * them. m_settings does not follow the user's edits: it takes them when Export is pressed, so
 * copying it into the controls again drops edits made since. The store is written only after the
 * checks have passed.
 */
#include "widgets/export_dialog.h"

#include "seams/settings_access.h"
#include "seams/user_messages.h"
#include "widgets/numeric_line_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace {

// The text of a number field as an integer; 0 when it is not one.
int fieldInt(const QLineEdit* field)
{
    // An empty field or a text such as "12.5" gives 0. For a frame number that lies below the
    // first frame, so okButtonPressed() refuses it.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

NumericLineEdit* intField(QWidget* parent, const char* name, double min, double max, int width)
{
    auto* field = new NumericLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToInt();
    field->setRange(min, max);
    field->setFixedWidth(width);
    return field;
}

// Free bytes of the drive that holds the destination's folder; 0 when it reports none.
qint64 freeBytesFor(const QString& destination)
{
    // The folder above the path is looked up, so the file itself need not exist yet. For an image
    // sequence the destination is itself a folder, and its parent is asked.
    const QStorageInfo drive(QFileInfo(destination).absolutePath());
    if (!drive.isValid())
        return 0;
    // bytesAvailable() can be -1; callers take 0 as "no figure" and skip the space warning.
    return std::max<qint64>(0, drive.bytesAvailable());
}

} // namespace

ExportDialog::ExportDialog(QWidget* parent, SettingsAccess* store) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export Animation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    m_formatBox = new QComboBox(this);
    m_formatBox->setObjectName(QStringLiteral("ExportFormatBox"));
    // The enum value travels as item data. The code reads currentData() and searches with
    // findData(), so entries can be reordered or translated without changing what is stored.
    m_formatBox->addItem(tr("Video (MP4)"), int(ExportMp4));
    m_formatBox->addItem(tr("GIF"), int(ExportGif));
    m_formatBox->addItem(tr("PNG Image Sequence"), int(ExportPngSequence));
    grid->addWidget(label(tr("Format:")), 0, 0);
    grid->addWidget(m_formatBox, 0, 1, 1, 2);

    m_presetBox = new QComboBox(this);
    m_presetBox->setObjectName(QStringLiteral("ExportPresetBox"));
    m_presetBox->addItem(tr("Draft (50%)"), int(ExportPresetDraft));
    m_presetBox->addItem(tr("Scene (100%)"), int(ExportPresetScene));
    m_presetBox->addItem(tr("Fit within 1080p (1920×1080)"), int(ExportPresetFit1080));
    m_presetBox->addItem(tr("Fit within 4K (3840×2160)"), int(ExportPresetFit4K));
    m_presetBox->addItem(tr("Custom"), int(ExportPresetCustom));
    grid->addWidget(label(tr("Size preset:")), 1, 0);
    grid->addWidget(m_presetBox, 1, 1, 1, 2);

    // loadSettings() and okButtonPressed() clamp to the same 10 to 400, so the three places must
    // agree.
    m_scaleField = intField(this, "ExportScaleField", 10, 400, 100);
    m_scaleField->setValue(100);
    m_unitLabel = new QLabel(tr("% of scene size"), this);
    grid->addWidget(label(tr("Scale:")), 2, 0);
    grid->addWidget(m_scaleField, 2, 1);
    grid->addWidget(m_unitLabel, 2, 2);

    m_outputLabel = new QLabel(this);
    m_outputLabel->setObjectName(QStringLiteral("ExportOutputLabel"));
    m_outputLabel->setWordWrap(true);
    grid->addWidget(m_outputLabel, 3, 0, 1, 3);

    m_destinationField = new QLineEdit(this);
    m_destinationField->setObjectName(QStringLiteral("ExportDestinationField"));
    // The path cannot be typed: it arrives through showDestination(), either as a proposal or from
    // the browse dialog.
    m_destinationField->setReadOnly(true);
    m_destinationField->setMinimumWidth(280);
    m_destinationField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_browseButton = new QPushButton(tr("Browse…"), this);
    m_browseButton->setObjectName(QStringLiteral("ExportBrowseButton"));
    // Push buttons in a dialog are auto-default, so a focused Browse would otherwise take the
    // Enter key from Export.
    m_browseButton->setAutoDefault(false);
    grid->addWidget(label(tr("Destination:")), 4, 0);
    grid->addWidget(m_destinationField, 4, 1);
    grid->addWidget(m_browseButton, 4, 2);

    m_transparentCheck = new QCheckBox(tr("Transparent background"), this);
    m_transparentCheck->setObjectName(QStringLiteral("ExportTransparentCheck"));
    grid->addWidget(m_transparentCheck, 5, 0, 1, 3);
    m_allFramesCheck = new QCheckBox(tr("All frames"), this);
    m_allFramesCheck->setObjectName(QStringLiteral("ExportAllFramesCheck"));
    m_allFramesCheck->setChecked(true);
    grid->addWidget(m_allFramesCheck, 6, 0, 1, 3);

    auto* rangeRow = new QHBoxLayout;
    m_fromLabel = new QLabel(tr("From frame:"), this);
    // Both frame fields start with the range 1 to 1; setTotalFrames() widens it once the timeline
    // length is known.
    m_fromField = intField(this, "ExportFromField", 1, 1, 80);
    m_toLabel = new QLabel(tr("To frame:"), this);
    m_toField = intField(this, "ExportToField", 1, 1, 80);
    rangeRow->addWidget(m_fromLabel);
    rangeRow->addWidget(m_fromField);
    rangeRow->addSpacing(12);
    rangeRow->addWidget(m_toLabel);
    rangeRow->addWidget(m_toField);
    rangeRow->addStretch();
    grid->addLayout(rangeRow, 7, 0, 1, 3);

    auto* numberRow = new QHBoxLayout;
    m_numberLabel = new QLabel(tr("File numbering starts at:"), this);
    m_numberField = intField(this, "ExportNumberField", 0, 999999, 80);
    m_numberField->setValue(1);
    numberRow->addWidget(m_numberLabel);
    numberRow->addWidget(m_numberField);
    numberRow->addStretch();
    grid->addLayout(numberRow, 8, 0, 1, 3);

    auto* buttonRow = new QHBoxLayout;
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setAutoDefault(false);
    m_exportButton = new QPushButton(tr("Export"), this);
    m_exportButton->setObjectName(QStringLiteral("ExportConfirmButton"));
    m_exportButton->setDefault(true);
    m_exportButton->setCursor(Qt::PointingHandCursor);
    m_exportButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_exportButton);
    grid->addLayout(buttonRow, 9, 0, 1, 3);

    setModal(true);
    setResult(QDialog::Rejected);
    // The order matters: the settings are read, copied into the controls and then fitted to the
    // format, which may untick a transparency that was just restored. The destination depends on
    // the format shown, so it follows.
    loadSettings();
    syncControlsFromSettings();
    updateFormatDependentControls();
    updateDestinationForFormat();
    updateOutputSizeLabel();

    // The signals are connected after the first fill, so restoring the settings above runs none of
    // these handlers.
    connect(m_formatBox, &QComboBox::currentIndexChanged, this, [this] {
        updateFormatDependentControls();
        updateDestinationForFormat();
    });
    connect(m_presetBox, &QComboBox::currentIndexChanged, this, [this] { updateFromPreset(); });
    // With a fixed preset the field is written by updateFromPreset(), which refreshes the label
    // itself, so only a custom scale needs a refresh from here.
    connect(m_scaleField, &NumericLineEdit::valueChanged, this, [this] {
        if (m_presetBox->currentData().toInt() == ExportPresetCustom)
            updateOutputSizeLabel();
    });
    connect(m_transparentCheck, &QCheckBox::toggled, this, [this] { updateOutputSizeLabel(); });
    connect(m_allFramesCheck, &QCheckBox::toggled, this, [this](bool all) {
        setRangeEnabled(!all);
        updateFileNumberStartFromRange();
        updateOutputSizeLabel();
    });
    connect(m_fromField, &NumericLineEdit::valueChanged, this, [this] {
        updateFileNumberStartFromRange();
        updateOutputSizeLabel();
    });
    connect(m_toField, &NumericLineEdit::valueChanged, this, [this] { updateOutputSizeLabel(); });
    connect(m_numberField, &NumericLineEdit::valueChanged, this,
            [this] { updateOutputSizeLabel(); });
    connect(m_browseButton, &QPushButton::clicked, this, [this] { browseDestination(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { okButtonPressed(); });
    // The checkbox was set before its handler was connected, so the range fields have to be
    // brought in line with it once by hand.
    setRangeEnabled(!m_allFramesCheck->isChecked());
}

void ExportDialog::setRangeEnabled(bool enabled)
{
    // The members have different pointer types and a braced list in a range-for needs a single
    // one, hence the casts.
    for (QWidget* w : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_fromField),
                       static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_toField)})
        w->setEnabled(enabled);
}

// Fills m_settings and touches no control. Without a store the defaults of ExportSettings stay in
// place.
void ExportDialog::loadSettings()
{
    if (!m_store)
        return;
    // The key is looked up first so that a stored 0 or false is told apart from a missing value,
    // which gets the fallback.
    const auto readInt = [this](const char* key, int fallback) {
        const QString name = QStringLiteral("export/") + QLatin1String(key);
        return m_store->hasSettingValue(name) ? m_store->getSettingValueInt(name) : fallback;
    };
    const auto readBool = [this](const char* key, bool fallback) {
        const QString name = QStringLiteral("export/") + QLatin1String(key);
        return m_store->hasSettingValue(name) ? m_store->getSettingValueBool(name) : fallback;
    };
    m_settings.format = readInt("format", 0);
    m_settings.preset = readInt("preset", 1);
    // A stored 900 becomes 400 here. The frame numbers below are taken as they are, because the
    // timeline length is not known yet; setTotalFrames() fits them.
    m_settings.customScale = std::clamp(readInt("customScale", 100), 10, 400);
    m_settings.transparent = readBool("transparent", false);
    m_settings.allFrames = readBool("allFrames", true);
    m_settings.fromFrame = readInt("fromFrame", 1);
    m_settings.toFrame = readInt("toFrame", 1);
    m_settings.fileNumberStart = readInt("fileNumberStart", 1);
}

// The keys must match those that loadSettings() reads. The destination is not among them:
// okButtonPressed() hands it to saveLastDestination().
void ExportDialog::saveSettings()
{
    if (!m_store)
        return;
    const QString group = QStringLiteral("export/");
    m_store->setSettingValue(group + QStringLiteral("format"), m_settings.format);
    m_store->setSettingValue(group + QStringLiteral("preset"), m_settings.preset);
    m_store->setSettingValue(group + QStringLiteral("customScale"), m_settings.customScale);
    m_store->setSettingValue(group + QStringLiteral("transparent"), m_settings.transparent);
    m_store->setSettingValue(group + QStringLiteral("allFrames"), m_settings.allFrames);
    m_store->setSettingValue(group + QStringLiteral("fromFrame"), m_settings.fromFrame);
    m_store->setSettingValue(group + QStringLiteral("toFrame"), m_settings.toFrame);
    m_store->setSettingValue(group + QStringLiteral("fileNumberStart"), m_settings.fileNumberStart);
    m_store->flushSettings();
}

// Copies m_settings into the controls. Once the signals are connected, as in a call from
// setInitialFormat(), a change here can run a handler that alters other controls, so the order of
// the lines matters.
void ExportDialog::syncControlsFromSettings()
{
    // findData() gives -1 for a number that no entry carries; the box then keeps its current
    // entry.
    const int format = m_formatBox->findData(m_settings.format);
    if (format >= 0)
        m_formatBox->setCurrentIndex(format);
    const int preset = m_presetBox->findData(m_settings.preset);
    if (preset >= 0)
        m_presetBox->setCurrentIndex(preset);
    m_scaleField->setValue(m_settings.customScale);
    m_transparentCheck->setChecked(m_settings.transparent);
    m_allFramesCheck->setChecked(m_settings.allFrames);
    m_fromField->setValue(m_settings.fromFrame);
    m_toField->setValue(m_settings.toFrame);
    // Set after the range, because a change of "All frames" or of the first frame rewrites this
    // number.
    m_numberField->setValue(m_settings.fileNumberStart);
    updateFromPreset();
}

// Opens the scale field for Custom only; a fixed preset shows its own percentage there, greyed
// out. Both uses share one field, so going from a fixed preset to Custom starts from the
// percentage last shown, not from the stored custom scale.
void ExportDialog::updateFromPreset()
{
    const int preset = m_presetBox->currentData().toInt();
    const bool custom = preset == ExportPresetCustom;
    m_scaleField->setEnabled(custom);
    m_unitLabel->setEnabled(custom);
    m_unitLabel->setText(custom ? tr("% of scene size (uniform)") : tr("% of scene size"));
    if (!custom) {
        // A fresh record carries just the preset, so the percentage can be worked out without
        // touching m_settings.
        ExportSettings probe;
        probe.preset = preset;
        m_scaleField->setValue(resolvedScalePercent(probe, m_sceneWidth, m_sceneHeight));
    }
    updateOutputSizeLabel();
}

void ExportDialog::updateFormatDependentControls()
{
    const int format = m_formatBox->currentData().toInt();
    if (format == ExportMp4) {
        // A video has no alpha: the choice would only mislead.
        m_transparentCheck->setChecked(false);
        m_transparentCheck->setEnabled(false);
    } else {
        // Only the control is opened again: a tick that was removed for MP4 does not come back.
        m_transparentCheck->setEnabled(true);
    }
    const bool sequence = format == ExportPngSequence;
    // Hiding the field does not clear it; settingsFromControls() still reads its number for the
    // other formats.
    m_numberLabel->setVisible(sequence);
    m_numberField->setVisible(sequence);
    updateOutputSizeLabel();
}

// Shows the path with the platform's separators and keeps the forward-slash form in the tooltip.
// On Windows C:/out/a.mp4 reads C:\out\a.mp4. The output label is not refreshed here, so a caller
// that may have changed the drive has to do that.
void ExportDialog::showDestination(const QString& path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    m_destinationField->setText(QDir::toNativeSeparators(slashed));
    m_destinationField->setToolTip(slashed);
}

// Replaces the shown path, even one the user browsed to, with the default for the current format.
// The browsed folder survives, because destinationFolder() prefers it.
void ExportDialog::updateDestinationForFormat()
{
    showDestination(defaultDestinationForFormat(m_formatBox->currentData().toInt()));
}

// Keeps file numbers in step with frame numbers: a range from frame 25 starts at file 25, all
// frames start at file 1. A number typed earlier is overwritten.
void ExportDialog::updateFileNumberStartFromRange()
{
    m_numberField->setValue(m_allFramesCheck->isChecked() ? 1 : fieldInt(m_fromField));
}

// Takes the fields at face value: nothing is clamped, and text that is not a number comes through
// as 0, so the result needs checking before an export. The path returns to forward slashes,
// undoing showDestination().
ExportSettings ExportDialog::settingsFromControls() const
{
    ExportSettings s;
    s.format = m_formatBox->currentData().toInt();
    s.preset = m_presetBox->currentData().toInt();
    s.customScale = fieldInt(m_scaleField);
    s.transparent = m_transparentCheck->isChecked();
    s.allFrames = m_allFramesCheck->isChecked();
    s.fromFrame = fieldInt(m_fromField);
    s.toFrame = fieldInt(m_toField);
    s.fileNumberStart = fieldInt(m_numberField);
    s.destination = QDir::fromNativeSeparators(m_destinationField->text().trimmed());
    return s;
}

// Rebuilds the whole summary from the controls, so a handler can call it after a change without
// saying what changed. It writes to the label alone and therefore sets off no further handlers.
void ExportDialog::updateOutputSizeLabel()
{
    const ExportSettings s = settingsFromControls();
    int width = 0;
    int height = 0;
    outputDimensions(s, m_sceneWidth, m_sceneHeight, width, height);
    QString text = tr("Scene: %1 × %2 px\nOutput: %3 × %4 px\nFrames: %5")
                       .arg(m_sceneWidth)
                       .arg(m_sceneHeight)
                       .arg(width)
                       .arg(height)
                       .arg(exportFrameCount(s, m_totalFrames));
    if (s.preset == ExportPresetFit1080 || s.preset == ExportPresetFit4K) {
        const int boxWidth = s.preset == ExportPresetFit1080 ? 1920 : 3840;
        const int boxHeight = s.preset == ExportPresetFit1080 ? 1080 : 2160;
        // The note appears as soon as one side differs from the box: an output of 1440 × 1080 gets
        // it, one of exactly 1920 × 1080 does not.
        if (width != boxWidth || height != boxHeight)
            text += tr("\n(fits within %1 × %2)").arg(boxWidth).arg(boxHeight);
    }
    if (!s.destination.isEmpty()) {
        const qint64 free = freeBytesFor(s.destination);
        // 0 also stands for a drive that reports nothing, so it raises no warning.
        if (free >= 1 &&
            free < estimatedExportBytes(s, m_sceneWidth, m_sceneHeight, m_totalFrames, m_fps))
            text += tr("\nWarning: destination drive may not have enough free space.");
    }
    m_outputLabel->setText(text);
}

// Sizes below 1 count as 1. The preset is applied again because the percentage of a "Fit within"
// preset depends on the scene size; that call refreshes the label too.
void ExportDialog::setSceneSize(int width, int height)
{
    m_sceneWidth = std::max(1, width);
    m_sceneHeight = std::max(1, height);
    updateFromPreset();
}

void ExportDialog::setTotalFrames(int count)
{
    m_totalFrames = std::max(1, count);
    // The remembered range and first file number come back, kept inside this timeline; with
    // "All frames" the fields show the whole timeline.
    const bool all = m_allFramesCheck->isChecked();
    // The first frame is clamped before the last, for which it is the lower limit, so the range
    // cannot end up reversed. With 48 frames, a remembered 10–90 becomes 10–48, and 60–90 becomes
    // 48–48.
    const int from = all ? 1 : std::clamp(m_settings.fromFrame, 1, m_totalFrames);
    const int to = all ? m_totalFrames : std::clamp(m_settings.toFrame, from, m_totalFrames);
    const int number = m_settings.fileNumberStart;
    // The limits change before the values, since the old limits may exclude the new numbers.
    m_fromField->setRange(1, m_totalFrames);
    m_toField->setRange(1, m_totalFrames);
    // m_settings takes the fitted range as well, so that a later syncControlsFromSettings() shows
    // it and not the range that was loaded.
    m_settings.fromFrame = from;
    m_settings.toFrame = to;
    m_fromField->setValue(from);
    m_toField->setValue(to);
    // Showing the range moved the number along with it: put the remembered one back.
    m_numberField->setValue(number);
    updateOutputSizeLabel();
}

void ExportDialog::setProjectName(const QString& name)
{
    m_projectName = name.isEmpty() ? QStringLiteral("Untitled") : name;
    updateDestinationForFormat();
}

// The last browsed folder is replaced too; destinationFolder() prefers it, so an earlier choice
// would otherwise hide the new default. An empty folder leads to the desktop.
void ExportDialog::setDefaultFolder(const QString& folder)
{
    m_defaultFolder = QDir::fromNativeSeparators(folder);
    m_lastBrowsedFolder = m_defaultFolder;
    updateDestinationForFormat();
}

// In this dialog the rate enters only the size estimate behind the space warning.
void ExportDialog::setFps(int fps)
{
    m_fps = std::max(1, fps);
    updateOutputSizeLabel();
}

// Resets the other controls to m_settings along with the format, so it belongs before the user
// starts editing. The explicit format update is needed even if the box already ran its handler,
// because the sync may have ticked transparency again after that.
void ExportDialog::setInitialFormat(int format)
{
    m_settings.format = format;
    syncControlsFromSettings();
    updateFormatDependentControls();
    updateDestinationForFormat();
}

void ExportDialog::applySetup(const ExportDialogSetup& setup)
{
    setSceneSize(setup.sceneWidth, setup.sceneHeight);
    setTotalFrames(setup.totalFrames);
    setProjectName(setup.projectName);
    setDefaultFolder(setup.defaultFolder);
    setFps(setup.fps);
    // Comes last because it copies m_settings into the controls once more; by now the range held
    // there fits the timeline.
    if (setup.initialFormat >= 0)
        setInitialFormat(setup.initialFormat);
}

QString ExportDialog::destinationFolder() const
{
    if (!m_lastBrowsedFolder.isEmpty())
        return m_lastBrowsedFolder;
    if (!m_defaultFolder.isEmpty())
        return m_defaultFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ExportDialog::defaultDestinationForFormat(int format) const
{
    return freeDestination(destinationFolder(), m_projectName, format);
}

void ExportDialog::browseDestination()
{
    const int format = m_formatBox->currentData().toInt();
    QString start = QDir::fromNativeSeparators(m_destinationField->text());
    if (start.isEmpty())
        start = defaultDestinationForFormat(format);
    UserMessages& messages = installedUserMessages();
    QString chosen;
    if (format == ExportMp4)
        chosen = messages.askSaveFileName(this, tr("Save Video"), start, tr("Video Files (*.mp4)"));
    else if (format == ExportGif)
        chosen = messages.askSaveFileName(this, tr("Save GIF"), start, tr("Gif Files (*.gif)"));
    else
        chosen = messages.askFolder(this, tr("Choose Sequence Folder"), start);
    // An empty answer means that nothing was chosen, and the shown path stays.
    if (!chosen.isEmpty()) {
        chosen = QDir::fromNativeSeparators(chosen);
        // A sequence destination is itself the folder to remember, while a video or GIF leaves its
        // parent: /out/anim is kept whole, /out/a.mp4 gives /out.
        m_lastBrowsedFolder =
            format == ExportPngSequence ? chosen : QFileInfo(chosen).absolutePath();
        showDestination(chosen);
    }
    updateOutputSizeLabel();
}

void ExportDialog::warn(const QString& text)
{
    installedUserMessages().showWarning(this, tr("Export Animation"), text);
}

// Checks the choices one after another; a failed check shows its message and returns with the
// dialog still open and the store unchanged.
void ExportDialog::okButtonPressed()
{
    ExportSettings s = settingsFromControls();
    bool scaleOk = false;
    const int scale = m_scaleField->text().trimmed().toInt(&scaleOk);
    // The scale is corrected without a message: 5 becomes 10, 900 becomes 400, and text that is
    // not a number becomes 10.
    s.customScale = scaleOk ? std::clamp(scale, 10, 400) : 10;
    s.fileNumberStart = std::max(0, s.fileNumberStart);
    // Assigned ahead of the checks, so settings() is final only once accept() has run.
    m_settings = s;
    if (s.destination.isEmpty()) {
        warn(tr("Please choose a destination."));
        return;
    }
    if (s.fromFrame < 1 || s.toFrame < 1 || s.fromFrame > m_totalFrames ||
        s.toFrame > m_totalFrames) {
        warn(tr("Please choose a valid frame range (1–%1).").arg(m_totalFrames));
        return;
    }
    // Equal numbers pass and give a range of one frame.
    if (s.fromFrame > s.toFrame) {
        warn(tr("The start frame must be before the end frame."));
        return;
    }
    const qint64 needed =
        estimatedExportBytes(s, m_sceneWidth, m_sceneHeight, m_totalFrames, m_fps);
    const qint64 free = freeBytesFor(s.destination);
    // The size needed is an estimate, so the user may go on regardless; declining returns to the
    // dialog.
    if (free >= 1 && free < needed) {
        const QString question =
            tr("The destination drive appears to have only %1 free, but this export may need "
               "about %2.\n\nContinue anyway?")
                .arg(byteSizeText(free), byteSizeText(needed));
        if (!installedUserMessages().askYesNoWarning(this, tr("Export Animation"), question))
            return;
    }
    // The store is dereferenced here and needs its own null test; saveSettings() makes the same
    // test itself.
    if (m_store)
        saveLastDestination(*m_store, s.format, s.destination);
    saveSettings();
    accept();
}
