/*
 * Builds the common shell of the effect cards and the behaviour that figure, layer and scene cards
 * share. Both base constructors call buildFxCard for the frame, title row and empty field grid,
 * keep the pointers they need and connect the buttons to their own signals. User edits leave a
 * card as signals, while key bar clicks go straight to the panel director with the card's stack
 * index, which must therefore match its place in the stack. Colour buttons, linked colours and
 * popups are handled by free functions that both bases use.
 */
#include "panels/fx_panel_base.h"

#include "color/color_swatch_icon.h"
#include "color/linked_color_resolver.h"
#include "director/fx/fx_panel_director.h"
#include "model/interpolation_options.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/interpolation_combo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPushButton>
#include <QStaticText>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <functional>

namespace {

// A flat button of the title row that shows only its icon, centred: no bevel, no background in
// any state.
class FxCardIconButton : public QAbstractButton
{
public:
    explicit FxCardIconButton(QWidget* parent) : QAbstractButton(parent) {}

    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QSize side = iconSize();
        // Centres the icon by hand: a 12-pixel cross in a 20-pixel button starts at (20 - 12) / 2
        // = 4, and the 14-pixel eye at 3.
        const QRect area(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2),
                         side);
        icon().paint(&painter, area, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                     isChecked() ? QIcon::On : QIcon::Off);
    }
};

// The round dot that marks the card whose effect is being edited on the canvas.
class FxEditingBadge : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x00, 0xc8, 0xf0));
        painter.drawEllipse(QRectF(rect()));
    }
};

// The place of the body's line at the top of its layout, one pixel high. It counts as an item of
// the layout (a spacer would not), so the fields keep their spacing below it.
class FxCardLineItem : public QLayoutItem
{
public:
    QSize sizeHint() const override { return QSize(0, 1); }
    QSize minimumSize() const override { return QSize(0, 1); }
    QSize maximumSize() const override { return QSize(QLAYOUTSIZE_MAX, 1); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool isEmpty() const override { return false; }
    // The rectangle is only remembered for the layout. The line itself is painted by FxCardBody,
    // which has the widget to paint on.
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }

private:
    QRect m_rect;
};

// A card's body: its fields under a one-pixel grey line that parts them from the title row.
class FxCardBody : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(0, 0, width(), 1), QColor(120, 120, 120));
    }
};

// The card's frame: a 2-pixel rounded border, cyan while the card is selected. The frame paints it
// itself: a sheet of the card's own would be parsed for each card and consulted again for every
// widget the card holds.
class FxCardFrame : public QFrame
{
public:
    using QFrame::QFrame;

    // buildFxCard adds this width to the frame's margins, so the contents move in with a thicker
    // border. It has to stay below the radius, because the inner corners are rounded by the
    // difference, 6 - 2 = 4.
    static constexpr int kBorderWidth = 2;
    static constexpr int kBorderRadius = 6;
    // Set by showFxSelection, which must also ask for a repaint, as a plain member does not
    // trigger one.
    bool selectedLook = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (!selectedLook)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer(rect());
        QPainterPath border;
        border.addRoundedRect(outer, kBorderRadius, kBorderRadius);
        QPainterPath inside;
        // The border is the outer rounded shape minus this inner one. Filling that ring keeps both
        // pixels of its width inside the widget, where a stroke along the edge would be cut in
        // half.
        inside.addRoundedRect(
            outer.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth),
            kBorderRadius - kBorderWidth, kBorderRadius - kBorderWidth);
        painter.fillPath(border.subtracted(inside), QColor(0x00, 0xc8, 0xf0));
    }
};

// The texts both card bases share.
QString fxCardText(const char* text)
{
    // Scene cards use the same "FxWidget" context, so one translation serves both bases. The
    // literals at the call sites need QT_TRANSLATE_NOOP to be collected, since only a variable is
    // seen here.
    return QCoreApplication::translate("FxWidget", text);
}

QIcon fxEyeIcon(bool open)
{
    // Loading an icon parses its file: every card shares the two (never freed, so that none
    // outlives the application at exit).
    static const QIcon* const openEye =
        new QIcon(QStringLiteral(":/Resources/onionskin_eye_open.svg"));
    static const QIcon* const closedEye =
        new QIcon(QStringLiteral(":/Resources/onionskin_eye_closed.svg"));
    return open ? *openEye : *closedEye;
}

QIcon drawFxRemoveCrossIcon()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(3, 3), QPointF(9, 9));
    painter.drawLine(QPointF(9, 3), QPointF(3, 9));
    // Painting ends before the pixmap is copied into the icon, because copying a pixmap with an
    // active painter forces a deep copy.
    painter.end();
    return QIcon(pixmap);
}

QIcon fxRemoveCrossIcon()
{
    // Drawn once, shared by every card (never freed, so that it does not outlive the
    // application at exit).
    static const QIcon* const cross = new QIcon(drawFxRemoveCrossIcon());
    return *cross;
}

// What both bases build: the frame, the title row, the body and the drop line.
struct FxCardParts
{
    // These pointers own nothing: the widgets belong to the card's widget tree and the grid to the
    // body's layout. The struct only carries them to the constructor, which copies the ones it
    // keeps.
    QFrame* cardFrame = nullptr;
    QGridLayout* fieldsGrid = nullptr;
    QWidget* bodyWidget = nullptr;
    QAbstractButton* collapseButton = nullptr;
    FxCardSwatch* swatchLabel = nullptr;
    QWidget* editingBadge = nullptr;
    QAbstractButton* visibilityButton = nullptr;
    QAbstractButton* removeButton = nullptr;
};

// Creates everything but the signals that leave the card, which each base connects itself because
// they are members of different classes. The grip comes in as a callback for the same reason: its
// helper is a template on the card type.
FxCardParts buildFxCard(QWidget* card, const QString& title,
                        const std::function<void(QHBoxLayout*)>& attachGrip)
{
    FxCardParts parts;
    card->setContentsMargins(0, 0, 0, 0);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    parts.cardFrame = new FxCardFrame(card);
    parts.cardFrame->setObjectName(QStringLiteral("fxCard"));
    parts.cardFrame->setFrameShape(QFrame::NoFrame);
    parts.cardFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(parts.cardFrame);

    auto* frameLayout = new QVBoxLayout(parts.cardFrame);
    // Inside the border: 2 pixels on each side, 4 more below.
    const int border = FxCardFrame::kBorderWidth;
    frameLayout->setContentsMargins(border + 2, border + 2, border + 2, border + 4);
    frameLayout->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    frameLayout->addLayout(titleRow);

    // Called while the title row is still empty, so a grip added here stands before the collapse
    // button.
    attachGrip(titleRow);

    parts.collapseButton = new FxCardIconButton(parts.cardFrame);
    parts.collapseButton->setObjectName(QStringLiteral("fxCardIconButton"));
    parts.collapseButton->setFixedSize(20, 20);
    parts.collapseButton->setToolTip(fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Collapse/expand")));
    // The body starts out shown, so the arrow has to start in its expanded form.
    setFxCollapseArrow(parts.collapseButton, false);

    auto* titleLabel = new FxCardTitleLabel(title, parts.cardFrame);
    titleLabel->setObjectName(QStringLiteral("fxCardTitle"));
    QFont titleFont = titleLabel->font();
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    // Presses on the title fall through to the frame and from there to the card, whose
    // mousePressEvent asks for selection. The swatch is made transparent below for the same
    // effect.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Lets a narrow panel squeeze the title below its full text width; paintEvent then shortens
    // the text with an ellipsis.
    titleLabel->setMinimumWidth(24);

    auto* eye = new FxCardIconButton(parts.cardFrame);
    eye->setObjectName(QStringLiteral("fxVisibilityButton"));
    eye->setCheckable(true);
    eye->setChecked(true);
    eye->setFocusPolicy(Qt::NoFocus);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setFixedSize(20, 20);
    eye->setIconSize(QSize(14, 14));
    eye->setContentsMargins(0, 0, 0, 0);
    eye->setToolTip(fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Show or hide this effect")));
    eye->setAccessibleName(fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Effect visibility")));
    // The first icon is set by hand, since the button was checked before the handler below was
    // connected.
    eye->setIcon(fxEyeIcon(true));
    // The picture follows the toggled signal, so checking the button while its signals are blocked
    // changes the state but leaves the old eye showing.
    QObject::connect(eye, &QAbstractButton::toggled, eye,
                     [eye](bool checked) { eye->setIcon(fxEyeIcon(checked)); });
    parts.visibilityButton = eye;

    auto* remove = new FxCardIconButton(parts.cardFrame);
    remove->setObjectName(QStringLiteral("fxCardIconButton"));
    remove->setIcon(fxRemoveCrossIcon());
    remove->setIconSize(QSize(12, 12));
    remove->setFixedSize(20, 20);
    remove->setContentsMargins(0, 0, 0, 0);
    remove->setToolTip(fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Remove effect")));
    parts.removeButton = remove;

    parts.swatchLabel = new FxCardSwatch(parts.cardFrame);
    parts.swatchLabel->setFixedSize(36, 18);
    parts.swatchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    parts.editingBadge = new FxEditingBadge(parts.cardFrame);
    parts.editingBadge->setFixedSize(8, 8);
    parts.editingBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    parts.editingBadge->setToolTip(fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Editing on canvas")));
    // Stays hidden until showFxSelection reports the card as selected.
    parts.editingBadge->hide();

    titleRow->addWidget(parts.collapseButton);
    titleRow->addWidget(parts.swatchLabel);
    titleRow->addWidget(titleLabel);
    titleRow->addSpacing(4);
    titleRow->addWidget(parts.editingBadge);
    titleRow->addStretch();
    titleRow->addWidget(eye);
    titleRow->addWidget(remove);

    parts.bodyWidget = new FxCardBody(parts.cardFrame);
    parts.bodyWidget->setContentsMargins(0, 0, 0, 0);
    auto* bodyLayout = new QVBoxLayout(parts.bodyWidget);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(4);
    // The layout takes ownership of the item. As the first item under a zero top margin it
    // reserves exactly the pixel row that FxCardBody paints, so nothing may be inserted before it.
    bodyLayout->addItem(new FxCardLineItem);
    parts.fieldsGrid = new QGridLayout;
    parts.fieldsGrid->setContentsMargins(2, 2, 2, 0);
    parts.fieldsGrid->setVerticalSpacing(0);
    parts.fieldsGrid->setHorizontalSpacing(0);
    parts.fieldsGrid->setColumnStretch(1, 1);
    bodyLayout->addLayout(parts.fieldsGrid);
    frameLayout->addWidget(parts.bodyWidget);
    return parts;
}

void toggleFxCardBody(QWidget* body, QAbstractButton* collapseButton)
{
    // Asks whether the body would be visible if its parent were. Plain isVisible is false for
    // every body in a hidden tab or window, and a toggle there would then expand an open body
    // instead of folding it.
    const bool collapse = body->isVisibleTo(body->parentWidget());
    body->setVisible(!collapse);
    setFxCollapseArrow(collapseButton, collapse);
}

// Keeps the card's flag, the badge and the border in step, and does nothing when the state is
// already right. The frame must be the one from buildFxCard, because it is cast to FxCardFrame
// without a check.
void showFxSelection(bool& selectedMember, bool flag, QWidget* badge, QFrame* frame)
{
    if (flag == selectedMember)
        return;
    selectedMember = flag;
    badge->setVisible(flag);
    // The property does not affect the painting, which goes by selectedLook; that is why an
    // explicit update follows.
    frame->setProperty("selected", flag);
    static_cast<FxCardFrame*>(frame)->selectedLook = flag;
    frame->update();
}

void showFxDropLine(QWidget* card, FxDropLine*& line, bool& dropAbove, bool visible, bool above)
{
    // Recorded even when no line is shown or made, so the card's flag reflects the latest call and
    // not the latest visible line.
    dropAbove = above;
    // Made when a drag first aims at the card: most cards never show theirs.
    if (!line && !visible)
        return;
    // The line is passed by reference to the pointer, so the new one is stored in the card's
    // member and reused by later drags.
    if (!line)
        line = new FxDropLine(card);
    line->above = above;
    if (!visible) {
        line->hide();
        return;
    }
    // Positioned before it is shown, so that it does not flash at the place of an earlier drag,
    // and raised above the card's other children, which would otherwise be able to cover it.
    line->placeOnCard();
    line->raise();
    line->show();
}

// Draws the paint as the active palette resolves it, so a linked slot shows the palette's current
// colour even when the stored paint is older. Call it again after a palette change, since the icon
// is a fixed picture.
void updateFxColorButtonIcon(QPushButton* button, const GradientData& paint, const ColorLink& link)
{
    if (!button)
        return;
    const GradientData& resolved = LinkedColorResolver::resolveGradientRef(
        link, paint, LinkedColorResolver::activeProjectPalette());
    button->setIcon(colorSwatchPreviewIcon(QSize(48, 26), resolved, link.linked));
    button->setIconSize(QSize(48, 26));
}

} // namespace

// ---- title row ------------------------------------------------------------------------------

FxCardTitleLabel::FxCardTitleLabel(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text)
{
    // Painted, not a label: assistive tools are told the card's name here.
    setAccessibleName(text);
}

void FxCardTitleLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // An invalid size means not measured yet. It has to be cleared before updateGeometry, or the
    // layout would be given the width of the old text.
    m_size = QSize();
    updateGeometry();
    update();
}

// Measured on first request and kept; setText and changeEvent are the places that clear it, so a
// further influence on the text's size must clear it too.
QSize FxCardTitleLabel::sizeHint() const
{
    if (!m_size.isValid())
        m_size = fxCaptionSize(font(), m_text);
    return m_size;
}

void FxCardTitleLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_size = QSize();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void FxCardTitleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // Turns the left alignment into a right one when the layout runs right to left.
    const Qt::Alignment alignment =
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
    // A title with room to spare (the usual case) is painted from its layout made once.
    const QStaticText& whole = fxLaidOutText(font(), m_text);
    // A text 80 pixels wide takes this path from a width of 82 on, since 80 + 1 must be less than
    // the area. Tighter titles go through elidedText, which returns a fitting text unchanged.
    // Disabled titles go there as well, because drawItemText gives them the style's disabled look.
    if (isEnabled() && whole.size().width() + 1 < area.width()) {
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        drawFxLaidOutText(painter, area, alignment, whole);
        return;
    }
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment), palette(), isEnabled(), shown,
                          foregroundRole());
}

void FxCardSwatch::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    // paintEvent checks the scaled copy by its size alone, so without this reset a new picture
    // would keep showing the old one's copy.
    m_scaled = QPixmap();
    update();
}

void FxCardSwatch::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    // The picture fills the swatch, scaled smoothly when its size differs (the card's pictures are
    // drawn at the swatch's size).
    const QSize target = size() * devicePixelRatio();
    // The target is in device pixels: at a ratio of 2 the 36 by 18 swatch wants a picture of 72 by
    // 36.
    QPixmap shown = m_pixmap;
    if (m_pixmap.size() != target) {
        // The smooth scaling is done once and reused by later repaints until the picture, the
        // widget size or the pixel ratio changes the target.
        if (m_scaled.size() != target) {
            m_scaled = QPixmap::fromImage(
                m_pixmap.toImage().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // Without the ratio a 72 by 36 copy would be taken as 72 by 36 logical pixels and
            // overflow the swatch instead of filling it sharply.
            m_scaled.setDevicePixelRatio(devicePixelRatio());
        }
        shown = m_scaled;
    }
    QPainter painter(this);
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    style()->drawItemPixmap(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// ---- icons ------------------------------------------------------------------------------------

QPixmap fxGradientSwatchIcon(const GradientData& paint)
{
    QPixmap pixmap(48, 26);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel on each side of the 48 by 26 picture, which leaves room for the outer
    // half of the one-pixel outline and its smoothing.
    const QRectF rect(1, 1, 46, 24);
    QPainterPath path;
    path.addRoundedRect(rect, 5, 5, Qt::AbsoluteSize);

    // Two grey squares on opposite corners of a white tile repeat into a chequerboard. It is
    // filled in first, so it shows through a translucent paint and disappears under an opaque one.
    QPixmap tile(8, 8);
    tile.fill(Qt::white);
    {
        // The inner scope ends this painter before the tile is used as a brush; a pixmap should
        // not be painted on and read from at once.
        QPainter tilePainter(&tile);
        tilePainter.fillRect(0, 0, 4, 4, QColor(220, 220, 220));
        tilePainter.fillRect(4, 4, 4, 4, QColor(220, 220, 220));
    }
    painter.fillPath(path, QBrush(tile));
    painter.fillPath(path, paint.toBrush(rect));
    QPen pen(QColor(140, 140, 140, 220), 1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.strokePath(path, pen);
    painter.end();
    return pixmap;
}

namespace {

QIcon drawFxCollapseArrow(bool collapsed)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(230, 230, 230), 1.35);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The folded triangle is the expanded one with x and y swapped: the tip at (6.0, 8.496),
    // pointing down, becomes (8.496, 6.0), pointing right.
    const QPointF expanded[3] = {{2.16, 3.888}, {9.84, 3.888}, {6.0, 8.496}};
    const QPointF folded[3] = {{3.888, 2.16}, {3.888, 9.84}, {8.496, 6.0}};
    painter.drawPolygon(collapsed ? folded : expanded, 3);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

void setFxCollapseArrow(QAbstractButton* button, bool collapsed)
{
    // Only the picture is set. Whether a card is collapsed is not stored on the button but read
    // from the body's visibility in toggleFxCardBody, so the two must be changed together.
    if (!button)
        return;
    // Every card shows one of the two: drawn once, shared (never freed, as above).
    static const QIcon* const expandedArrow = new QIcon(drawFxCollapseArrow(false));
    static const QIcon* const collapsedArrow = new QIcon(drawFxCollapseArrow(true));
    button->setIcon(collapsed ? *collapsedArrow : *expandedArrow);
    button->setIconSize(QSize(12, 12));
}

// ---- linked colour fields ---------------------------------------------------------------------

void takeFxPickedGradient(FxLinkedColor& color, const GradientData& paint)
{
    // The link goes first, so that the picked paint counts as the slot's own and no palette entry
    // overrides it. The paint is normalized before its primary colour is read, and the button is
    // redrawn last from the finished state. Nothing is emitted here; the caller reports the
    // change.
    color.link = ColorLink();
    color.paint = paint;
    color.paint.normalize();
    color.color = color.paint.primaryColor();
    updateFxColorButtonIcon(color.button, color.paint, color.link);
}

void loadFxLinkedColor(FxLinkedColor& color, const ColorLink& link, const GradientData& paint,
                       const QColor& plainColor)
{
    color.link = link;
    color.paint = paint;
    // An entry stores both a paint and a plain colour, and for an unlinked slot the plain colour
    // wins: a red paint beside a plain blue becomes solid blue. A linked slot may differ, because
    // the palette decides its colour, but a paint without stops is replaced in either case so that
    // there is something to resolve.
    if (color.paint.stops.empty() ||
        (!color.link.linked && color.paint.primaryColor() != plainColor))
        color.paint = GradientData::solid(plainColor);
    color.paint.normalize();
    // This is the colour as the palette stands at loading time. It does not follow later palette
    // changes by itself.
    color.color = LinkedColorResolver::resolveGradientRef(
                      color.link, color.paint, LinkedColorResolver::activeProjectPalette())
                      .primaryColor();
    updateFxColorButtonIcon(color.button, color.paint, color.link);
}

QColor fxLinkedColorPlain(const FxLinkedColor& color)
{
    // Resolves the link anew instead of returning color.color, so a palette change since the last
    // load is included.
    return LinkedColorResolver::resolveGradient(color.link, color.paint,
                                                LinkedColorResolver::activeProjectPalette())
        .primaryColor();
}

// ---- FxWidget ---------------------------------------------------------------------------------

FxWidget::FxWidget(const QString& title, QWidget* parent) : QWidget(parent)
{
    const FxCardParts parts = buildFxCard(
        this, title, [this](QHBoxLayout* row) { attachFxGripHandle<FxWidget>(this, row); });
    fieldsGrid = parts.fieldsGrid;
    cardFrame = parts.cardFrame;
    editingBadge = parts.editingBadge;
    bodyWidget = parts.bodyWidget;
    collapseButton = parts.collapseButton;
    swatchLabel = parts.swatchLabel;
    visibilityButton = parts.visibilityButton;

    // toggled also fires when code checks the button, so loading a different visibility into the
    // card emits changed unless signals are blocked. The collapse button uses clicked, and folding
    // a card is not reported as a change.
    connect(visibilityButton, &QAbstractButton::toggled, this, [this] { emit changed(); });
    connect(collapseButton, &QAbstractButton::clicked, this,
            [this] { toggleFxCardBody(bodyWidget, collapseButton); });
    connect(parts.removeButton, &QAbstractButton::clicked, this,
            [this] { emit removeRequested(); });
}

bool FxWidget::isEnabledInStack() const
{
    // A card without the button counts as enabled.
    return visibilityButton ? visibilityButton->isChecked() : true;
}

void FxWidget::setTitleSwatch(const QPixmap& pixmap)
{
    swatchLabel->setPixmap(pixmap);
}

void FxWidget::setSelectedIndicator(bool flag)
{
    showFxSelection(selected, flag, editingBadge, cardFrame);
}

void FxWidget::setDropIndicatorVisible(bool visible, bool above)
{
    showFxDropLine(this, dropLine, dropAbove, visible, above);
}

void FxWidget::refreshPropertyKeyBars()
{
    // Blocks the card's own signals, not those of its children, so the refresh cannot be reported
    // as an edit. The earlier state is put back at the end, which keeps a caller's own block in
    // force.
    const bool wasBlocked = blockSignals(true);
    const FxPanelDirector& director = fxPanelDirector();
    const int frame = director.playheadFrame();
    for (FxPropertyKeyBar* bar : findChildren<FxPropertyKeyBar*>()) {
        // A stackScope of 1 selects the layer stack and other values the figure stack. The
        // property is looked up by the card's index, so stackIndex has to be updated before this
        // is called on a moved card.
        const FxProperty* property = stackScope == 1
                                         ? director.layerFxPropertyAt(stackIndex, bar->propertyId)
                                         : director.figureFxPropertyAt(stackIndex, bar->propertyId);
        bar->refresh(property, frame);
    }
    blockSignals(wasBlocked);
}

void FxWidget::setPropertyKeysEnabled(bool enabled)
{
    // The bars are created hidden by addLayerKeyBar and appear only through this call. They are
    // refreshed only when shown, so bars that were hidden catch up with the playhead here.
    propertyKeysEnabled = enabled;
    for (FxPropertyKeyBar* bar : findChildren<FxPropertyKeyBar*>())
        bar->setVisible(enabled);
    if (enabled)
        refreshPropertyKeyBars();
}

void FxWidget::initColorButton(QPushButton* button, const GradientData& paint)
{
    if (!button)
        return;
    // Leaves two pixels around the 48 by 26 icon on each side.
    button->setFixedSize(52, 30);
    button->setProperty("swatchButton", true);
    setButtonGradient(button, paint);
}

// Shows the paint exactly as given and knows nothing of palette links; a linked slot needs
// updateLinkedFxColorButton.
void FxWidget::setButtonGradient(QPushButton* button, const GradientData& paint)
{
    if (!button)
        return;
    button->setIcon(QIcon(fxGradientSwatchIcon(paint)));
    button->setIconSize(QSize(48, 26));
}

void FxWidget::updateLinkedFxColorButton(QPushButton* button, const GradientData& paint,
                                         const ColorLink& link)
{
    updateFxColorButtonIcon(button, paint, link);
}

namespace {

void openFxPaintPopup(ColorPickerPopup* popup, QPushButton* button, const GradientData& paint,
                      bool allowGradient, int linkTarget)
{
    // A lazy picker's get returns null before it is set up, in which case the click does nothing.
    if (!popup || !button)
        return;
    ColorPickerPopup::UiSections sections;
    sections.showPaintModes = allowGradient;
    sections.allowGradient = allowGradient;
    sections.allowTexture = false;
    sections.showGradientAngle = allowGradient;
    popup->setUiSections(sections);
    popup->setLinkedColorTarget(linkTarget);
    // Where gradients are not allowed the paint is reduced to its primary colour, so the popup is
    // not handed stops it has no controls for.
    popup->setGradient(allowGradient ? paint : GradientData::solid(paint.primaryColor()));
    popup->setEditingStopIndex(0);
    // Opens four pixels under the button's left edge; for a 30-pixel button that is 34 below its
    // top. The point is converted to global coordinates.
    popup->openAt(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

} // namespace

void FxWidget::openGradientPopup(ColorPickerPopup* popup, QPushButton* button,
                                 const GradientData& paint)
{
    openFxPaintPopup(popup, button, paint, true, ColorPickerPopup::NoLinkTarget);
}

void FxWidget::openFigureFxColorPopup(ColorPickerPopup* popup, QPushButton* button,
                                      const GradientData& paint)
{
    // The effect's clip keeps one plain colour per slot, keyed: no gradient and no swatch link
    // would survive the next refresh.
    openFxPaintPopup(popup, button, paint, false, ColorPickerPopup::NoLinkTarget);
}

void FxWidget::mousePressEvent(QMouseEvent* event)
{
    // Reached for presses on the card's background and on children that let them through. Buttons
    // and other controls that accept the press keep it to themselves.
    if (event->button() == Qt::LeftButton)
        emit selectRequested();
    QWidget::mousePressEvent(event);
}

// ---- SceneFxWidget ----------------------------------------------------------------------------

SceneFxWidget::SceneFxWidget(const QString& title, QWidget* parent) : QWidget(parent)
{
    const FxCardParts parts = buildFxCard(
        this, title, [this](QHBoxLayout* row) { attachFxGripHandle<SceneFxWidget>(this, row); });
    fieldsGrid = parts.fieldsGrid;
    cardFrame = parts.cardFrame;
    editingBadge = parts.editingBadge;
    bodyWidget = parts.bodyWidget;
    collapseButton = parts.collapseButton;
    swatchLabel = parts.swatchLabel;
    visibilityButton = parts.visibilityButton;

    // The base constructor runs before that of the derived card, so row 0 is already taken when
    // the card adds its own fields.
    const FxFieldRow row =
        beginFxFieldRow(fieldsGrid, fxCardText(QT_TRANSLATE_NOOP("FxWidget", "Tween")));
    tweenCombo = new FxTextCombo(row.controlParent);
    InterpolationOptions::populatePoseInterpolationCombo(tweenCombo);
    // Set before the signal is connected below, so the starting choice does not emit changed. It
    // matches the fallback of tweenTypeInStack.
    tweenCombo->setCurrentIndex(1);
    tweenRow = finishFxFieldRow(row, 0, tweenCombo, nullptr);

    connect(visibilityButton, &QAbstractButton::toggled, this, [this] { emit changed(); });
    // The button accepts the press, so mousePressEvent never sees it and selection is requested
    // here instead. Figure and layer cards do not do this: folding them leaves the selection as it
    // was.
    connect(collapseButton, &QAbstractButton::clicked, this, [this] {
        toggleFxCardBody(bodyWidget, collapseButton);
        emit selectRequested();
    });
    connect(parts.removeButton, &QAbstractButton::clicked, this,
            [this] { emit removeRequested(); });
    connect(tweenCombo, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
}

bool SceneFxWidget::isEnabledInStack() const
{
    return visibilityButton ? visibilityButton->isChecked() : true;
}

void SceneFxWidget::setTitleSwatch(const QPixmap& pixmap)
{
    swatchLabel->setPixmap(pixmap);
}

void SceneFxWidget::setSelectedIndicator(bool flag)
{
    showFxSelection(selected, flag, editingBadge, cardFrame);
}

void SceneFxWidget::setDropIndicatorVisible(bool visible, bool above)
{
    showFxDropLine(this, dropLine, dropAbove, visible, above);
}

void SceneFxWidget::refreshPropertyKeyBars()
{
    const bool wasBlocked = blockSignals(true);
    const FxPanelDirector& director = fxPanelDirector();
    const int frame = director.playheadFrame();
    for (FxPropertyKeyBar* bar : findChildren<FxPropertyKeyBar*>())
        bar->refresh(director.sceneFxPropertyAt(stackIndex, bar->propertyId), frame);
    // For these three types the tween row is left as it is. For the others it is shown only while
    // the entry does not use property keys. The type comes from getFx, which reads the card's
    // controls.
    const int type = getFx().type;
    if (type != SceneFxInvert && type != SceneFxParticles && type != SceneFxLightEffects)
        setTweenControlsVisible(!director.sceneFxEntryUsesPropertyKeys(stackIndex));
    blockSignals(wasBlocked);
}

void SceneFxWidget::updateLinkedFxColorButton(QPushButton* button, const GradientData& paint,
                                              const ColorLink& link)
{
    updateFxColorButtonIcon(button, paint, link);
}

void SceneFxWidget::openLinkedSceneFxColorPopup(ColorPickerPopup* popup, QPushButton* button,
                                                const GradientData& paint, FxColorSlot slot)
{
    if (!popup || !button)
        return;
    // The slot is registered with the director before the popup opens, so it is already the active
    // address when a linked colour can first be picked. Opening a popup for another slot replaces
    // it.
    fxPanelDirector().setActiveFxColorAddress(FxColorAddress{2, stackIndex, slot});
    openFxPaintPopup(popup, button, paint, true, kFxLinkedColorTarget);
}

int SceneFxWidget::tweenTypeInStack() const
{
    // The combo's index is itself the tween type, so the order of its items must agree with the
    // type numbers.
    return tweenCombo ? InterpolationOptions::clampTweenType(tweenCombo->currentIndex()) : 1;
}

void SceneFxWidget::setTweenTypeInStack(int tweenType)
{
    // The combo's signal is live here, so a call that changes the index makes the card emit
    // changed; callers that are only loading a value must block it.
    if (tweenCombo)
        tweenCombo->setCurrentIndex(InterpolationOptions::clampTweenType(tweenType));
}

void SceneFxWidget::setTweenControlsVisible(bool visible)
{
    if (!tweenCombo)
        return;
    // Showing or hiding is not an edit, so the combo is silenced for the duration and then
    // returned to its former state, which may already have been blocked.
    const bool wasBlocked = tweenCombo->blockSignals(true);
    if (tweenRow)
        tweenRow->setVisible(visible);
    tweenCombo->setVisible(visible);
    tweenCombo->blockSignals(wasBlocked);
}

void SceneFxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit selectRequested();
    QWidget::mousePressEvent(event);
}

// ---- key bars ---------------------------------------------------------------------------------

FxPropertyKeyBar* addLayerKeyBar(FxWidget* panel, const QString& propertyId, QWidget* parent)
{
    // A parent passed in must lie within the panel: the refresh finds bars among the panel's
    // children, and the handlers below hold a bare pointer to the panel that must outlive the bar.
    auto* bar = new FxPropertyKeyBar(parent ? parent : panel);
    bar->propertyId = propertyId;
    bar->setObjectName(propertyId);
    bar->hide();
    const QString id = propertyId;
    // Scope and index are read from the panel at the moment of the click and not captured, so the
    // bar still addresses the right entry after the card has been given a new place in the stack.
    bar->onAnimateClicked = [panel, id] {
        if (panel->stackScope == 1)
            fxPanelDirector().toggleLayerFxPropertyAnimated(panel->stackIndex, id);
        else
            fxPanelDirector().toggleFigureFxPropertyAnimated(panel->stackIndex, id);
    };
    bar->onKeyClicked = [panel, id] {
        if (panel->stackScope == 1)
            fxPanelDirector().toggleLayerFxPropertyKey(panel->stackIndex, id);
        else
            fxPanelDirector().toggleFigureFxPropertyKey(panel->stackIndex, id);
    };
    // The direction is -1 for the previous key and 1 for the next.
    auto gotoKey = [panel, id](int direction) {
        if (panel->stackScope == 1)
            fxPanelDirector().gotoLayerFxPropertyKey(panel->stackIndex, id, direction);
        else
            fxPanelDirector().gotoFigureFxPropertyKey(panel->stackIndex, id, direction);
    };
    bar->onPrevClicked = [gotoKey] { gotoKey(-1); };
    bar->onNextClicked = [gotoKey] { gotoKey(1); };
    return bar;
}

FxPropertyKeyBar* addSceneKeyBar(SceneFxWidget* panel, const QString& propertyId, QWidget* parent)
{
    // Unlike a layer bar, this one is not hidden on creation, as the scene base has no counterpart
    // here to setPropertyKeysEnabled that would show it. The same rule on the parent applies, and
    // the stack index is again read at click time.
    auto* bar = new FxPropertyKeyBar(parent ? parent : panel);
    bar->propertyId = propertyId;
    bar->setObjectName(propertyId);
    const QString id = propertyId;
    bar->onAnimateClicked = [panel, id] {
        fxPanelDirector().toggleSceneFxPropertyAnimated(panel->stackIndex, id);
    };
    bar->onKeyClicked = [panel, id] {
        fxPanelDirector().toggleSceneFxPropertyKey(panel->stackIndex, id);
    };
    bar->onPrevClicked = [panel, id] {
        fxPanelDirector().gotoSceneFxPropertyKey(panel->stackIndex, id, -1);
    };
    bar->onNextClicked = [panel, id] {
        fxPanelDirector().gotoSceneFxPropertyKey(panel->stackIndex, id, 1);
    };
    return bar;
}
