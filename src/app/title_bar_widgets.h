#pragma once

#include <QAbstractButton>
#include <QWidget>

// The holder of the workspace switch and the export button; its look comes from the style
// sheet, so it paints nothing itself.
class TitleBarRightCluster : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A button drawn as a purple pill with its text in white.
class TitleBarPillButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TitleBarPillButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
