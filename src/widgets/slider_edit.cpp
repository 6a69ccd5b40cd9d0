#include "widgets/slider_edit.h"

#include "widgets/numeric_line_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A slider that takes the wheel only while it has the focus, so that a scrolling panel scrolls
// instead of changing the value under the pointer.
class WheelUnlessFocusedSlider : public QSlider
{
public:
    using QSlider::QSlider;
    // Ends the paging a press on the track started: only the slider's own release would.
    void stopPaging() { setRepeatAction(SliderNoAction); }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QSlider::wheelEvent(event);
        else
            event->ignore();
    }
};

double snapSliderValue(double value, double step)
{
    if (step <= 0.0)
        return value;
    return std::round(value / step) * step;
}

} // namespace

// A number field that is never shown: its picture, taken at the size, face, text and state of a
// field not made yet, is what stands in for that field. It is styled as every number field is.
class SliderEditFieldStamp : public QObject
{
public:
    static SliderEditFieldStamp& instance()
    {
        // Never freed: a widget must not outlive the application at exit.
        static SliderEditFieldStamp* const stamp = new SliderEditFieldStamp;
        return *stamp;
    }

    QSize sizeHint(const QFont& font)
    {
        auto found = m_sizes.find(font);
        if (found == m_sizes.end()) {
            m_field->setFont(font);
            found = m_sizes.insert(font, m_field->sizeHint());
        }
        return *found;
    }

    QPixmap picture(const QWidget* place, const QString& text)
    {
        const qreal ratio = place->devicePixelRatioF();
        const PictureKey key{text, place->size(), place->font(), place->isEnabled(), ratio};
        auto found = m_pictures.find(key);
        if (found != m_pictures.end())
            return *found;
        m_field->setFont(key.font);
        m_field->setEnabled(key.enabled);
        m_field->resize(key.size);
        m_field->setText(text);
        QPixmap picture((QSizeF(key.size) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        m_field->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        if (m_pictures.size() > 512) // a bound for programs that show many different numbers
            m_pictures.clear();
        m_pictures.insert(key, picture);
        return picture;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A new sheet or style gives the fields another look and size.
        if (event->type() == QEvent::StyleChange) {
            m_sizes.clear();
            m_pictures.clear();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct PictureKey
    {
        QString text;
        QSize size;
        QFont font;
        bool enabled = true;
        qreal ratio = 1.0;
        bool operator==(const PictureKey& other) const
        {
            return text == other.text && size == other.size && enabled == other.enabled &&
                   ratio == other.ratio && font == other.font;
        }
    };
    friend size_t qHash(const PictureKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.enabled,
                          key.font);
    }

    SliderEditFieldStamp() : m_field(new NumericLineEdit)
    {
        m_field->setAttribute(Qt::WA_DontShowOnScreen);
        m_field->installEventFilter(this);
    }

    NumericLineEdit* m_field;
    QHash<QFont, QSize> m_sizes;
    QHash<PictureKey, QPixmap> m_pictures;
};

// What stands in the number field's place until the field is made: the field's picture. The
// pointer coming over it, a press on it or the keyboard focus reaching it makes the field.
class SliderEditFieldStandIn : public QWidget
{
public:
    explicit SliderEditFieldStandIn(SliderEdit* owner) : QWidget(owner), m_owner(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return SliderEditFieldStamp::instance().sizeHint(font()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0,
                           SliderEditFieldStamp::instance().picture(this, m_owner->m_standInText));
    }

    void enterEvent(QEnterEvent*) override { m_owner->makeField(); }

    void focusInEvent(QFocusEvent* event) override { m_owner->makeField(event->reason()); }

    void mousePressEvent(QMouseEvent* event) override
    {
        NumericLineEdit* field = m_owner->makeField();
        field->setFocus(Qt::MouseFocusReason);
        passOn(event);
    }
    // The rest of a gesture that began here belongs to the field too.
    void mouseMoveEvent(QMouseEvent* event) override { passOn(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { passOn(event); }

private:
    void passOn(QMouseEvent* event)
    {
        NumericLineEdit* field = m_owner->m_field;
        if (!field)
            return;
        // The field stands where its place stood: the event lands on the same point of it.
        QMouseEvent copy(event->type(), event->position(), event->scenePosition(),
                         event->globalPosition(), event->button(), event->buttons(),
                         event->modifiers(), event->pointingDevice());
        QApplication::sendEvent(field, &copy);
    }

private:
    SliderEdit* m_owner;
};

SliderEdit::SliderEdit(QWidget* parent, FieldCreation creation) : QWidget(parent)
{
    m_slider = new WheelUnlessFocusedSlider(Qt::Horizontal, this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_slider);
    setAccessibleDescription(tr("Combined slider and numeric input."));
    m_slider->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);

    // As a new number field: it shows 0 with two decimals and takes one from then on.
    m_standInText = NumericLineEdit::textForValue(0.0, false, 2);
    m_fieldDecimals = 1;
    if (creation == FieldCreation::AtOnce) {
        makeField();
    } else {
        m_standIn = new SliderEditFieldStandIn(this);
        m_standIn->setFixedWidth(m_fieldWidth);
        m_standIn->installEventFilter(this);
        layout->addWidget(m_standIn);
    }

    connect(m_slider, &QSlider::valueChanged, this, &SliderEdit::onSliderMoved);
    connect(m_slider, &QSlider::sliderReleased, this, &SliderEdit::onSliderReleased);
}

NumericLineEdit* SliderEdit::lineEdit() const
{
    return m_field ? m_field : const_cast<SliderEdit*>(this)->makeField();
}

QString SliderEdit::fieldText() const
{
    return m_field ? m_field->text() : m_standInText;
}

NumericLineEdit* SliderEdit::makeField(Qt::FocusReason reason)
{
    if (m_field)
        return m_field;
    auto* field = new NumericLineEdit(this);
    field->tabMovesFocus = true;
    if (m_integerMode)
        field->setToInt();
    field->setDecimals(m_fieldDecimals);
    field->setRange(m_fieldMinimum, m_fieldMaximum);
    field->scrubStep = m_increment;
    field->setText(m_standInText);
    field->markShownValueCommitted();
    field->setFixedWidth(m_fieldWidth);
    field->installEventFilter(this);
    m_field = field;
    connect(m_field, &QLineEdit::textChanged, this, &SliderEdit::onFieldTextChanged);
    connect(m_field, &NumericLineEdit::valueChanged, this, &SliderEdit::onFieldValueChanged);

    QWidget* standIn = std::exchange(m_standIn, nullptr);
    if (!standIn) {
        // Made with the control: the field follows the slider.
        layout()->addWidget(field);
        return field;
    }
    delete layout()->replaceWidget(standIn, field);
    // The field takes the stand-in's place in the focus chain too.
    QWidget::setTabOrder(standIn, field);
    field->setGeometry(standIn->geometry());
    field->setVisible(!m_fieldHidden);
    if (standIn->hasFocus())
        field->setFocus(reason);
    standIn->removeEventFilter(this);
    standIn->hide();
    standIn->deleteLater();
    return field;
}

void SliderEdit::showInField(double value)
{
    if (m_field) {
        m_field->setValue(value);
        return;
    }
    if (std::isnan(value))
        return;
    const QString text = NumericLineEdit::textForValue(
        std::clamp(value, m_fieldMinimum, m_fieldMaximum), m_integerMode, m_fieldDecimals);
    if (text == m_standInText)
        return;
    m_standInText = text;
    m_standIn->update();
}

SliderEdit::~SliderEdit() = default;

double SliderEdit::clampToRange(double value) const
{
    double minimum = 0.0;
    double maximum = 0.0;
    getRange(minimum, maximum);
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

double SliderEdit::shownValue(double value) const
{
    const double v = clampToRange(value);
    if (m_splitOn)
        return sliderPositionToValue(valueToSliderPosition(v));
    if (!m_integerMode)
        return snapSliderValue(v, m_increment);
    return v;
}

void SliderEdit::setValue(double value)
{
    const double v = shownValue(value);
    const QSignalBlocker sliderBlock(m_slider);
    const QSignalBlocker fieldBlock(m_field);
    m_slider->setValue(valueToSliderPosition(v));
    showInField(v);
}

void SliderEdit::setValueAndNotify(double value)
{
    setValue(value);
    if (m_field)
        m_field->markShownValueCommitted();
    emit valueChanged(getValue(), false);
}

double SliderEdit::getValue() const
{
    return m_field ? m_field->getValue()
                   : NumericLineEdit::valueOfText(m_standInText, m_integerMode);
}

void SliderEdit::setRange(double minimum, double maximum)
{
    if (m_field) {
        m_field->setRange(minimum, maximum);
    } else {
        m_fieldMinimum = minimum;
        m_fieldMaximum = maximum;
    }
    if (m_splitOn)
        m_splitValue = clampToRange(m_splitValue);
    refreshSliderRange();
}

void SliderEdit::getRange(double& minimum, double& maximum) const
{
    if (m_field) {
        m_field->getRange(minimum, maximum);
        return;
    }
    minimum = m_fieldMinimum;
    maximum = m_fieldMaximum;
}

void SliderEdit::setIncrement(double increment)
{
    m_increment = increment;
    if (m_field)
        m_field->scrubStep = increment;
    if (!m_splitOn)
        refreshSliderRange();
}

void SliderEdit::setToInt()
{
    if (m_splitOn) {
        m_splitOn = false;
        refreshSliderRange();
    }
    if (m_field) {
        m_field->setToInt();
        m_field->setDecimals(0);
    } else {
        m_fieldDecimals = 0;
    }
    m_integerMode = true;
    refreshSliderRange();
    setValue(getValue());
}

void SliderEdit::setToDouble()
{
    if (m_field) {
        m_field->setToDouble();
        m_field->setDecimals(1);
    } else {
        m_fieldDecimals = 1;
    }
    m_integerMode = false;
    refreshSliderRange();
    setValue(getValue());
}

void SliderEdit::setDecimals(int decimals)
{
    if (m_field)
        m_field->setDecimals(decimals);
    else
        m_fieldDecimals = decimals;
    setValue(getValue());
}

void SliderEdit::setSplitSliderScale(double splitValue, double incrementBelow,
                                     double incrementAbove)
{
    m_splitOn = true;
    m_splitValue = splitValue;
    m_splitIncrementBelow = incrementBelow > 0.0 ? incrementBelow : 0.1;
    m_splitIncrementAbove = incrementAbove > 0.0 ? incrementAbove : 1.0;
    m_increment = m_splitIncrementBelow;
    if (m_field)
        m_field->scrubStep = m_splitIncrementBelow;
    m_splitValue = clampToRange(m_splitValue);
    refreshSliderRange();
}

void SliderEdit::clearSplitSliderScale()
{
    if (!m_splitOn)
        return;
    m_splitOn = false;
    refreshSliderRange();
}

void SliderEdit::setDefaultValue(double value)
{
    m_defaultValue = clampToRange(value);
}

void SliderEdit::resetToDefault()
{
    const double d = clampToRange(m_defaultValue);
    {
        const QSignalBlocker sliderBlock(m_slider);
        const QSignalBlocker fieldBlock(m_field);
        showInField(d);
        if (m_field)
            m_field->markShownValueCommitted();
        m_slider->setValue(valueToSliderPosition(d));
    }
    emit valueChanged(d, false);
}

void SliderEdit::setWidth(int width)
{
    setLineEditWidth(45);
    if (width > 120)
        m_slider->setFixedWidth(width - 45);
    setFixedWidth(width);
}

void SliderEdit::setLineEditWidth(int width)
{
    m_fieldWidth = width;
    (m_field ? static_cast<QWidget*>(m_field) : m_standIn)->setFixedWidth(width);
}

void SliderEdit::setLineEditVisible(bool visible)
{
    m_fieldHidden = !visible;
    (m_field ? static_cast<QWidget*>(m_field) : m_standIn)->setVisible(visible);
}

double SliderEdit::incrementForValue(double value) const
{
    if (!m_splitOn)
        return m_increment;
    return clampToRange(value) <= clampToRange(m_splitValue) ? m_splitIncrementBelow
                                                             : m_splitIncrementAbove;
}

int SliderEdit::valueToSliderPosition(double value) const
{
    const double v = clampToRange(value);
    if (!m_splitOn)
        return static_cast<int>(std::lround(100.0 * v));

    double minimum = 0.0;
    double maximum = 0.0;
    getRange(minimum, maximum);
    const double s = clampToRange(m_splitValue);
    if (s - minimum > 1e-9) {
        if (v <= s)
            return static_cast<int>(std::lround(5000.0 * (v - minimum) / (s - minimum)));
    } else if (v <= s) {
        // An empty lower half: everything at the split sits at its middle position.
        return 5000;
    }
    if (maximum - s <= 1e-9)
        return 10000;
    return static_cast<int>(std::lround(10000.0 * (0.5 + 0.5 * (v - s) / (maximum - s))));
}

double SliderEdit::sliderPositionToValue(int position) const
{
    if (!m_splitOn) {
        const double v = position / 100.0;
        return m_integerMode ? std::round(v) : snapSliderValue(v, m_increment);
    }
    double minimum = 0.0;
    double maximum = 0.0;
    getRange(minimum, maximum);
    const double t = position / 10000.0;
    const double s = clampToRange(m_splitValue);
    double v = 0.0;
    double step = 0.0;
    if (t <= 0.5) {
        v = minimum + (s - minimum) * 2.0 * t;
        step = m_splitIncrementBelow;
    } else {
        v = s + (maximum - s) * 2.0 * (t - 0.5);
        step = m_splitIncrementAbove;
    }
    return snapSliderValue(clampToRange(v), step);
}

void SliderEdit::refreshSliderRange()
{
    const QSignalBlocker block(m_slider);
    if (m_splitOn) {
        m_slider->setRange(0, 10000);
        m_slider->setSingleStep(1);
        m_slider->setPageStep(500);
        return;
    }
    double minimum = 0.0;
    double maximum = 0.0;
    getRange(minimum, maximum);
    m_slider->setRange(static_cast<int>(std::lround(100.0 * minimum)),
                       static_cast<int>(std::lround(100.0 * maximum)));
    int single = 100;
    if (!m_integerMode && m_increment > 0.0)
        single = static_cast<int>(std::lround(100.0 * m_increment));
    single = std::max(1, single);
    m_slider->setSingleStep(single);
    m_slider->setPageStep(10 * single);
}

void SliderEdit::onSliderMoved(int position)
{
    const double v = sliderPositionToValue(position);
    const bool dragging = m_slider->isSliderDown() || m_scrubActive;
    {
        const QSignalBlocker fieldBlock(m_field);
        showInField(v);
    }
    emit valueChanged(v, dragging);
}

void SliderEdit::onSliderReleased()
{
    emit valueChanged(getValue(), false);
}

void SliderEdit::onFieldTextChanged()
{
    // The slider follows what is being typed; nothing is announced until the field commits it,
    // or every keystroke would be an edit of its own (typing 60 would store 6 first). A number
    // beyond the range, which the validator lets stand while typing, is shown at the end.
    const QSignalBlocker sliderBlock(m_slider);
    m_slider->setValue(valueToSliderPosition(clampToRange(m_field->getValue())));
}

void SliderEdit::onFieldValueChanged(double value, bool dragging)
{
    // A scrub step goes out as it is; a commit goes out as the value the control shows
    // afterwards, so that the field never shows one value while another is in force.
    const double v = dragging ? clampToRange(value) : shownValue(value);
    {
        const QSignalBlocker sliderBlock(m_slider);
        const QSignalBlocker fieldBlock(m_field);
        m_slider->setValue(valueToSliderPosition(v));
        if (!dragging) {
            m_field->setValue(v);
            m_field->markShownValueCommitted();
        }
    }
    emit valueChanged(v, dragging);
}

void SliderEdit::startShiftScrub(const QPointF& globalPosition)
{
    m_scrubActive = true;
    m_scrubStartX = qRound(globalPosition.x());
    m_scrubStartY = qRound(globalPosition.y());
    m_scrubStartValue = getValue();
    // A scrub begun during a press on the track takes over from its paging, whose release the
    // scrub consumes.
    static_cast<WheelUnlessFocusedSlider*>(m_slider)->stopPaging(); // always made as one
    m_slider->setSliderDown(true);
}

bool SliderEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_slider && watched != m_field && watched != m_standIn)
        return QWidget::eventFilter(watched, event);

    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        resetToDefault();
        return true;
    }

    if (watched != m_slider)
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier)) {
            startShiftScrub(mouse->globalPosition());
            return true;
        }
        // A scrub whose release went elsewhere (a window opened over it) ends here as that
        // release would have ended it, so that this drag does not carry on from its start.
        if (mouse->button() == Qt::LeftButton && m_scrubActive) {
            m_scrubActive = false;
            m_slider->setSliderDown(false);
        }
    } else if (type == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            if (!m_scrubActive && (mouse->modifiers() & Qt::ShiftModifier))
                startShiftScrub(mouse->globalPosition());
            if (m_scrubActive) {
                const double step = incrementForValue(m_scrubStartValue);
                const double factor = m_integerMode ? 0.2 : 0.2 * step;
                double candidate = m_scrubStartValue +
                                   (qRound(mouse->globalPosition().x()) - m_scrubStartX) * factor;
                candidate =
                    m_integerMode ? std::round(candidate) : snapSliderValue(candidate, step);
                setValue(candidate);
                emit valueChanged(getValue(), true);
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_scrubActive) {
            m_scrubActive = false;
            // Letting the slider up is a slider release, which sends the closing change; one
            // closing change is all a receiver with an open undo record may get.
            m_slider->setSliderDown(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
