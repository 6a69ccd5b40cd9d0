/*
 * Shows the current tool's hint, the frame counter, an editable frame rate and the measured
 * playback rate. The hints live in one table, from which the constructor builds two translated
 * maps, one for the line in the bar and one for its tool tip. updateInfoText() looks up the
 * current tool in them unless stop motion or a multi-stroke message comes first. The frame rate
 * travels both ways between the field and Director, and setFps() keeps the two from answering each
 * other. A hint too long for its label is shortened only while painting, so text() stays whole.
 */
#include "panels/status_bar.h"

#include "director/core/director.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/numeric_line_edit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// One further line of a tool's hint: a format whose placeholders take the named keys and then
// the hint separator, or a plain line that only needs translating.
struct HintLine
{
    // Placeholders are numbered with the keys first and the separator last, so a line with n keys
    // needs n + 1 of them. "%1%2Rotate" with Shift reads "Shift - Rotate" in the bar.
    const char* format;
    // Plain key names as string literals; hintKeyName() turns them into what the user's keyboard
    // shows.
    std::vector<const char*> keys;
    // Such a line skips fill(), since QString::arg() on a text without placeholders only prints a
    // warning.
    bool plain = false;
};

struct ToolHint
{
    // Has to equal the value Director::currentTool holds for the tool, as updateInfoText() looks
    // the hint up by it.
    int tool;
    const char* title;
    std::vector<HintLine> lines;
    bool pickColor = false; // ends with the shared "Pick a color" line
};

// The table is built on the first call and shared afterwards. QT_TRANSLATE_NOOP only marks the
// texts for the translation files, so what is stored is the source text; makeMap() does the
// translating.
const std::vector<ToolHint>& toolHints()
{
    static const std::vector<ToolHint> hints = {
        {0,
         QT_TRANSLATE_NOOP("StatusBar", "Move Tool: Move the Dots to Create an Animation."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1%2Rotate"), {"Shift"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + %2 + Drag%3Join or Unjoin Figures"),
           {"Shift", "Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Set or Clear Temp Root"), {"Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + %2%3Change the Main (Orange) Dot"),
           {"Ctrl", "Alt"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + %2 + Drag%3Connect Segments to Another Figure"),
           {"Ctrl", "Alt"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Detach Segments From a Figure"), {"Alt"}}}},
        {1,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Edit Tool: Changes the properties of individual segments."),
         {}},
        {2,
         QT_TRANSLATE_NOOP("StatusBar", "Line Tool: Click + Drag to Add Lines"),
         {{QT_TRANSLATE_NOOP("StatusBar", "Click on Existing Dots to Add Lines to a Figure"),
           {},
           true}}},
        {3,
         QT_TRANSLATE_NOOP("StatusBar", "Circle Tool: Click + Drag to Add Circles"),
         {{QT_TRANSLATE_NOOP("StatusBar", "Click on Existing Dots to Add Lines to a Figure"),
           {},
           true}}},
        {4,
         QT_TRANSLATE_NOOP("StatusBar", "Draw Tool: Draw with brushes on the canvas"),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Pick a stroke to replace"), {"Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Add strokes to a drawing"), {"Alt"}}},
         true},
        {5,
         QT_TRANSLATE_NOOP("StatusBar", "Polyfill Tool: Click on the Dots to Create a Fill"),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1%2Finalize and Create the Fill"), {"Enter"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Delete the Most Recent Dot"), {"Backspace"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Cancel Creating a Fill"), {"Esc"}}},
         true},
        {6, QT_TRANSLATE_NOOP("StatusBar", "Text Tool: Add Text To a Frame"), {}},
        {7,
         QT_TRANSLATE_NOOP("StatusBar", "Camera Tool: Control the Camera"),
         {{QT_TRANSLATE_NOOP("StatusBar", "Click and Drag to Position the Camera"), {}, true},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Reset the Camera Position"), {"Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "Click the Icons to Reset a Property"), {}, true},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + %2%3Clear All Camera Info for the Frame"),
           {"Ctrl", "Alt"}}}},
        {8, QT_TRANSLATE_NOOP("StatusBar", "Pan Tool: Pans the workspace"), {}},
        {9,
         QT_TRANSLATE_NOOP("StatusBar", "IK Tool: Move the Dots to Create an Animation."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1%2Move entire chain"), {"Alt"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Rotate"), {"Shift"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1%2Set or Clear Temp Root"), {"Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + %2%3Bypass the IK Tool"), {"Ctrl", "Alt"}}}},
        {10,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Tween Tool: Drag left toward the previous key, right toward the next."),
         {}},
        {11,
         QT_TRANSLATE_NOOP("StatusBar", "Bucket Tool: Click enclosed areas to fill them."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Add fills to a drawing"), {"Alt"}}},
         true},
        {12,
         QT_TRANSLATE_NOOP("StatusBar", "Eraser Tool: Draw to erase intersected segments."),
         {}},
        {13,
         QT_TRANSLATE_NOOP("StatusBar", "Blob Brush: Scribble to create a filled shape."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Pick a stroke to replace"), {"Ctrl"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Add strokes to a drawing"), {"Alt"}}},
         true},
        {14,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Sculpt Tool: Push, grab, smooth, or add noise to drawing strokes."),
         {}},
        {15,
         QT_TRANSLATE_NOOP("StatusBar", "Shape Tool: Click and drag to create a shape."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1%2Constrain to a square"), {"Shift"}}},
         true},
        {16, QT_TRANSLATE_NOOP("StatusBar", "Pencil Tool: Draw a series of line segments."), {}},
        {17,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Pen Tool: Click to place points. Enter finishes, Esc cancels."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1%2Snap to 15°"), {"Shift"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + Click%2Add strokes to a drawing"), {"Alt"}}},
         true},
        {18,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Handles Tool: Drag orange and red to set this clip's bone."),
         {{QT_TRANSLATE_NOOP("StatusBar", "%1 + Drag orange%2Move clip"), {"Shift"}},
          {QT_TRANSLATE_NOOP("StatusBar", "%1 + Drag red%2Preview rotation"), {"Shift"}},
          {QT_TRANSLATE_NOOP("StatusBar", "Right-click%1Vertical, Horizontal, or Flip"), {}}}},
        {19,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Width Tool: Click a stroke and drag up to thicken or down to thin."),
         {}},
        {20,
         QT_TRANSLATE_NOOP("StatusBar",
                           "Bone Tool: Click a picture or clip, then drag out of a joint to add a "
                           "bone."),
         {{QT_TRANSLATE_NOOP("StatusBar", "Drag a joint%1Move it on the picture"), {}},
          {QT_TRANSLATE_NOOP("StatusBar", "Click a segment%1Bind it as a bone"), {}},
          {QT_TRANSLATE_NOOP("StatusBar", "Right-click%1Apply the rig to other frames"), {}}}},
    };
    return hints;
}

} // namespace

// Ctrl becomes the Command sign and Meta the Control sign, because Qt swaps these two keys on
// macOS. The pluses go as well: "Ctrl+Shift+Z" turns into the signs for Command and Shift followed
// by Z.
QString modifierSymbols(QString text)
{
    text.replace(QStringLiteral("Ctrl"), QString(QChar(0x2318)));
    text.replace(QStringLiteral("Shift"), QString(QChar(0x21E7)));
    text.replace(QStringLiteral("Alt"), QString(QChar(0x2325)));
    text.replace(QStringLiteral("Meta"), QString(QChar(0x2303)));
    text.remove(QLatin1Char('+'));
    return text;
}

QString trModKey(QString text)
{
#ifdef Q_OS_MACOS
    return modifierSymbols(std::move(text));
#else
    // Keyboards here carry the names, not the symbols: Ctrl is the key Qt maps to Command there.
    return text;
#endif
}

namespace {

// A key named in a hint, as the shortcut editor names it: QKeySequence::NativeText reads Qt's own
// "QShortcut" texts, so the hint and the editor agree in every language (symbols on macOS).
QString hintKeyName(const char* key)
{
#ifdef Q_OS_MACOS
    // Only the modifiers have symbols here: Enter, Backspace and Esc come back unchanged. The
    // pluses in a hint's format also stay, as just the key name passes through.
    return trModKey(QString::fromLatin1(key));
#else
    // Without a translation for the key, translate() returns the name it was given.
    return QCoreApplication::translate("QShortcut", key);
#endif
}

} // namespace

void StatusLabel::setElidesText(bool elides)
{
    m_elides = elides;
    // The text is shortened while painting, so a change of the flag shows only after a repaint.
    update();
}

// Gives shownText() its width and paintEvent() its place. Both have to use the same rectangle, or
// the text would be cut to a width it is not drawn in.
QRect StatusLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString StatusLabel::shownText() const
{
    // Rich text is returned whole, since cutting it could split a tag.
    if (!m_elides || textFormat() == Qt::RichText)
        return text();
    QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
    // Text that fits needs no tidying at its end.
    if (shown == text() || !shown.endsWith(QChar(0x2026)))
        return shown;
    // Cut between two hints, the ellipsis follows the last word shown, not the blanks after it.
    shown.chop(1);
    // The hints stand 14 blanks apart, so a cut in such a gap would leave the ellipsis floating
    // after "Rotate" and several blanks; this pulls it back to the word.
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return shown + QChar(0x2026);
}

void StatusLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // Equal texts mean nothing was cut, and QLabel can paint as usual, rich text included.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame and background as the label draws them, then the shortened text where the
    // label would have put the whole one.
    QFrame::paintEvent(event);
    QPainter painter(this);
    // visualAlignment() swaps left and right for right-to-left languages, as drawItemText() takes
    // the alignment as it is to appear.
    style()->drawItemText(&painter, textRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), m_frameLabel(new StatusLabel(tr("Level: 1   Frame: 1"), this)),
      m_hintLabel(new StatusLabel(tr("Info goes here."), this)),
      m_playbackLabel(new StatusLabel(this)), m_director(&Director::instance())
{
    setObjectName(QStringLiteral("StatusBar"));

    // An explicit minimum replaces the width the label would otherwise demand for its whole text,
    // so a long hint cannot keep the window wide.
    m_hintLabel->setMinimumWidth(1);
    // Under a long hint the frame counter takes its room: the hint ends in "…" there, and its
    // tool tip holds all of it.
    m_hintLabel->setElidesText(true);
    m_playbackLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* fpsBox = new QWidget(this);
    // The line edit would make the box grow, and a message, which hides the hint, leaves room
    // for it: the caption then widens with its text at its left, away from the field.
    fpsBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* fpsLayout = new QHBoxLayout(fpsBox);
    fpsLayout->setContentsMargins(8, 0, 0, 0);
    fpsLayout->setSpacing(0);
    m_fpsCaption = new QLabel(tr("FPS:"), fpsBox);
    m_fpsField = new NumericLineEdit(fpsBox);
    m_fpsField->setToInt();
    m_fpsField->setWidth(25);
    // Range and start value are set before valueChanged is connected below, so building the bar
    // sends no rate to Director.
    m_fpsField->setRange(1, 30);
    m_fpsField->setValue(12);
    m_fpsField->setContentsMargins(0, 0, 0, 0);
    m_fpsField->setFocusPolicy(Qt::StrongFocus);
    m_fpsField->tabMovesFocus = true;
    m_fpsCaption->setBuddy(m_fpsField);
    fpsLayout->addWidget(m_fpsCaption);
    fpsLayout->addWidget(m_fpsField);

    // All four share one object name, so looking a label up by that name cannot tell them apart.
    for (QLabel* label : {static_cast<QLabel*>(m_frameLabel), static_cast<QLabel*>(m_hintLabel),
                          static_cast<QLabel*>(m_playbackLabel), m_fpsCaption})
        label->setObjectName(QStringLiteral("MainWindowPlainLabel"));

    // QStatusBar hides ordinary widgets while it shows a temporary message; the permanent ones
    // below stay visible. The stretch of 1 gives the hint the spare width.
    addWidget(m_hintLabel, 1);
    addPermanentWidget(m_frameLabel, 0);
    addPermanentWidget(fpsBox, 0);
    addPermanentWidget(m_playbackLabel, 0);
    // Shown only while playback runs.
    m_playbackLabel->hide();

    // An edit in the field goes to Director as a whole number, the cast dropping any fraction.
    // Changes from Director come back through the next connection into setFps().
    connect(m_fpsField, &NumericLineEdit::valueChanged, this,
            [this](double value, bool) { m_director->onFpsChanged(static_cast<int>(value)); });
    connect(m_director, &Director::updateFps, this, &StatusBar::setFps);

    const QString hintSeparator = QStringLiteral(" - ");
    // One table gives two layouts. In the bar the hints follow each other on one line, 14 blanks
    // apart; in the tool tip each gets its own indented line, with a tab before the dash.
    m_lineHints = makeMap(QString(14, QLatin1Char(' ')), hintSeparator, hintSeparator);
    const QString tooltipSeparator = QStringLiteral("\t- ");
    m_tooltipHints = makeMap(QStringLiteral("\n    "), tooltipSeparator, tooltipSeparator);

    // Comes last because it reads both maps.
    updateInfoText();
}

// Joins each tool's title and lines into one translated text. The translation happens here, so the
// maps keep the language that was active when they were built.
StatusBar::HintMap StatusBar::makeMap(const QString& lineSeparator, const QString& hintSeparator,
                                      const QString&) const
{
    // Each arg() call fills the lowest placeholder left, which is why the keys go in first and the
    // separator last. "%1 + %2 + Drag%3Join or Unjoin Figures" with Shift and Ctrl gives "Shift +
    // Ctrl + Drag - Join or Unjoin Figures".
    const auto fill = [&hintSeparator](const char* format, const std::vector<const char*>& keys) {
        QString line = tr(format);
        for (const char* key : keys)
            line = line.arg(hintKeyName(key));
        return line.arg(hintSeparator);
    };
    // Built once for each map and appended to the tools whose pickColor is set.
    const QString pickColor = fill(QT_TR_NOOP("%1 + %2 + Click%3Pick a color"), {"Ctrl", "Alt"});

    HintMap map;
    for (const ToolHint& hint : toolHints()) {
        QString text = tr(hint.title);
        for (const HintLine& line : hint.lines) {
            text += lineSeparator;
            text += line.plain ? tr(line.format) : fill(line.format, line.keys);
        }
        if (hint.pickColor)
            text += lineSeparator + pickColor;
        // The key is the tool number as decimal text, so tool 7 is found under "7";
        // updateInfoText() forms it the same way.
        map.emplace(std::to_string(hint.tool), text);
    }
    return map;
}

// Sources are tried in order of precedence: an active stop motion workspace empties the hint, a
// multi-stroke message replaces it, and otherwise the current tool's hint is shown. Each branch
// sets both text and tool tip, so neither is left over from the state before.
void StatusBar::updateInfoText()
{
    if (StopMotionSession::instance().isWorkspaceActive()) {
        m_hintLabel->clear();
        m_hintLabel->setToolTip(QString());
        return;
    }

    const QString message = m_director->multiStrokeBuildStatusMessage();
    if (!message.isEmpty()) {
        m_hintLabel->setToolTip(
            tr("Strokes you draw will be added to this figure until you press Finish or Esc."));
        m_hintLabel->setText(message);
        return;
    }

    const std::string key = std::to_string(m_director->currentTool);
    const auto line = m_lineHints.find(key);
    const auto tooltip = m_tooltipHints.find(key);
    // A tool without an entry in the table clears the hint.
    m_hintLabel->setText(line != m_lineHints.end() ? line->second : QString());
    m_hintLabel->setToolTip(tooltip != m_tooltipHints.end() ? tooltip->second : QString());
}

void StatusBar::refreshStatusBar()
{
    updateInfoText();
}

void StatusBar::updateFrameText(QString text)
{
    m_frameLabel->setText(text);
}

// When playback stops the label is cleared and hidden, so it takes no room and shows no old rate
// next time.
void StatusBar::updatePlaybackFps(double measured, double sceneFps, bool playing)
{
    if (!playing) {
        m_playbackLabel->clear();
        m_playbackLabel->hide();
        return;
    }
    // The measured rate keeps one decimal and the scene's rate none, both in the system's number
    // format: 11.84 and 12 read "11.8 / 12" where the decimal sign is a point.
    m_playbackLabel->setText(tr("  Playback: %1 / %2 fps")
                                 .arg(QLocale::system().toString(measured, 'f', 1),
                                      QLocale::system().toString(sceneFps, 'f', 0)));
    m_playbackLabel->show();
}

void StatusBar::setFps(int fps)
{
    // Without the block, a rate coming from Director would raise valueChanged and be sent straight
    // back to it. The earlier state is restored, not just switched off, so a block set by a caller
    // survives.
    const bool blocked = m_fpsField->blockSignals(true);
    m_fpsField->setValue(fps);
    m_fpsField->blockSignals(blocked);
}

int StatusBar::getFps() const
{
    // The field's value is cut to a whole number, as in the valueChanged handler.
    return static_cast<int>(m_fpsField->getValue());
}

// Empty on purpose of nothing to refresh here: the constructor has already filled the hint.
void StatusBar::showEvent(QShowEvent*)
{}
