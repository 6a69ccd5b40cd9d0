/*
 * Opens a popup list of effect types, reports the chosen type id and works out where on the
 * screens the popup goes. A row's signal passes through the popup's effectChosen to the button's
 * signal of the same name. The popup adds up its preferredHeight while it creates its rows, and
 * placeFxPickerPopup() reads it afterwards to size the window. The placement arithmetic works on
 * plain rectangles handed in as arguments; placeFxPickerPopup() and the two-argument
 * clampPopupTopLeft() are what ask Qt for the real screens.
 */
#include "panels/fx_panel_picker.h"

#include "fx/fx_type_registry.h"

#include <QEnterEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The two sheets differ in the row's background alone. Each repeats the other rules, because
// setStyleSheet() replaces the whole sheet of the widget.
const QString kPickerRowStyle =
    QStringLiteral("FxPickerRow { background: transparent; border-radius: 4px; }"
                   "FxPickerRow QLabel { background: transparent; }");
const QString kPickerRowHoverStyle =
    QStringLiteral("FxPickerRow { background: #4a4a4a; border-radius: 4px; }"
                   "FxPickerRow QLabel { background: transparent; }");

// The 28-pixel swatch plus margins of 4 above and below. The popup multiplies it by the number of
// rows, so rows must keep this fixed height for preferredHeight to hold.
constexpr int kPickerRowHeight = 36;

// A point on no screen falls back to the primary screen. The result can still be null when there
// is no screen, so callers have to check it.
QScreen* pickerScreenAt(const QPoint& globalPoint)
{
    if (QScreen* screen = QGuiApplication::screenAt(globalPoint))
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

FxPickerButton::FxPickerButton(Catalog catalogValue, QWidget* parent)
    : QPushButton(parent), catalog(catalogValue)
{
    setText(tr("Choose Effect  \u25be"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("FxPickerButton {  text-align: left;  padding: 4px 8px;}"));
    connect(this, &QPushButton::clicked, this, &FxPickerButton::openPicker);
}

void FxPickerButton::openPicker()
{
    auto* popup = new FxPickerPopup(catalog, window());
    // The button is the context object, so the connection ends with it.
    connect(popup, &FxPickerPopup::effectChosen, this, [this, popup](int typeId) {
        // Hidden first, so that the list is off the screen while the receivers of the signal run.
        // The close comes last because WA_DeleteOnClose disposes of the popup with it.
        popup->hide();
        emit effectChosen(typeId);
        popup->close();
    });
    placeFxPickerPopup(popup, this);
}

FxPickerPopup::FxPickerPopup(FxPickerButton::Catalog catalog, QWidget* parent) : QWidget(parent)
{
    // A Qt::Popup window closes on a press outside it, and WA_DeleteOnClose then deletes it, so
    // dismissing the list needs no code here.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Without this attribute a subclass of QWidget doesn't draw the background and border of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "FxPickerPopup { background: #2c2c2c; border: 1px solid #1a1a1a; border-radius: 6px; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                         "QScrollArea > QWidget { background: transparent; }"));
    // Viewport and content stay unfilled so that the popup's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 2, 0);
    list->setSpacing(2);

    int rows = 0;
    int baseHeight = 14;
    // Every row goes through here, so it is both wired to the popup's signal and counted for the
    // height.
    auto addRow = [&](int typeId) {
        auto* row = new FxPickerRow(catalog, typeId, content);
        connect(row, &FxPickerRow::chosen, this, &FxPickerPopup::effectChosen);
        list->addWidget(row);
        ++rows;
    };
    if (catalog == FxPickerButton::SceneCatalog) {
        for (SceneFxType type : FxTypeRegistry::sceneFxPickerTypes())
            addRow(type);
    } else {
        const std::vector<FxPickerGroup> groups = FxTypeRegistry::figureFxPickerGroups();
        for (const FxPickerGroup& group : groups) {
            auto* header = new QLabel(group.label, content);
            QFont font = header->font();
            font.setWeight(QFont::Bold);
            // The program font is sized in pixels (no point size): step down from the point size
            // it shows at.
            const int points =
                font.pointSize() > 0 ? font.pointSize() : qRound(QFontInfo(font).pointSizeF());
            // One point below the program font but not under 8: 13 becomes 12, while 9 and 8 both
            // give 8.
            font.setPointSize(std::max(8, points - 1));
            header->setFont(font);
            header->setStyleSheet(QStringLiteral("color: #9a9a9a; padding: 6px 8px 2px 8px;"));
            list->addWidget(header);
            for (FigureFxType type : group.types) {
                // Skipped before addRow(), so the two types don't count towards the height of a
                // layer's list.
                if (catalog == FxPickerButton::LayerCatalog &&
                    (type == FigureFxEnergy || type == FigureFxWave))
                    continue;
                addRow(type);
            }
        }
        baseHeight += 22 * int(groups.size());
    }
    // With 3 groups and 10 rows: 14 + 22 * 3 + 36 * 10 = 440. This is a wish; the placement caps
    // it and the scroll area takes up the rest.
    preferredHeight = baseHeight + kPickerRowHeight * rows;
    // Takes the spare height when the popup is taller than its rows, so that they stay together at
    // the top.
    list->addStretch();
    // Set once the content has its layout, as QScrollArea requires. The scroll area owns the
    // content from here on.
    scroll->setWidget(content);
}

FxPickerRow::FxPickerRow(FxPickerButton::Catalog catalog, int typeIdValue, QWidget* parent)
    : QWidget(parent), typeId(typeIdValue)
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kPickerRowHeight);

    const bool scene = catalog == FxPickerButton::SceneCatalog;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setFixedSize(56, 28);
    icon->setPixmap(scene ? sceneFxSwatch(typeId, QSize(56, 28))
                          : figureFxSwatch(typeId, QSize(56, 28)));
    // Both labels let mouse events through, so a click on the swatch or the text reaches the row
    // in the row's own coordinates.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAutoFillBackground(false);
    layout->addWidget(icon);
    auto* text = new QLabel(scene ? FxTypeRegistry::sceneFxTypeLabel(typeId)
                                  : FxTypeRegistry::figureFxTypeLabel(typeId),
                            this);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setAutoFillBackground(false);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(text, 1);
    setStyleSheet(kPickerRowStyle);
}

// The type is reported on a release inside the row, so a press dragged off the row chooses
// nothing.
void FxPickerRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit chosen(typeId);
    QWidget::mouseReleaseEvent(event);
}

void FxPickerRow::enterEvent(QEnterEvent* event)
{
    setStyleSheet(kPickerRowHoverStyle);
    QWidget::enterEvent(event);
}

void FxPickerRow::leaveEvent(QEvent* event)
{
    setStyleSheet(kPickerRowStyle);
    QWidget::leaveEvent(event);
}

QPoint clampPopupTopLeft(const QPoint& topLeft, const QSize& size, const QRect* available)
{
    if (!available)
        return topLeft;
    const QRect& area = *available;
    int x = topLeft.x();
    int y = topLeft.y();
    // right() is the last column inside, hence the -1 and +1. In an area with columns 0 to 1919, a
    // popup 300 wide at x = 1700 would end at 1999 and moves to 1919 - 300 + 1 = 1620.
    if (x + size.width() - 1 > area.right())
        x = area.right() - size.width() + 1;
    if (y + size.height() - 1 > area.bottom())
        y = area.bottom() - size.height() + 1;
    // Applied last, so left and top win: a popup larger than the area shows its top left corner
    // and hangs over on the right or at the bottom.
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    return QPoint(x, y);
}

QPoint clampPopupTopLeft(const QPoint& topLeft, const QSize& size)
{
    QScreen* screen = pickerScreenAt(topLeft);
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    return clampPopupTopLeft(topLeft, size, &area);
}

namespace {

// Before the clamp: the size by the anchor's screen, the corner below the anchor or above it.
QRect fxPickerUnclampedRect(const QRect& anchor, int preferredHeight, const QRect* available)
{
    // At least 220 wide, so that a narrow button still gets a readable list.
    const int width = std::max(anchor.width(), 220);
    // The height limit is 70 percent of the available height, rounded down: 1045 gives 731. It
    // also beats the minimum of 80: an available height of 100 gives 70.
    const int limit = available ? int(std::floor(0.7 * available->height())) : 420;
    const int height = std::min(std::max(preferredHeight, 80), limit);
    // Just below the anchor with a 2-pixel gap; above it when that passes the screen's last row.
    QPoint corner(anchor.left(), anchor.top() + anchor.height() + 2);
    // With the anchor at y = 900, 30 high, a popup of 400 and a last row of 1039, 932 + 400 = 1332
    // is too low, so the corner goes to 900 - 400 - 2 = 498. Room above isn't checked here; the
    // clamp that follows sees to that.
    if (available && corner.y() + height > available->bottom())
        corner = QPoint(anchor.left(), anchor.top() - height - 2);
    return QRect(corner, QSize(width, height));
}

// The available area of the screen at a point, else of the primary (the first); null when
// there is no screen.
const QRect* pickerAreaAt(const std::vector<FxPickerScreen>& screens, const QPoint& point)
{
    // The full geometry decides which screen is meant, so a point under a task bar still finds its
    // screen. The returned pointer points into the vector and is valid only as long as its
    // elements stay in place.
    for (const FxPickerScreen& screen : screens)
        if (screen.geometry.contains(point))
            return &screen.available;
    return screens.empty() ? nullptr : &screens.front().available;
}

} // namespace

QRect fxPickerPopupRect(const QRect& anchor, int preferredHeight, const QRect* available)
{
    const QRect rect = fxPickerUnclampedRect(anchor, preferredHeight, available);
    return QRect(clampPopupTopLeft(rect.topLeft(), rect.size(), available), rect.size());
}

QRect fxPickerPopupRect(const QRect& anchor, int preferredHeight,
                        const std::vector<FxPickerScreen>& screens)
{
    const QRect rect =
        fxPickerUnclampedRect(anchor, preferredHeight, pickerAreaAt(screens, anchor.topLeft()));
    // Clamped once, into the screen the corner lies on.
    return QRect(
        clampPopupTopLeft(rect.topLeft(), rect.size(), pickerAreaAt(screens, rect.topLeft())),
        rect.size());
}

void placeFxPickerPopup(FxPickerPopup* popup, QWidget* anchor)
{
    if (!popup || !anchor)
        return;
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    std::vector<FxPickerScreen> screens;
    // The primary screen goes in first because pickerAreaAt() falls back to the front element; the
    // loop then leaves it out so that it isn't listed twice.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.push_back({screen->geometry(), screen->availableGeometry()});
    const QRect rect = fxPickerPopupRect(anchorRect, popup->preferredHeight, screens);
    // Sized and moved before it is shown, so that it doesn't appear in another place first.
    popup->resize(rect.size());
    popup->move(rect.topLeft());
    popup->show();
    popup->raise();
    popup->activateWindow();
}
