#pragma once

#include "color/color_palette.h"
#include "model/gradient.h"
#include "widgets/color_picker_palette_area.h"

#include <QLatin1String>
#include <QList>
#include <QPoint>
#include <QString>

class ColorPickerPopup;
class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QMenu;
class QScrollArea;
class QToolButton;
class SwatchEditorPopup;
struct PaletteImportResult;

// The palette section of the colour picker: the project palette's linked colours at the top, a
// combo that picks a palette of the palette store, and that palette's swatches below it, with the
// commands that create, copy, rename, delete, import and export palettes. A click on a swatch
// asks the host to take its paint; the panel never edits the host's paint itself. Every change
// goes through the store or the Director, and the panel rebuilds from their announcements only,
// so it never shows a copy of its own.
class PalettePanelWidget : public ColorPickerPaletteArea
{
    Q_OBJECT
public:
    // How the panel names the project palette in its signals and swatch editor calls.
    static constexpr QLatin1String kProjectPaletteId{"project"};
    // The format of swatch drags; only this process reads it.
    static constexpr QLatin1String kSwatchDragMimeType{"application/x-vrel-palette-swatch-index"};

    explicit PalettePanelWidget(QWidget* parent = nullptr);
    ~PalettePanelWidget() override;

    // ---- for the host
    void refresh();
    // The argument is not read: the provider knows the paint the host shows now.
    void notifyHostColorChanged(const GradientData& paint) override;
    void setInlineSwatchEditActive(bool active) override;
    void commitInlineSwatchEdit(const QString& paletteId, const QString& swatchId,
                                const GradientData& paint, const QString& name) override;

    // The combo's palette, or the store's active one when the combo shows none.
    QString currentPaletteId() const;
    // True when the store has the palette and it is one of the user's own.
    bool isUserPalette(const QString& paletteId) const;
    // The host's paint, normalised; solid black without a provider.
    GradientData currentHostPaint() const;
    // The host (the nearest framed ancestor), else the panel: menus and dialogs sit over it.
    QWidget* dialogParentWidget() const;

    // The swatch last applied, remembered by ids so that it survives rebuilds.
    void activatePresetSwatch(const QString& paletteId, const QString& swatchId,
                              const GradientData& paint);
    void activateLinkedSwatch(const QString& swatchId, const GradientData& paint);
    void updateEditSwatchButtons();

    // ---- what the window shows (read by tests and the host)
    QComboBox* paletteCombo() const { return m_paletteCombo; }
    QToolButton* paletteOptionsButton() const { return m_optionsButton; }
    QToolButton* addColorButton() const { return m_addColorButton; }
    QToolButton* editSwatchButton() const { return m_editSwatchButton; }
    QToolButton* createLinkedColorButton() const { return m_createLinkedButton; }
    QToolButton* editLinkedColorButton() const { return m_editLinkedButton; }
    QScrollArea* linkedScrollArea() const { return m_linkedScrollArea; }
    QScrollArea* swatchScrollArea() const { return m_swatchScrollArea; }
    const QList<QToolButton*>& linkedSwatchButtons() const { return m_linkedButtons; }
    const QList<QToolButton*>& swatchButtons() const { return m_swatchButtons; }
    int linkedSwatchSize() const { return m_linkedSwatchSize; }
    int swatchSize() const { return m_swatchSize; }
    QWidget* dropIndicator() const { return m_dropIndicator; }
    // The panel's one swatch editor, made on first use; swatch commands open it through here.
    SwatchEditorPopup* swatchEditor();
    QString activeLinkedSwatchId() const { return m_activeLinkedSwatchId; }
    QString activePresetPaletteId() const { return m_activePresetPaletteId; }
    QString activePresetSwatchId() const { return m_activePresetSwatchId; }

protected:
    // Runs a menu at a global point and answers the chosen entry (null: none). Tests answer
    // instead of a person.
    virtual QAction* execMenu(QMenu& menu, const QPoint& globalPos);
    // Asks for one line of text over the dialog parent (window-modal), starting with `initial`;
    // false when the user cancelled. The text comes back as typed.
    virtual bool askText(const QString& title, const QString& label, const QString& initial,
                         QString& answer);

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void paletteSelectionChanged(int index);
    void showPaletteContextMenu(const QPoint& localPos);
    void paletteMenuButtonClicked();
    void createPaletteClicked();
    void duplicatePaletteClicked();
    void renamePaletteClicked();
    void deletePaletteClicked();
    void importPaletteClicked();
    void exportPaletteClicked();
    void projectPaletteChanged();
    void storePalettesChanged();
    void activePaletteChanged(const QString& paletteId);
    void swatchEditCommitted(const QString& paletteId, const QString& swatchId,
                             const GradientData& paint, const QString& name);
    // After an edit the store made on a copy of the built-in palette `editedPaletteId`, the
    // active swatch is looked for in that copy, which the grid now shows.
    void followBuiltInCopy(const QString& editedPaletteId);
    // Writes the edit where the swatch lives; answers the palette written to (a built-in
    // palette's new copy), or an empty id when nothing was written.
    QString writeSwatchEdit(const QString& paletteId, const QString& swatchId,
                            const GradientData& paint, const QString& name);

    // The swatch grids' own reactions.
    void swatchClicked();
    void addColorClicked();
    void addLinkedColorClicked();
    void relayoutLinkedSwatchSizes();
    void relayoutSwatchSizes();

private:
    void buildPanel();
    void connectPanel();
    void rebuildPaletteCombo();
    void showPaletteOptionsMenu(QWidget* anchor, const QPoint& localPos);
    void editLinkedColorClicked();
    void editSwatchClicked();
    // The popup hosting the panel, when it is a colour picker (for its nested-dialog count).
    ColorPickerPopup* hostPopup() const;
    QFrame* hostFrame() const;
    // The paint the edit buttons and outlines compare with: the provider's, normalised, or the
    // default paint without a provider.
    GradientData comparedHostPaint() const;
    void showImportResult(const PaletteImportResult& result);

    // ---- the swatch grids
    void rebuildProjectLinkedGrid();
    void rebuildSwatchGrid();
    int swatchViewportWidth(const QScrollArea* area, int swatchCount) const;
    static int computedSwatchSize(int width);
    static void applyGridMargins(QGridLayout* grid, int swatchSize, int viewportWidth);
    void updateSwatchScrollHeight(QScrollArea* area, int swatchCount);
    static QIcon swatchIcon(const GradientData& paint, int size, bool outline);
    void updateActiveSwatchOutlines();
    bool linkedSwatchShowsActiveOutline(const QString& swatchId,
                                        const GradientData& currentPaint) const;
    bool presetSwatchShowsActiveOutline(const QString& paletteId, const QString& swatchId,
                                        const GradientData& currentPaint) const;
    void beginInlineSwatchEditForButton(QToolButton* button);
    void showSwatchContextMenu(const QString& paletteId, const QString& swatchId,
                               QToolButton* button, const QPoint& localPos);
    void showProjectLinkedContextMenu(const QString& swatchId, QToolButton* button,
                                      const QPoint& localPos);
    void openSwatchEditor(const QString& paletteId, const QString& swatchId,
                          const QPoint& globalPos);
    void openProjectLinkedSwatchEditor(const QString& swatchId, const QPoint& globalPos);
    void applyCurrentColorToSwatch(const QString& paletteId, const QString& swatchId);
    const PaletteSwatch* findSwatch(const QString& paletteId, const QString& swatchId) const;
    const PaletteSwatch* findProjectLinkedSwatch(const QString& swatchId) const;
    QToolButton* swatchButtonAt(QObject* object) const;
    void startSwatchDrag(QToolButton* button, int index);
    void updateDropIndicator(QToolButton* button, int sourceIndex);
    void clearDropIndicator();

    SwatchEditorPopup* m_swatchEditor = nullptr;

    // The linked colours of the project palette.
    QToolButton* m_createLinkedButton = nullptr;
    QToolButton* m_editLinkedButton = nullptr;
    QScrollArea* m_linkedScrollArea = nullptr;
    QWidget* m_linkedContainer = nullptr;
    QGridLayout* m_linkedGrid = nullptr;
    QList<QToolButton*> m_linkedButtons;
    QList<GradientData> m_linkedPaints;
    int m_linkedSwatchSize = 14;

    QComboBox* m_paletteCombo = nullptr;
    QToolButton* m_optionsButton = nullptr;

    // The swatches of the palette chosen in the combo.
    QScrollArea* m_swatchScrollArea = nullptr;
    QWidget* m_swatchContainer = nullptr;
    QWidget* m_dropIndicator = nullptr;
    QGridLayout* m_swatchGrid = nullptr;
    QToolButton* m_addColorButton = nullptr;
    QToolButton* m_editSwatchButton = nullptr;

    // The swatch applied last and the paint it had then: its edit button and ring show while the
    // host still shows exactly that paint.
    QString m_activeLinkedSwatchId;
    GradientData m_activeLinkedPaint;
    QString m_activePresetPaletteId;
    QString m_activePresetSwatchId;
    GradientData m_activePresetPaint;

    QList<QToolButton*> m_swatchButtons;
    QList<GradientData> m_swatchPaints;
    int m_swatchSize = 14;

    // Dragging swatches of the swatch grid to reorder them.
    bool m_suppressNextClick = false;
    int m_dragSourceIndex = -1;
    QPoint m_pressGlobalPos;
    bool m_dragging = false;
    int m_dropTargetIndex = -1;

    // ---- swatch grids: the drag seam and their button bookkeeping
protected:
    // Runs a swatch drag to its end, blocking as QDrag::exec does; tests play the drop instead.
    virtual Qt::DropAction execSwatchDrag(class QDrag& drag);

private:
    QToolButton* createSwatchButton(QWidget* container, bool linked);
    static void showSwatchOnButton(QToolButton* button, const PaletteSwatch& swatch, int index,
                                   int size);
    // Drops the buttons past the first `keep` from the grid and deletes them later.
    void trimSwatchButtons(QGridLayout* grid, QList<QToolButton*>& buttons, int keep);
    void finishSwatchGridRows(QGridLayout* grid, QScrollArea* area, QWidget* container,
                              int swatchCount, int swatchSize);
    void relayoutGrid(QScrollArea* area, QGridLayout* grid, const QList<QToolButton*>& buttons,
                      int& storedSize, bool& marginsBarShown);
    // The button a running drag started from: a rebuild during the drop must not delete it
    // while the drag still uses it.
    QToolButton* m_dragSourceButton = nullptr;
    // Whether each grid's vertical scroll bar showed when its margins were last set: the bar
    // coming or going changes the width they centre the columns in, even at the same size.
    bool m_linkedMarginsBarShown = false;
    bool m_swatchMarginsBarShown = false;
};
