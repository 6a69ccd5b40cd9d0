#pragma once

#include "color/linked_color_target.h"
#include "model/fx_clip.h"

#include <QString>

// What the effect cards ask of the Director: the key operations of an entry's keyable
// properties, the property records the key bars show, and the colour slot the picker edits.
// The names are the Director's own. This base does nothing (lookups find no property, no entry
// uses keys, the frame is the Director's playhead); the Director's own implementation
// (DirectorFxPanelLink) is what the cards reach unless another is installed with
// setFxPanelDirector, as tests do with recording doubles.
class FxPanelDirector
{
public:
    virtual ~FxPanelDirector() = default;

    virtual void toggleFigureFxPropertyAnimated(int /*stackIndex*/, const QString& /*id*/) {}
    virtual void toggleLayerFxPropertyAnimated(int /*stackIndex*/, const QString& /*id*/) {}
    virtual void toggleSceneFxPropertyAnimated(int /*stackIndex*/, const QString& /*id*/) {}
    virtual void toggleFigureFxPropertyKey(int /*stackIndex*/, const QString& /*id*/) {}
    virtual void toggleLayerFxPropertyKey(int /*stackIndex*/, const QString& /*id*/) {}
    virtual void toggleSceneFxPropertyKey(int /*stackIndex*/, const QString& /*id*/) {}
    // direction -1 for the previous key, 1 for the next one.
    virtual void gotoFigureFxPropertyKey(int /*stackIndex*/, const QString& /*id*/,
                                         int /*direction*/)
    {}
    virtual void gotoLayerFxPropertyKey(int /*stackIndex*/, const QString& /*id*/,
                                        int /*direction*/)
    {}
    virtual void gotoSceneFxPropertyKey(int /*stackIndex*/, const QString& /*id*/,
                                        int /*direction*/)
    {}

    // The keyed record of a property of an entry; null for an entry without a clip or an id the
    // entry lacks. Valid until the stack changes: read it at once.
    virtual const FxProperty* figureFxPropertyAt(int /*stackIndex*/, const QString& /*id*/) const
    {
        return nullptr;
    }
    virtual const FxProperty* layerFxPropertyAt(int /*stackIndex*/, const QString& /*id*/) const
    {
        return nullptr;
    }
    virtual const FxProperty* sceneFxPropertyAt(int /*stackIndex*/, const QString& /*id*/) const
    {
        return nullptr;
    }
    // Whether the entry is backed by an effect clip, so that its values are keyed per property
    // (a scene card then hides its entry-level tween controls).
    virtual bool sceneFxEntryUsesPropertyKeys(int /*stackIndex*/) const { return false; }
    virtual bool layerFxEntryUsesPropertyKeys(int /*stackIndex*/) const { return false; }
    virtual bool figureFxEntryUsesPropertyKeys(int /*stackIndex*/) const { return false; }

    virtual void setActiveFxColorAddress(const FxColorAddress& /*address*/) {}

    // The frame the key bars show.
    virtual int playheadFrame() const;
};

// The installed implementation, or the Director's own when none is (or null is installed).
// The caller keeps ownership of what it installs.
FxPanelDirector& fxPanelDirector();
void setFxPanelDirector(FxPanelDirector* director);
