/*
 * Edits the program's settings in a modal dialog whose form pages hold the choices in their
 * widgets until OK. Each show loads those widgets and takes a snapshot of the keyboard shortcuts.
 * OK hands the values to the main window, the Director and the commands, then flushes the settings
 * and saves the shortcuts; Cancel puts the snapshot back and reloads the widgets. Category rows
 * and stack pages are matched by index alone, so both must keep the same order.
 */
#include "app/settings_window.h"

#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/interpolation_options.h"
#include "model/scene_defaults.h"
#include "panels/color_picker_popup.h"
#include "panels/shortcut_store.h"
#include "panels/shortcuts_page.h"
#include "seams/user_messages.h"
#include "widgets/interpolation_combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const kLanguageKey = "ui/language";

// Languages the program can be translated into; each is offered once its translation ships
// (a file of the translations folder that start-up loads), English always. Each is named in
// itself, not translated: a person who lands in a language they cannot read still finds theirs.
struct TranslatedLanguage
{
    const char* name; // UTF-8
    const char* code;
};
constexpr TranslatedLanguage kTranslatedLanguages[] = {
    {"Español", "es"},
    {"Français", "fr"},
    {"Deutsch", "de"},
};

// The ":/" prefix makes this a Qt resource path, so a new language needs both a row in the table
// above and its .qm file among the program's resources.
bool translationShips(const char* code)
{
    return QFile::exists(QStringLiteral(":/i18n/Vellumkin_%1.qm").arg(QLatin1String(code)));
}
const char* const kRememberFrameRateKey = "settings/rememberlastframerate";
const char* const kAdvancedTimelineKey = "timeline/advancedmode";
const char* const kStabilizationKey = "draw/stabilizationtype";

// The page has no parent yet; the stack takes ownership when it is added. The page builders cast
// its layout to QVBoxLayout, so the layout type here must not change without them.
QFrame* newSettingsFormPage()
{
    auto* page = new QFrame;
    page->setObjectName(QStringLiteral("SettingsFormPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    return page;
}

// A label with its control right after it at the control's natural width.
QWidget* settingsFormRow(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label, row);
    // If the label text has a mnemonic, the buddy makes it move the focus to the control.
    text->setBuddy(control);
    layout->addWidget(text);
    layout->addWidget(control);
    layout->addStretch(1);
    return row;
}

} // namespace

SettingsWindow::SettingsWindow(QWidget* parent) : QDialog(parent), m_commands(&Commands::instance())
{
    setWindowTitle(tr("Settings"));
    setModal(true);
    resize(800, 520);
    setMinimumSize(640, 400);

    // The order of these pages is the order of buildCategoryList: 0 Scene, 1 Playback, 2 Drawing,
    // 3 Shortcuts. A page inserted in one place only would shift every later category to the wrong
    // page.
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("SettingsStack"));
    m_stack->addWidget(buildScenePage());
    m_stack->addWidget(buildPlaybackPage());
    m_stack->addWidget(buildDrawingPage());
    m_shortcutsPage = new ShortcutsPage(m_commands);
    m_stack->addWidget(m_shortcutsPage);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    m_categoryList = new QListWidget(this);
    m_categoryList->setObjectName(QStringLiteral("SettingsCategoryList"));
    m_categoryList->setFixedWidth(200);
    m_categoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryList->setSpacing(2);
    buildCategoryList();
    // Switching pages neither loads nor applies anything, so edits on one form page survive a
    // visit to another.
    connect(m_categoryList, &QListWidget::currentRowChanged, m_stack,
            &QStackedWidget::setCurrentIndex);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    columns->addWidget(m_categoryList);
    columns->addWidget(separator);
    columns->addWidget(m_stack, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsWindow::acceptAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsWindow::reject);
    layout->addWidget(buttons);
}

SettingsWindow::~SettingsWindow() = default;

// Only builds the controls; their stored values arrive in showEvent.
QWidget* SettingsWindow::buildScenePage()
{
    QFrame* page = newSettingsFormPage();
    auto* layout = static_cast<QVBoxLayout*>(page->layout());

    m_languageBox = new QComboBox;
    m_languageBox->addItem(tr("System Default"), QString());
    m_languageBox->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // Row numbers depend on which translations ship: German is row 4 when all three do, but row 3
    // without French. The language is therefore loaded and stored by the code in the item data,
    // never by row.
    for (const TranslatedLanguage& language : kTranslatedLanguages)
        if (translationShips(language.code))
            m_languageBox->addItem(QString::fromUtf8(language.name),
                                   QString::fromLatin1(language.code));
    m_languageBox->setToolTip(tr("Language will change the next time you launch Vellumkin."));
    m_languageBox->setAccessibleName(tr("Language"));
    layout->addWidget(settingsFormRow(tr("Language (takes effect on restart):"), m_languageBox));

    m_canvasPaintButton = new QPushButton;
    // The icon size matches the 42 by 20 pixmap that updateDefaultCanvasColorButton draws; change
    // both together.
    m_canvasPaintButton->setIconSize(QSize(42, 20));
    m_canvasPaintButton->setFixedSize(48, 26);
    m_canvasPaintButton->setProperty("swatchButton", true);
    m_canvasPaintButton->setToolTip(tr("Default canvas color for new scenes"));
    m_canvasPaintButton->setAccessibleName(tr("Default canvas color"));
    connect(m_canvasPaintButton, &QPushButton::clicked, this,
            &SettingsWindow::chooseDefaultCanvasColor);
    layout->addWidget(settingsFormRow(tr("Default canvas color:"), m_canvasPaintButton));

    m_interpolationBox = new QComboBox;
    // Here the row number itself is the stored value, so reordering the presets would change the
    // meaning of settings already saved.
    InterpolationOptions::populatePoseInterpolationCombo(m_interpolationBox);
    m_interpolationBox->setToolTip(tr("Default interpolation for new keyframes"));
    m_interpolationBox->setAccessibleName(tr("Default interpolation"));
    layout->addWidget(settingsFormRow(tr("Default interpolation:"), m_interpolationBox));

    layout->addStretch(1);
    updateDefaultCanvasColorButton();
    return page;
}

// Neither box is connected to anything here: ticking one has no effect until applyPlaybackSettings
// reads it.
QWidget* SettingsWindow::buildPlaybackPage()
{
    QFrame* page = newSettingsFormPage();
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    m_advancedTimelineBox = new QCheckBox(tr("Advanced Timeline"));
    m_advancedTimelineBox->setToolTip(tr("Use advanced timeline view"));
    m_rememberFrameRateBox = new QCheckBox(tr("Remember Last Used Frames Per Second"));
    m_rememberFrameRateBox->setToolTip(tr("Remember last used frame rate"));
    layout->addWidget(m_advancedTimelineBox);
    layout->addWidget(m_rememberFrameRateBox);
    layout->addStretch(1);
    return page;
}

QWidget* SettingsWindow::buildDrawingPage()
{
    QFrame* page = newSettingsFormPage();
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    m_stabilizationBox = new QComboBox;
    // The row order matters: rows 0 and 1 are the very numbers that loading compares with and that
    // applyDrawingSettings hands to the Director.
    m_stabilizationBox->addItem(tr("Smoothing"));
    m_stabilizationBox->addItem(tr("String"));
    m_stabilizationBox->setToolTip(tr("Draw/Blob stroke stabilization type"));
    m_stabilizationBox->setAccessibleName(tr("Stroke stabilization type"));
    layout->addWidget(settingsFormRow(tr("Stroke stabilization type:"), m_stabilizationBox));
    layout->addStretch(1);
    return page;
}

void SettingsWindow::buildCategoryList()
{
    m_categoryList->addItem(tr("Scene"));
    m_categoryList->addItem(tr("Playback"));
    m_categoryList->addItem(tr("Drawing"));
    m_categoryList->addItem(tr("Shortcuts"));
}

// Takes effect at the next show, not at once. The row is held within the list: with four
// categories, 9 becomes 3 and -1 becomes 0.
void SettingsWindow::setInitialCategoryRow(int row)
{
    m_pendingRow = std::max(0, std::min(row, m_categoryList->count() - 1));
}

// Null when the parent is missing or is not a MainWindow. The load methods then leave their
// widgets alone, and the scene and playback settings are not applied.
MainWindow* SettingsWindow::mainWindow() const
{
    return qobject_cast<MainWindow*>(parentWidget());
}

// Both loading and the colour picker change the paint through here, which keeps the swatch in step
// with it. This is a working copy: the settings are written only by applySceneSettings.
void SettingsWindow::setEditedCanvasPaint(const GradientData& paint)
{
    m_canvasPaint = paint;
    updateDefaultCanvasColorButton();
}

// The widgets are refilled at each show, so the dialog object can be kept and reopened, and picks
// up settings changed elsewhere in the meantime.
void SettingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadSceneSettingsFromMainWindow();
    loadPlaybackSettingsFromMainWindow();
    loadDrawingSettingsFromMainWindow();
    // Taken before the person can edit anything, so that Cancel returns to the shortcuts as they
    // were when the dialog appeared.
    takeShortcutSnapshot();
    m_shortcutsPage->resetPage();
    // The requested row serves one show only; a later show without a new request opens on Scene.
    const int row = m_pendingRow;
    m_pendingRow = 0;
    m_categoryList->setCurrentRow(row);
    // Set directly as well, because the list sends no change signal when the row is already the
    // current one.
    m_stack->setCurrentIndex(row);
}

// The three apply steps come before the flush in reportUnwrittenSettings, so that it covers what
// they wrote. A failed write brings up a warning but does not keep the dialog open.
void SettingsWindow::acceptAll()
{
    applySceneSettings();
    applyPlaybackSettings();
    applyDrawingSettings();
    reportUnwrittenSettings();
    saveShortcutsToDisk();
    accept();
}

// QDialog also comes here for the Escape key and the window's close button, so both discard edits
// just as Cancel does.
void SettingsWindow::reject()
{
    restoreShortcutSnapshot();
    loadSceneSettingsFromMainWindow();
    loadPlaybackSettingsFromMainWindow();
    loadDrawingSettingsFromMainWindow();
    QDialog::reject();
}

void SettingsWindow::loadSceneSettingsFromMainWindow()
{
    MainWindow* window = mainWindow();
    if (!window)
        return;
    setEditedCanvasPaint(SceneDefaults::defaultBackgroundGradient(window));
    // The clamp keeps a stored number outside the known range from selecting a row that does not
    // exist.
    m_interpolationBox->setCurrentIndex(
        InterpolationOptions::clampTweenType(SceneDefaults::defaultInterpolation(window)));
    const QString language = window->getSettingValueString(QString::fromLatin1(kLanguageKey));
    // Row 0, the system default, stays selected when the stored code matches no row, for instance
    // a language whose translation does not ship.
    int row = 0;
    for (int i = 0; i < m_languageBox->count(); ++i) {
        if (m_languageBox->itemData(i).toString() == language) {
            row = i;
            break;
        }
    }
    m_languageBox->setCurrentIndex(row);
}

void SettingsWindow::loadPlaybackSettingsFromMainWindow()
{
    MainWindow* window = mainWindow();
    if (!window)
        return;
    m_rememberFrameRateBox->setChecked(
        window->getSettingValueBool(QString::fromLatin1(kRememberFrameRateKey)));
    m_advancedTimelineBox->setChecked(
        window->getSettingValueBool(QString::fromLatin1(kAdvancedTimelineKey)));
}

void SettingsWindow::loadDrawingSettingsFromMainWindow()
{
    MainWindow* window = mainWindow();
    if (!window)
        return;
    const QSignalBlocker blocker(m_stabilizationBox);
    // Only 1 selects the second row; any other stored number, such as 7, shows the first.
    m_stabilizationBox->setCurrentIndex(
        window->getSettingValueInt(QString::fromLatin1(kStabilizationKey)) == 1 ? 1 : 0);
}

// With no main window or no colour stops the whole page is left unwritten, the interpolation and
// the language included.
void SettingsWindow::applySceneSettings()
{
    MainWindow* window = mainWindow();
    if (!window || m_canvasPaint.stops.empty())
        return;
    window->updateSettingString(SceneDefaults::defaultCanvasGradientSettingKey(),
                                SceneDefaults::encodeDefaultBackgroundGradient(m_canvasPaint));
    // The single colour is written along with the gradient, so the two keys describe the same
    // paint. It is the paint's primary colour without its alpha.
    window->updateSettingString(SceneDefaults::defaultCanvasColorSettingKey(),
                                m_canvasPaint.primaryColor().name(QColor::HexRgb));
    // A combo box with nothing selected reports -1, which is stored as 0.
    window->updateSettingInt(
        SceneDefaults::defaultInterpolationSettingKey(),
        std::clamp(m_interpolationBox->currentIndex(), 0, InterpolationOptions::kPresetCount - 1));
    // Read by the application at its next start.
    window->updateSettingString(QString::fromLatin1(kLanguageKey),
                                m_languageBox->currentData().toString());
}

void SettingsWindow::applyPlaybackSettings()
{
    MainWindow* window = mainWindow();
    if (!window)
        return;
    const bool remember = m_rememberFrameRateBox->isChecked();
    if (QAction* command = m_commands->getActionById(QStringLiteral("remember_frame_rate"))) {
        // The command is brought into line silently: its signals are blocked, so the change
        // reaches the Director once, through the call below.
        const QSignalBlocker blocker(command);
        command->setChecked(remember);
    }
    Director::instance().rememberFrameRate(remember);
    // The inner scope lifts the blocking before toggleAdvancedTimeline runs, so that if the
    // command changes during that call its signals get through. The check box then copies the
    // command's final state, which may differ from what was ticked.
    if (QAction* command = m_commands->getActionById(QStringLiteral("advanced_timeline"))) {
        {
            const QSignalBlocker blocker(command);
            command->setChecked(m_advancedTimelineBox->isChecked());
        }
        // May refuse the classic form for this scene and check the command again.
        window->toggleAdvancedTimeline();
        m_advancedTimelineBox->setChecked(command->isChecked());
    }
}

// Goes straight to the Director, so unlike the scene and playback settings it does not depend on
// the main window.
void SettingsWindow::applyDrawingSettings()
{
    Director::instance().setDrawStabilizationType(m_stabilizationBox->currentIndex() == 1 ? 1 : 0);
}

// Keyed by object name, which restoring uses as the command id. Actions without a name could not
// be found again and are left out.
void SettingsWindow::takeShortcutSnapshot()
{
    m_shortcutSnapshot.clear();
    for (QAction* action : m_commands->allActions()) {
        if (action && !action->objectName().isEmpty())
            m_shortcutSnapshot.insert(action->objectName(), action->shortcuts());
    }
}

// Looks each command up afresh by id, so one that no longer exists is passed over. Commands locked
// to their defaults are not touched. Only the actions change here; the shortcuts file is written
// on OK alone.
void SettingsWindow::restoreShortcutSnapshot()
{
    for (auto it = m_shortcutSnapshot.cbegin(); it != m_shortcutSnapshot.cend(); ++it) {
        if (ShortcutStore::isShortcutLockedToDefaults(it.key()))
            continue;
        if (QAction* action = m_commands->getActionById(it.key()))
            action->setShortcuts(it.value());
    }
}

// Saves what the commands hold now, not the snapshot. On failure the warning gives both the file's
// path and the reason reported by the store.
void SettingsWindow::saveShortcutsToDisk()
{
    QString reason;
    if (!ShortcutStore::saveToFile(ShortcutStore::currentStrings(m_commands), &reason))
        installedUserMessages().showWarning(
            this, tr("Settings"),
            tr("Could not write the shortcuts file:\n%1")
                    .arg(QDir::toNativeSeparators(ShortcutStore::filePath())) +
                QStringLiteral("\n\n") + reason);
}

// Silent when the flush succeeds or there is no main window to flush. The store itself may be
// null, in which case the message has an empty file name.
void SettingsWindow::reportUnwrittenSettings()
{
    MainWindow* window = mainWindow();
    if (!window || window->flushSettings())
        return;
    const QString file = window->settingsStore() ? window->settingsStore()->fileName() : QString();
    installedUserMessages().showWarning(
        this, tr("Settings"),
        tr("Could not write the settings file %1: these settings last only until Vellumkin "
           "closes.")
            .arg(QDir::toNativeSeparators(file)));
}

void SettingsWindow::chooseDefaultCanvasColor()
{
    GradientData paint = m_canvasPaint;
    if (paint.stops.empty())
        paint = SceneDefaults::builtInDefaultBackgroundGradient();
    // Created at the first click and then reused, so the signal is connected once however often
    // the picker is opened. The dialog owns it as its parent.
    if (!m_colorPicker) {
        m_colorPicker = new ColorPickerPopup(this);
        m_colorPicker->setUiSections({.showPaintModes = true,
                                      .allowGradient = true,
                                      .allowTexture = false,
                                      .showGradientAngle = true});
        // The flag that says a drag is still running is not needed: nothing is written before OK.
        connect(m_colorPicker, &ColorPickerPopup::gradientChanged, this,
                [this](const GradientData& picked, bool) { setEditedCanvasPaint(picked); });
    }
    m_colorPicker->setGradient(paint);
    m_colorPicker->setEditingStopIndex(0);
    // Opens 4 pixels below the button's lower left corner: the button is 26 high, so at y = 30 in
    // its own coordinates.
    m_colorPicker->openAt(
        m_canvasPaintButton->mapToGlobal(QPoint(0, m_canvasPaintButton->height() + 4)));
}

// Draws the edited paint as the button's icon, or the built-in default while the edited paint has
// no stops.
void SettingsWindow::updateDefaultCanvasColorButton()
{
    if (!m_canvasPaintButton)
        return;
    const GradientData paint = m_canvasPaint.stops.empty()
                                   ? SceneDefaults::builtInDefaultBackgroundGradient()
                                   : m_canvasPaint;
    QPixmap pixmap(42, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline: the rectangle spans x 1 to 40 and y 1 to 18, and half
    // of the 1 pixel pen falls outside it.
    const QRectF swatch(1, 1, 39, 17);
    QPainterPath shape;
    shape.addRoundedRect(swatch, 5, 5);
    // A chequered tile of 4 pixel squares, laid under the paint so that transparent parts of it
    // can be seen as such.
    QPixmap tile(8, 8);
    tile.fill(Qt::white);
    {
        // The scope ends this painter before the tile is used as a brush.
        QPainter tilePainter(&tile);
        tilePainter.fillRect(0, 0, 4, 4, QColor(220, 220, 220));
        tilePainter.fillRect(4, 4, 4, 4, QColor(220, 220, 220));
    }
    painter.fillPath(shape, QBrush(tile));
    painter.fillPath(shape, paint.toBrush(swatch));
    painter.setPen(
        QPen(QColor(140, 140, 140, 220), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(shape);
    // Painting must be finished before the pixmap is copied into the icon.
    painter.end();
    m_canvasPaintButton->setIcon(QIcon(pixmap));
}
