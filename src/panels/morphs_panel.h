#pragma once

#include "director/properties/caddy_target.h"
#include "director/core/links.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class MorphStopBar;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The morphs panel, docked beside the canvas or floating. While a clip is edited it lists every
// channel of the clip's drawings with its stop bar and lets the user add, rename, delete, solo and
// shape them (and link them to channels of a selected nested clip); otherwise it drives the morph
// weights of the selected clip instance at the playhead. It keeps no morph data of its own: every
// change is a Director operation, and the rows are rebuilt only when their structure changes.
class MorphsPanel : public QWidget, public MorphsPanelLink
{
    Q_OBJECT
public:
    struct Row
    {
        QString name;
        QWidget* widget = nullptr;
        QHBoxLayout* titleLayout = nullptr;
        QLabel* title = nullptr;
        MorphStopBar* bar = nullptr;
        QToolButton* deleteButton = nullptr;
        QToolButton* driveButton = nullptr;
        // The drawing showing now defines this channel.
        bool onCurrentDrawing = true;
        // A row of the "Selected clip" section.
        bool instanceRow = false;
    };

    explicit MorphsPanel(QWidget* parent = nullptr);

    void setDocked(bool docked);
    bool isDocked() const { return docked; }
    void refreshFromSelection() override;
    // Shown only while visible: a hidden panel leaves the channel rows to the properties panel.
    bool isShown() const override { return isVisible(); }

    // Read by tests and by the window that hosts the panel.
    const std::vector<Row>& channelRows() const { return rows; }
    const Row* rowByName(const QString& name) const;
    const std::vector<QWidget*>& headers() const { return sectionHeaders; }
    QToolButton* addMorphButton() const { return addButton; }
    QToolButton* soloMorphButton() const { return soloButton; }
    QToolButton* resetMorphButton() const { return resetButton; }
    QToolButton* floatButton() const { return dockButton; }
    QToolButton* optionsButton() const { return menuButton; }
    QWidget* modeLine() const { return modeBar; }
    QLabel* modeText() const { return modeLabel; }
    QLabel* emptyText() const { return emptyLabel; }
    QLineEdit* openRenameEditor() const { return renameEditor; }
    bool inEditingMode() const { return editingClip; }

    static QString rowTitleFor(const QString& name, double value);

    // The commands of the rows and the header (also reached by tests).
    void onAddChannelClicked();
    void onDeleteChannelClicked(const QString& name);
    void onDriveSelectedClip(const QString& name);
    void onCopyChannelClicked(const QString& name);
    void beginRenameChannel(const QString& name);
    void finishRenameChannel(bool commit);
    void onSoloClicked();
    void onResetPreviewClicked();

signals:
    void dockToggleRequested();
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void rebuildRows();
    void updateRowValues();
    void updateModeChrome();
    void clearRows();
    void addSectionHeader(const QString& text);
    void addChannelRow(const QString& name);
    void addInstanceRow(const QString& name);
    void styleTitle(const Row& row, bool armed);
    Row* mutableRowByName(const QString& name);

    void onWeightChanged(const QString& name, double value, bool dragging);
    void onInstanceWeightChanged(const QString& name, double value, bool dragging);
    void onStopMoved(const QString& name, int index, double position);
    void onStopMoveFinished();
    void onStopRemoved(const QString& name, int index);

    QStringList gatherChannelNames() const;
    bool channelRangeFor(const QString& name, double& min, double& max) const;
    std::vector<double> stopsFor(const QString& name) const;
    bool channelIsOnCurrentDrawing(const QString& name) const;
    double currentWeightFor(const QString& name) const;
    double instanceWeightFor(const QString& name) const;
    // The nested clip's channel names, empty when it is gone.
    QStringList nestedClipChannelNames() const;

    QToolButton* addButton = nullptr;
    QToolButton* dockButton = nullptr;
    QToolButton* menuButton = nullptr;
    QWidget* modeBar = nullptr;
    QLabel* modeLabel = nullptr;
    QToolButton* soloButton = nullptr;
    QToolButton* resetButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* rowsWidget = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    QLabel* emptyLabel = nullptr;
    std::vector<Row> rows;
    std::vector<QWidget*> sectionHeaders;
    QStringList channelNames;
    QString stopsSignature;
    QString linkSignature;
    CaddyTarget target;
    bool editingClip = false;
    bool childClipSelected = false;
    bool lastEditingClip = false;
    int lastFrame = -1;
    int lastLayer = -1;
    bool docked = false;
    bool applying = false;
    QString renamingChannel;
    QLineEdit* renameEditor = nullptr;
};
