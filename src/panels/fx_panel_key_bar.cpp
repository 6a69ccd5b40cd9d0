#include "panels/fx_panel_key_bar.h"

#include "model/fx_clip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QToolButton>

namespace {

QToolButton* makeKeyBarButton(QWidget* parent, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(16, 16);
    button->setToolTip(toolTip);
    return button;
}

void runKeyBarCallback(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

namespace {

QIcon drawKeyBarAnimateIcon(bool animated)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(animated ? QColor(80, 180, 255) : QColor(220, 220, 220), 1.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1.6, 1.6, 10.8, 10.8));
    painter.drawLine(QPointF(7, 7), QPointF(7, 4.2));
    painter.drawLine(QPointF(7, 7), QPointF(9.4, 8.2));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon keyBarAnimateIcon(bool animated)
{
    // Every bar shows one of the two: drawn once, shared by all (never freed, so that no
    // pixmap outlives the application at exit).
    static const QIcon* const idle = new QIcon(drawKeyBarAnimateIcon(false));
    static const QIcon* const active = new QIcon(drawKeyBarAnimateIcon(true));
    return animated ? *active : *idle;
}

FxPropertyKeyBar::FxPropertyKeyBar(QWidget* parent) : FxPropertyKeyBar(parent, false)
{}

QString FxPropertyKeyBar::keyBarStyleRules(bool scopedToBars)
{
    const QString button = scopedToBars ? QStringLiteral("FxPropertyKeyBar QToolButton")
                                        : QStringLiteral("QToolButton");
    return button +
           QStringLiteral(
               " { padding: 0px; margin: 0px; background: transparent; border: none; }") +
           button +
           QStringLiteral(":hover { background: rgba(255,255,255,28); border-radius: 2px; }") +
           button + QStringLiteral(":checked { background: transparent; }");
}

FxPropertyKeyBar::FxPropertyKeyBar(QWidget* parent, bool styledByContainer) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One sheet for the four buttons, set before they exist: a sheet per button is parsed,
    // matched and polished once per button, and again whenever the bar joins its row.
    if (!styledByContainer)
        setStyleSheet(keyBarStyleRules(false));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    animateButton = makeKeyBarButton(this, tr("Animate this property"));
    animateButton->setCheckable(true);
    animateButton->setIcon(keyBarAnimateIcon(false));
    animateButton->setIconSize(QSize(14, 14));
    prevKeyButton = makeKeyBarButton(this, tr("Previous key"));
    prevKeyButton->setText(QString(QChar(0x25C0)));
    keyButton = makeKeyBarButton(this, tr("Add or remove a key at this frame"));
    keyButton->setText(QString(QChar(0x25C7)));
    nextKeyButton = makeKeyBarButton(this, tr("Next key"));
    nextKeyButton->setText(QString(QChar(0x25B6)));
    layout->addWidget(animateButton);
    layout->addWidget(prevKeyButton);
    layout->addWidget(keyButton);
    layout->addWidget(nextKeyButton);

    connect(animateButton, &QToolButton::clicked, this,
            [this] { runKeyBarCallback(onAnimateClicked); });
    connect(keyButton, &QToolButton::clicked, this, [this] { runKeyBarCallback(onKeyClicked); });
    connect(prevKeyButton, &QToolButton::clicked, this,
            [this] { runKeyBarCallback(onPrevClicked); });
    connect(nextKeyButton, &QToolButton::clicked, this,
            [this] { runKeyBarCallback(onNextClicked); });

    refreshState(false, false, false, false);
}

void FxPropertyKeyBar::refreshState(bool animated, bool keyAtFrame, bool hasPrevKey,
                                    bool hasNextKey)
{
    if (!animateButton || !prevKeyButton || !keyButton || !nextKeyButton)
        return;
    const bool wasBlocked = animateButton->blockSignals(true);
    animateButton->setChecked(animated);
    animateButton->setIcon(keyBarAnimateIcon(animated));
    animateButton->setToolTip(animated ? tr("Stop animating this property")
                                       : tr("Animate this property"));
    keyButton->setEnabled(animated);
    keyButton->setText(QString(QChar(keyAtFrame ? 0x25C6 : 0x25C7)));
    prevKeyButton->setEnabled(animated && hasPrevKey);
    nextKeyButton->setEnabled(animated && hasNextKey);
    animateButton->blockSignals(wasBlocked);
}

void FxPropertyKeyBar::refresh(const FxProperty* property, int frame)
{
    if (!property) {
        refreshState(false, false, false, false);
        return;
    }
    if (!property->animated || property->keys.empty()) {
        refreshState(property->animated, false, false, false);
        return;
    }
    bool keyAtFrame = false;
    const FxValueKey* previous = nullptr;
    const FxValueKey* next = nullptr;
    for (const FxValueKey& key : property->keys) {
        if (key.f == frame)
            keyAtFrame = true;
        if (key.f < frame)
            previous = &key;
        if (key.f > frame && !next)
            next = &key;
    }
    refreshState(true, keyAtFrame, previous && previous->f >= 0, next != nullptr);
}
