/*
 * Builds the onion-skin popup and keeps its controls and Director in step in both directions. User
 * input runs through the handlers set up in connectHandlers(), which write each change to Director
 * at once, so there is nothing to apply or cancel. The other direction is syncFromDirector(),
 * which copies the settings into the controls and runs before each opening. m_syncing is shared by
 * both paths: while it is set, signals raised by programmatic changes are not written back to
 * Director. The five opacity slots per side are created once, and a change of count only shows or
 * hides them.
 */
#include "timeline/onion_skin_flyout.h"

#include "director/core/director.h"
#include "model/fill_paint_data.h"
#include "panels/color_picker_popup.h"
#include "widgets/font_size_step.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Slots created per side. The count fields use their own literal range of 0 to 5, so change the
// two together: a count above this number would have no slider or eye to show for the extra skins.
constexpr int kOnionFlyoutSlots = 5;

QIcon onionLinkIcon(bool linked)
{
    return QIcon(linked ? QStringLiteral(":/Resources/onionskin_opacity_link.svg")
                        : QStringLiteral(":/Resources/onionskin_opacity_unlink.svg"));
}

QIcon onionEyeIcon(bool open)
{
    return QIcon(open ? QStringLiteral(":/Resources/onionskin_eye_open.svg")
                      : QStringLiteral(":/Resources/onionskin_eye_closed.svg"));
}

// The button starts checked with the linked icon. This happens before connectHandlers() runs, so
// the initial setChecked() writes nothing to Director; the real state arrives with the first
// syncFromDirector().
QToolButton* makeOnionLinkButton(QWidget* parent, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setChecked(true);
    button->setIcon(onionLinkIcon(true));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The order of the two texts matters: the toggled handlers read unchecked as the first meaning and
// checked as the second, for example "Drawings" then "Frames".
SegmentedToggle* makeOnionToggle(QWidget* parent, const QString& first, const QString& second)
{
    auto* toggle = new SegmentedToggle(parent);
    toggle->setSegmentText(0, first);
    toggle->setSegmentText(1, second);
    toggle->setEqualSegmentWidths(true);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return toggle;
}

SliderEdit* makeOnionCountField(QWidget* parent)
{
    auto* field = new SliderEdit(parent);
    field->setToInt();
    // Zero is a valid count and hides all the opacity slots of that side.
    field->setRange(0, 5);
    field->setLineEditWidth(26);
    return field;
}

QToolButton* makeOnionSwatch(QWidget* parent)
{
    auto* swatch = new QToolButton(parent);
    swatch->setFixedSize(40, 22);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

// "#rrggbb": the swatches never show alpha.
QString onionSwatchStyle(const QColor& color)
{
    return QStringLiteral("QToolButton { background-color: %1; border: 1px solid #777; "
                          "border-radius: 4px; }")
        .arg(color.name(QColor::HexRgb));
}

} // namespace

OnionSkinFlyout::OnionSkinFlyout(QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("OnionSkinFlyout"));
    setAttribute(Qt::WA_StyledBackground);
    // The window itself is transparent so that the corners outside the rounded panel drawn by
    // paintEvent() let the desktop show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumWidth(360);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);

    auto* header = new QWidget(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(tr("Onion Skin"), header);
    QFont titleFont = fontOneSizeLarger(m_title->font());
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_closeButton = new QToolButton(header);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/Resources/onionskin_close.svg")));
    m_closeButton->setIconSize(QSize(12, 12));
    m_closeButton->setFixedSize(22, 22);
    m_closeButton->setToolTip(tr("Close"));
    connect(m_closeButton, &QToolButton::clicked, this, &OnionSkinFlyout::closePopup);
    headerLayout->addWidget(m_title);
    headerLayout->addStretch();
    headerLayout->addWidget(m_closeButton);
    outer->addWidget(header);

    m_sourceToggle = makeOnionToggle(this, tr("Drawings"), tr("Frames"));
    outer->addWidget(m_sourceToggle);

    auto* countRow = new QWidget(this);
    auto* countLayout = new QHBoxLayout(countRow);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->setSpacing(8);
    // Fills in the label and field members through the reference parameters, so each call both
    // creates a column and sets two members. Both columns get stretch 1 and stay equally wide; the
    // link button lands between them because it is added between the two calls.
    auto addCountColumn = [&](QLabel*& label, SliderEdit*& field, const QString& text) {
        auto* column = new QWidget(countRow);
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(2);
        label = new QLabel(text, column);
        field = makeOnionCountField(column);
        columnLayout->addWidget(label);
        columnLayout->addWidget(field);
        countLayout->addWidget(column, 1);
    };
    addCountColumn(m_prevCountLabel, m_prevCount, tr("Previous Drawings"));
    m_countLink = makeOnionLinkButton(countRow, tr("Link previous and next counts"));
    countLayout->addWidget(m_countLink, 0, Qt::AlignVCenter);
    addCountColumn(m_nextCountLabel, m_nextCount, tr("Next Drawings"));
    outer->addWidget(countRow);

    m_colorToggle = makeOnionToggle(this, tr("Tinted"), tr("Original Colors"));
    outer->addWidget(m_colorToggle);

    m_tintRow = new QWidget(this);
    auto* tintLayout = new QHBoxLayout(m_tintRow);
    tintLayout->setContentsMargins(0, 0, 0, 0);
    tintLayout->setSpacing(8);
    m_prevSwatch = makeOnionSwatch(m_tintRow);
    m_nextSwatch = makeOnionSwatch(m_tintRow);
    tintLayout->addWidget(new QLabel(tr("Previous"), m_tintRow));
    tintLayout->addWidget(m_prevSwatch);
    tintLayout->addStretch();
    tintLayout->addWidget(new QLabel(tr("Next"), m_tintRow));
    tintLayout->addWidget(m_nextSwatch);
    outer->addWidget(m_tintRow);

    outer->addWidget(new QLabel(tr("Opacity"), this));

    m_opacityArea = new QWidget(this);
    // Hidden sliders take no room in their layout, so with low or zero counts this minimum keeps
    // the area from collapsing.
    m_opacityArea->setMinimumHeight(128);
    auto* areaLayout = new QHBoxLayout(m_opacityArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(6);
    auto* prevSide = new QWidget(m_opacityArea);
    auto* nextSide = new QWidget(m_opacityArea);
    buildOpacitySide(prevSide, true);
    buildOpacitySide(nextSide, false);
    m_opacityLink = makeOnionLinkButton(m_opacityArea, tr("Link previous and next opacity"));
    areaLayout->addWidget(prevSide, 1);
    areaLayout->addWidget(m_opacityLink, 0, Qt::AlignVCenter);
    areaLayout->addWidget(nextSide, 1);
    outer->addWidget(m_opacityArea);

    // Must come after both buildOpacitySide() calls: it looks up each slider and eye by slot, and
    // those lists have to be filled by then.
    connectHandlers();
    hide();
}

// Creates one side's sliders and eyes in slot order, then lays them out in display order. The two
// orders differ for the previous side, so the lists must be indexed by slot and not by position on
// screen.
void OnionSkinFlyout::buildOpacitySide(QWidget* side, bool previous)
{
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(4);
    auto* sliderRow = new QWidget(side);
    sliderRow->setMinimumHeight(100);
    auto* sliderLayout = new QHBoxLayout(sliderRow);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->setSpacing(4);
    auto* eyeLayout = new QHBoxLayout;
    eyeLayout->setContentsMargins(0, 0, 0, 0);
    eyeLayout->setSpacing(4);
    sideLayout->addWidget(sliderRow, 1);
    sideLayout->addLayout(eyeLayout);

    // Appending through these references keeps slot s at index s - 1, which opacitySlider() and
    // eyeButton() rely on.
    QList<QSlider*>& sliders = previous ? m_prevSliders : m_nextSliders;
    QList<QToolButton*>& eyes = previous ? m_prevEyes : m_nextEyes;
    for (int s = 1; s <= kOnionFlyoutSlots; ++s) {
        auto* slider = new QSlider(Qt::Vertical, sliderRow);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setRange(0, 100);
        slider->setMinimumHeight(100);
        slider->setFixedWidth(20);
        slider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        slider->setProperty("class", QStringLiteral("Slider"));
        auto* eye = new QToolButton(side);
        eye->setCheckable(true);
        eye->setAutoRaise(true);
        eye->setCursor(Qt::PointingHandCursor);
        eye->setFixedSize(22, 22);
        eye->setIcon(onionEyeIcon(false));
        eye->setIconSize(QSize(18, 18));
        eye->setToolTip(tr("Show/hide this onion frame"));
        eye->setStyleSheet(QStringLiteral(
            "QToolButton { border-radius: 4px; background: transparent; border: 1px solid "
            "transparent; }QToolButton:hover { background: rgba(255, 255, 255, 0.08); "
            "}QToolButton:checked { background: rgba(168, 106, 221, 0.22); border: 1px solid "
            "#a86add; }"));
        for (QWidget* w : {static_cast<QWidget*>(slider), static_cast<QWidget*>(eye)}) {
            w->setProperty("onionSlot", s);
            w->setProperty("onionPrevious", previous);
        }
        sliders.append(slider);
        eyes.append(eye);
    }
    // Slot 1 sits next to the link button on both sides: the previous side reads 5..1.
    for (int i = 0; i < kOnionFlyoutSlots; ++i) {
        // For the previous side, i = 0 gives index 4 (slot 5, far left) and i = 4 gives index 0
        // (slot 1, next to the link). For the next side the index is i itself, so slot 1 comes
        // first.
        const int index = previous ? kOnionFlyoutSlots - 1 - i : i;
        sliderLayout->addWidget(sliders[index]);
        eyeLayout->addWidget(eyes[index], 0, Qt::AlignHCenter);
    }
}

// Connects the controls to Director. Qt's toggled and valueChanged signals also fire when code
// changes a value, so the handlers that write settings test m_syncing first. Without that test,
// loading the settings would write them back one at a time, and linked values could overwrite each
// other halfway through.
void OnionSkinFlyout::connectHandlers()
{
    connect(m_sourceToggle, &SegmentedToggle::toggled, this, [this](bool checked) {
        if (m_syncing)
            return;
        Director::instance().setOnionSkinSourceMode(checked ? Director::OnionFrames
                                                            : Director::OnionDrawings);
        // Reads the mode back from Director, so it has to follow the setter.
        updateCountLabels();
    });
    connect(m_colorToggle, &SegmentedToggle::toggled, this, [this](bool checked) {
        if (m_syncing)
            return;
        Director::instance().setOnionSkinColorMode(checked ? Director::OnionUntinted
                                                           : Director::OnionTinted);
        updateColorPickerVisibility();
    });
    connect(m_prevSwatch, &QToolButton::clicked, this, &OnionSkinFlyout::pickPrevColor);
    connect(m_nextSwatch, &QToolButton::clicked, this, &OnionSkinFlyout::pickNextColor);
    connect(m_countLink, &QToolButton::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_countLink->setIcon(onionLinkIcon(on));
        Director& d = Director::instance();
        d.setOnionCountsLinked(on);
        // Linking makes the previous side win: with 3 previous and 1 next, both become 3.
        // Unlinking leaves both counts as they are.
        if (on)
            d.setNextOnionSkins(static_cast<int>(m_prevCount->getValue()));
        // Brings the next field, its enabled state and the visible slots in line with the new link
        // state.
        syncFromDirector();
    });
    connect(m_opacityLink, &QToolButton::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        // Unlike the count link, this handler copies no values. Slots that differ stay different
        // until one of them is moved and opacityChanged() mirrors it.
        Director::instance().setOnionOpacityLinked(on);
        m_opacityLink->setIcon(onionLinkIcon(on));
    });
    connect(m_prevCount, &SliderEdit::valueChanged, this,
            [this](double value, bool) { countChanged(true, value); });
    connect(m_nextCount, &SliderEdit::valueChanged, this,
            [this](double value, bool) { countChanged(false, value); });
    // Side and slot are captured by value, so each connection keeps its own pair after the loops
    // move on.
    for (int s = 1; s <= kOnionFlyoutSlots; ++s) {
        for (const bool previous : {true, false}) {
            connect(opacitySlider(previous, s), &QSlider::valueChanged, this,
                    [this, previous, s](int v) { opacityChanged(previous, s, v); });
            QToolButton* eye = eyeButton(previous, s);
            connect(eye, &QToolButton::toggled, this, [this, eye, previous, s](bool on) {
                // The icon changes even during a sync, as it only reflects the button; just the
                // write to Director is held back.
                eye->setIcon(onionEyeIcon(on));
                if (!m_syncing)
                    Director::instance().setOnionSlotEnabled(previous, s, on);
            });
        }
    }
}

// Stores an edited count and, while the counts are linked, gives the other side the same number.
// With linking on, setting previous to 4 stores 4, shows 4 in the next field and stores 4 for that
// side too.
void OnionSkinFlyout::countChanged(bool previous, double value)
{
    if (m_syncing)
        return;
    const int n = static_cast<int>(std::lround(value));
    Director& d = Director::instance();
    if (previous)
        d.setPreviousOnionSkins(n);
    else
        d.setNextOnionSkins(n);
    if (d.onionCountsLinked) {
        SliderEdit* other = previous ? m_nextCount : m_prevCount;
        // Keeps a valueChanged from the other field from re-entering this method. Because that
        // nested call would return early, the other side's count is stored explicitly below.
        m_syncing = true;
        other->setValue(n);
        m_syncing = false;
        if (previous)
            d.setNextOnionSkins(n);
        else
            d.setPreviousOnionSkins(n);
    }
    // Runs last, since it decides which slots to show from the counts now held by Director.
    rebuildOpacitySliders();
}

// Sliders work in whole percent and Director in fractions, so 35 is stored as 0.35. When linked,
// the same slot on the opposite side follows, even if it is hidden because that side has a smaller
// count.
void OnionSkinFlyout::opacityChanged(bool previous, int slot, int value)
{
    if (m_syncing)
        return;
    Director& d = Director::instance();
    d.setOnionOpacity(previous, slot, static_cast<float>(value) / 100.0f);
    if (d.onionOpacityLinked) {
        m_syncing = true;
        opacitySlider(!previous, slot)->setValue(value);
        m_syncing = false;
        d.setOnionOpacity(!previous, slot, static_cast<float>(value) / 100.0f);
    }
}

// Slots count from 1 outward from the current drawing, while the lists count from 0. Any slot
// outside 1 to 5 gives null; the callers here stay in range and use the result unchecked.
QSlider* OnionSkinFlyout::opacitySlider(bool previous, int slot) const
{
    if (slot < 1 || slot > kOnionFlyoutSlots)
        return nullptr;
    return (previous ? m_prevSliders : m_nextSliders)[slot - 1];
}

QToolButton* OnionSkinFlyout::eyeButton(bool previous, int slot) const
{
    if (slot < 1 || slot > kOnionFlyoutSlots)
        return nullptr;
    return (previous ? m_prevEyes : m_nextEyes)[slot - 1];
}

// Loads all settings from Director into the controls. The flag is cleared at the end, not restored
// to its earlier value, so nothing that runs while m_syncing is set may call this method, or the
// rest of the outer update would be written back.
void OnionSkinFlyout::syncFromDirector()
{
    const Director& d = Director::instance();
    m_syncing = true;
    m_sourceToggle->setChecked(d.onionSkinSourceMode == Director::OnionFrames);
    m_colorToggle->setChecked(d.onionSkinColorMode == Director::OnionUntinted);
    m_prevCount->setValue(d.previousOnionSkins);
    m_nextCount->setValue(d.nextOnionSkins);
    m_countLink->setChecked(d.onionCountsLinked);
    // Set here explicitly because the link handlers return before their own setIcon() while
    // m_syncing is set. The opacity link needs the same.
    m_countLink->setIcon(onionLinkIcon(d.onionCountsLinked));
    m_opacityLink->setChecked(d.onionOpacityLinked);
    m_opacityLink->setIcon(onionLinkIcon(d.onionOpacityLinked));
    for (int s = 1; s <= kOnionFlyoutSlots; ++s) {
        for (const bool previous : {true, false}) {
            // Rounds to the nearest percent, since a float product may land just below the whole
            // number and truncation would then lose a step.
            opacitySlider(previous, s)
                ->setValue(static_cast<int>(std::lround(d.getOnionOpacity(previous, s) * 100.0f)));
            QToolButton* eye = eyeButton(previous, s);
            const bool on = d.isOnionSlotEnabled(previous, s);
            eye->setChecked(on);
            eye->setIcon(onionEyeIcon(on));
        }
    }
    updateCountLabels();
    updateLinkButtonStates();
    updateColorSwatches();
    updateColorPickerVisibility();
    rebuildOpacitySliders();
    m_syncing = false;
}

void OnionSkinFlyout::updateCountLabels()
{
    const bool frames = Director::instance().onionSkinSourceMode == Director::OnionFrames;
    m_prevCountLabel->setText(frames ? tr("Previous Frames") : tr("Previous Drawings"));
    m_nextCountLabel->setText(frames ? tr("Next Frames") : tr("Next Drawings"));
}

// While the counts are linked, only the previous field can be edited and the next field merely
// shows the shared number. The opacity link has no such rule: sliders on both sides stay usable
// and either one moves its partner.
void OnionSkinFlyout::updateLinkButtonStates()
{
    m_nextCount->setEnabled(!Director::instance().onionCountsLinked);
}

void OnionSkinFlyout::updateColorSwatches()
{
    const Director& d = Director::instance();
    m_prevSwatch->setStyleSheet(onionSwatchStyle(d.onionPrevTintColor));
    m_nextSwatch->setStyleSheet(onionSwatchStyle(d.onionNextTintColor));
}

void OnionSkinFlyout::updateColorPickerVisibility()
{
    m_tintRow->setVisible(Director::instance().onionSkinColorMode == Director::OnionTinted);
}

// Shows slots 1 up to the count on each side and hides the rest, so a count of 3 shows slots 1 to
// 3. Nothing is created or destroyed, and hidden sliders keep their values for when the count
// grows again.
void OnionSkinFlyout::rebuildOpacitySliders()
{
    const Director& d = Director::instance();
    for (int s = 1; s <= kOnionFlyoutSlots; ++s) {
        const bool prevShown = s <= d.previousOnionSkins;
        const bool nextShown = s <= d.nextOnionSkins;
        opacitySlider(true, s)->setVisible(prevShown);
        eyeButton(true, s)->setVisible(prevShown);
        opacitySlider(false, s)->setVisible(nextShown);
        eyeButton(false, s)->setVisible(nextShown);
    }
}

void OnionSkinFlyout::pickPrevColor()
{
    pickTint(true);
}

void OnionSkinFlyout::pickNextColor()
{
    pickTint(false);
}

// Opens the colour picker for one side. Each side has its own picker, created on first use and
// then kept as a child of the flyout, so the signal is connected only once and its handler always
// knows which tint to set.
void OnionSkinFlyout::pickTint(bool previous)
{
    // A reference to the member pointer, so that the picker created below is remembered for the
    // next click.
    ColorPickerPopup*& picker = previous ? m_prevPicker : m_nextPicker;
    if (!picker) {
        picker = new ColorPickerPopup(this);
        picker->setUiSections(ColorPickerPopup::UiSections{false, false, false, false, 0});
        connect(picker, &ColorPickerPopup::primaryColorChanged, this,
                [this, previous](const QColor& picked) {
                    // A tint is always drawn opaque: the slot opacities say how strong it is.
                    QColor opaque = picked;
                    opaque.setAlpha(255);
                    if (previous)
                        Director::instance().setOnionPrevTintColor(opaque);
                    else
                        Director::instance().setOnionNextTintColor(opaque);
                    updateColorSwatches();
                });
    }
    const Director& d = Director::instance();
    FillPaintData paint;
    // Loaded on every opening, because the tint may have changed since the picker was last shown.
    paint.gradient = GradientData::solid(previous ? d.onionPrevTintColor : d.onionNextTintColor);
    picker->setFillPaint(paint);
    QToolButton* swatch = previous ? m_prevSwatch : m_nextSwatch;
    picker->openAt(swatch->mapToGlobal(QPoint(0, swatch->height() + 4)));
}

void OnionSkinFlyout::closePopup()
{
    close();
}

// Places the flyout 4 pixels below the anchor, or above it when there is no room below, then
// shifts it to fit the screen.
void OnionSkinFlyout::openNear(QWidget* anchor)
{
    if (!anchor) {
        openAt(QCursor::pos());
        return;
    }
    // The sync comes before adjustSize() because it changes the label texts and the visible rows.
    // Only after both do width() and height() give the size the placement needs.
    syncFromDirector();
    adjustSize();
    const int w = width();
    const int h = height();
    const QPoint anchorTopLeft = anchor->mapToGlobal(QPoint(0, 0));
    const int gx = anchorTopLeft.x();
    const int gy = anchorTopLeft.y();
    int x = gx;
    int y = gy + anchor->height() + 4;
    // No screen is found when the anchor's corner lies outside them all, hence the two fallbacks.
    // If there is still none, the position is used without clamping.
    QScreen* screen = QGuiApplication::screenAt(anchorTopLeft);
    if (!screen)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const int bottom = area.top() + area.height() - 1;
        // Example: the area ends at 1079, the anchor is at y 1040 and 24 high, and the flyout is
        // 400 high. Below would start at 1068 and end past the edge, so it goes above at 1040 -
        // 400 - 4 = 636.
        if (y + h > bottom)
            y = gy - h - 4;
        // On an area 1920 wide starting at 0, a 360 wide flyout anchored at x 1700 is moved left
        // to 1560.
        x = gx < area.left() ? area.left() : std::min(gx, area.left() + area.width() - w);
        y = y < area.top() ? area.top() : std::min(y, area.top() + area.height() - h);
    }
    move(x, y);
    show();
    raise();
    activateWindow();
}

// Uses the point as the top left corner. On an axis where the flyout would overrun the screen, it
// is pushed back to the far edge instead of being flipped to the other side of the point.
void OnionSkinFlyout::openAt(const QPoint& globalPos)
{
    syncFromDirector();
    adjustSize();
    const int w = width();
    const int h = height();
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint target = globalPos;
    if (screen) {
        const QRect area = screen->availableGeometry();
        const int right = area.left() + area.width() - 1;
        const int bottom = area.top() + area.height() - 1;
        int x = globalPos.x() + w <= right ? globalPos.x() : right - w;
        int y = globalPos.y() + h <= bottom ? globalPos.y() : bottom - h;
        // Applied last, so a flyout larger than the area keeps its top left corner, with the
        // title, on screen and overruns at the right or bottom.
        target = QPoint(std::max(x, area.left()), std::max(y, area.top()));
    }
    move(target);
    show();
    raise();
    activateWindow();
}

void OnionSkinFlyout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(17, 17, 17), 1));
    p.setBrush(QColor(48, 48, 48));
    // The half-pixel inset centres the 1 pixel outline on whole pixels. At width 360 the rectangle
    // runs from 0.5 to 359.5, so the stroke fills the first and last columns exactly and is not
    // cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 10, 10);
}
