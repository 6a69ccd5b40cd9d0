#pragma once

#include <QAbstractButton>
#include <QStringList>

// Interim segmented switch.
class SegmentedToggle : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SegmentedToggle(QWidget* parent = nullptr) : QAbstractButton(parent) {}
    void setSegmentCount(int count) { m_texts.resize(count); }
    void setSegmentText(int index, const QString& text)
    {
        if (index >= 0 && index < m_texts.size())
            m_texts[index] = text;
    }
    void setEqualSegmentWidths(bool) {}
    void setCurrentIndex(int index) { m_current = index; }
    int currentIndex() const { return m_current; }
    int segmentCount() const { return int(m_texts.size()); }
    QString segmentText(int index) const { return m_texts.value(index); }

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QStringList m_texts;
    int m_current = 0;
};
