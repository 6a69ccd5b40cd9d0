#pragma once

#include <QWidget>

class CharacterPanel;
class ColorPickerPopup;
class MorphsPanel;
class QSplitter;
class QVBoxLayout;
struct FillPaintData;

// The side column of the character workspace: a colour picker that edits the active drawing
// tool's colour or paint, the character panel and, when docked here, the morphs panel below it.
class CharacterDesignColumn : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterDesignColumn(QWidget* parent = nullptr);

    void embedMorphs(MorphsPanel* panel);
    void releaseMorphs();
    void syncMorphsSplitter();
    void syncColorPickerFromTool();

    ColorPickerPopup* picker() const { return colorPicker; }
    CharacterPanel* panel() const { return characterPanel; }
    MorphsPanel* morphs() const { return embeddedMorphs; }
    QSplitter* designSplitter() const { return splitter; }
    QWidget* morphsContainer() const { return morphsHost; }

public slots:
    void onPickerFillPaintChanged(const FillPaintData& paint, bool dragging);

private:
    ColorPickerPopup* colorPicker = nullptr;
    CharacterPanel* characterPanel = nullptr;
    QWidget* morphsHost = nullptr;
    QVBoxLayout* morphsHostLayout = nullptr;
    QSplitter* splitter = nullptr;
    MorphsPanel* embeddedMorphs = nullptr;
    bool syncingPicker = false;
};
