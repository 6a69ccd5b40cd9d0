#pragma once

#include "director/fx/fx_panel_director.h"

// The effect cards' way to the Director: every key operation and lookup goes to the Director's
// member of the same name. The one the cards use unless another is installed.
class DirectorFxPanelLink : public FxPanelDirector
{
public:
    void toggleFigureFxPropertyAnimated(int stackIndex, const QString& id) override;
    void toggleLayerFxPropertyAnimated(int stackIndex, const QString& id) override;
    void toggleSceneFxPropertyAnimated(int stackIndex, const QString& id) override;
    void toggleFigureFxPropertyKey(int stackIndex, const QString& id) override;
    void toggleLayerFxPropertyKey(int stackIndex, const QString& id) override;
    void toggleSceneFxPropertyKey(int stackIndex, const QString& id) override;
    void gotoFigureFxPropertyKey(int stackIndex, const QString& id, int direction) override;
    void gotoLayerFxPropertyKey(int stackIndex, const QString& id, int direction) override;
    void gotoSceneFxPropertyKey(int stackIndex, const QString& id, int direction) override;
    const FxProperty* figureFxPropertyAt(int stackIndex, const QString& id) const override;
    const FxProperty* layerFxPropertyAt(int stackIndex, const QString& id) const override;
    const FxProperty* sceneFxPropertyAt(int stackIndex, const QString& id) const override;
    bool sceneFxEntryUsesPropertyKeys(int stackIndex) const override;
    bool layerFxEntryUsesPropertyKeys(int stackIndex) const override;
    bool figureFxEntryUsesPropertyKeys(int stackIndex) const override;
    void setActiveFxColorAddress(const FxColorAddress& address) override;
};
