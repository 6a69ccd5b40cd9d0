#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QString>

#include <string>
#include <unordered_map>

class Director;
class NumericLineEdit;

// The status bar's text labels; a type of their own so that the style sheet can reach them.
class StatusLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // A text longer than the label then ends in "…" where it is cut; text() stays whole.
    void setElidesText(bool elides);
    // The text as the label shows it at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    bool m_elides = false;
};

// Modifier names as the key symbols: "Ctrl+Shift" becomes the Command and Shift signs.
QString modifierSymbols(QString text);
// Modifier names as the platform's keyboards show them: the symbols on macOS, the names as
// written elsewhere.
QString trModKey(QString text);

// The window's status bar: the active tool's hint, the frame and selection text, the scene's
// frame rate and, while playing, the measured playback rate.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    // Tool id as decimal text -> the whole hint of that tool.
    using HintMap = std::unordered_map<std::string, QString>;

    explicit StatusBar(QWidget* parent = nullptr);

    int getFps() const;
    // The second argument separates a key combination from what it does; the third is unused.
    HintMap makeMap(const QString& lineSeparator, const QString& hintSeparator,
                    const QString& unused) const;

public slots:
    void updateInfoText();
    void refreshStatusBar();
    void updateFrameText(QString text);
    void updatePlaybackFps(double measured, double sceneFps, bool playing);
    // Shows the rate without reporting it back to the Director.
    void setFps(int fps);

protected:
    // The base class's show handling is deliberately skipped.
    void showEvent(QShowEvent* event) override;

private:
    StatusLabel* m_frameLabel = nullptr;
    StatusLabel* m_hintLabel = nullptr;
    StatusLabel* m_playbackLabel = nullptr;
    QLabel* m_fpsCaption = nullptr;
    NumericLineEdit* m_fpsField = nullptr;
    HintMap m_lineHints;
    HintMap m_tooltipHints;
    Director* m_director = nullptr;
};
