/*
 * Edits one palette swatch in a small floating window and hands the result to listeners only on
 * Save. openForSwatch remembers the palette and swatch ids and loads the widgets; commitEdit reads
 * the widgets back and emits swatchEditCommitted. Save and Cancel both end in closeEditor, which
 * clears the ids. The ids double as the editing state: while either one is empty, commitEdit emits
 * nothing. Dragging the header moves the window through the same clamp that places it on opening.
 */
#include "panels/swatch_editor_popup.h"

#include "color/color_palette_store.h"
#include "panels/color_picker_popup.h"
#include "widgets/font_size_step.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

SwatchEditorPopup::SwatchEditorPopup(QWidget* parent) : QFrame(parent)
{
    // Qt closes a Qt::Popup window by itself on a click outside it. That way does not pass through
    // closeEditor, so the ids then stay set until the next openForSwatch overwrites them.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setFrameShape(QFrame::NoFrame);
    setObjectName(QStringLiteral("SwatchEditorPopup"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Leaves the corners outside the rounded rectangle of paintEvent see-through.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAutoFillBackground(false);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(8);

    m_header = new QWidget(this);
    m_header->setCursor(Qt::SizeAllCursor);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(6);
    m_title = new QLabel(m_header);
    m_title->setObjectName(QStringLiteral("MainWindowPlainLabel"));
    QFont titleFont = fontOneSizeLarger(m_title->font());
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    headerLayout->addWidget(m_title);
    headerLayout->addStretch(1);
    root->addWidget(m_header);

    m_nameField = new QLineEdit(this);
    m_nameField->setPlaceholderText(tr("Swatch name"));
    root->addWidget(m_nameField);

    ColorPickerPopup::ConstructionOptions options;
    options.showPalettePanel = false;
    options.swatchColorEditor = true;
    options.embedded = true;
    m_picker = new ColorPickerPopup(this, options);
    // The edit reaches the swatch only through Save, so the picker keeps its changes to itself.
    m_picker->setEmitEdits(false);
    root->addWidget(m_picker);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_saveButton = new QPushButton(tr("Save"), this);
    m_saveButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    root->addLayout(buttons);

    connect(m_saveButton, &QPushButton::clicked, this, &SwatchEditorPopup::commitEdit);
    connect(m_cancelButton, &QPushButton::clicked, this, &SwatchEditorPopup::cancelEdit);
    hide();
}

void SwatchEditorPopup::openForSwatch(const QString& paletteId, const PaletteSwatch& swatch,
                                      const QPoint& anchor)
{
    m_paletteId = paletteId;
    m_swatchId = swatch.id;
    m_nameAtOpening = swatch.name;

    // The project palette is not in the store, so it shows the generic name.
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    m_title->setText(tr("Edit swatch: %1").arg(palette ? palette->name : tr("Palette")));
    m_nameField->setText(swatch.name);
    m_picker->setGradient(swatch.paint);

    // A new title or name can change the size hint, and clampTopLeft reads size(), so the resize
    // has to come before the move.
    resize(sizeHint());
    move(clampTopLeft(anchor + QPoint(8, 8)));
    show();
    raise();
    activateWindow();
}

void SwatchEditorPopup::commitEdit()
{
    if (!m_paletteId.isEmpty() && !m_swatchId.isEmpty()) {
        // A blank name would leave the swatch unnamed by accident: keep the one it had.
        QString name = m_nameField->text().trimmed();
        if (name.isEmpty())
            name = m_nameAtOpening;
        // The ids go out as references to the members, so closeEditor, which empties them, must
        // run after the emit.
        emit swatchEditCommitted(m_paletteId, m_swatchId, m_picker->fillPaint().gradient, name);
    }
    closeEditor();
}

void SwatchEditorPopup::cancelEdit()
{
    closeEditor();
}

void SwatchEditorPopup::closeEditor()
{
    m_paletteId.clear();
    m_swatchId.clear();
    m_nameAtOpening.clear();
    m_dragging = false;
    close();
}

QPoint SwatchEditorPopup::clampTopLeft(const QPoint& point) const
{
    // The screen is chosen by the wished top-left corner, so a dragged popup changes monitor when
    // that corner crosses the border.
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return point;
    return ColorPickerPopup::clampTopLeftInArea(point, size(), screen->availableGeometry());
}

void SwatchEditorPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton &&
        m_header->geometry().contains(event->position().toPoint())) {
        m_dragging = true;
        // Keeps the grabbed point under the cursor: a press at (540, 310) on a window at (500,
        // 300) stores (40, 10), and moving to (600, 350) then asks for (560, 340).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void SwatchEditorPopup::mouseMoveEvent(QMouseEvent* event)
{
    // Testing the held buttons as well stops the drag when the release never arrived here.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(clampTopLeft(event->globalPosition().toPoint() - m_dragOffset));
        event->accept();
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void SwatchEditorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void SwatchEditorPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x11, 0x11, 0x11), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // The half-pixel inset centres the 1-pixel pen on whole pixels: at width 200 the path runs
    // from 0.5 to 199.5 and the line covers 0 to 200.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 10, 10, Qt::AbsoluteSize);
}
