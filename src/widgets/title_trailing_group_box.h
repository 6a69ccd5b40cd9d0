#pragma once

#include <QGroupBox>
#include <QPointer>

// A group box that shows one extra widget on its title line: right after the title or at the
// box's right edge. The box owns the widget.
class TitleTrailingGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    enum TitleTrailingPlacement { AfterTitle = 0, RightEdge = 1 };

    explicit TitleTrailingGroupBox(const QString& title = QString(), QWidget* parent = nullptr);

    // Does not move the trailing widget; the next resize or show does.
    void setBaseTitle(const QString& title);
    QString baseTitle() const { return m_baseTitle; }
    void setTitleTrailingWidget(QWidget* widget);
    QWidget* titleTrailingWidget() const { return m_trailing; }
    void setTitleTrailingPlacement(TitleTrailingPlacement placement);
    void updateTitleTrailingGeometry();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_baseTitle;
    QPointer<QWidget> m_trailing;
    TitleTrailingPlacement m_placement = AfterTitle;
};
