#pragma once

#include "model/figure_fx.h"
#include "model/fx_clip.h"
#include "model/scene_fx.h"

#include <QString>

#include <vector>

// The keyable parameters of figure, layer and scene effects, by property id ("glowStrength",
// "crtLineColor", ...). The ids are stored in project files and shown on the timeline, so they
// never change. Each id is also the name of the record member it maps onto.

// Value kinds of an FxValue.
enum FxValueKind {
    FxValueReal = 0,
    FxValueInt = 1,
    FxValueFlag = 2,
    FxValueColor = 3,
    FxValuePoint = 4,
};

// The ids of a type in catalog order; empty for a type without keyable parameters (Invert, the
// emitters, any unknown value).
std::vector<QString> sceneFxPropertyIds(int sceneFxType);
std::vector<QString> figureFxPropertyIds(int figureFxType);

// The parameter of the record's own type with that id (case-sensitive), with the kind of its
// catalog entry; a default value (real 0) when the type has no such parameter.
FxValue readSceneFxProperty(const SceneFx& fx, const QString& id);
FxValue readFigureFxProperty(const FigureFx& fx, const QString& id);

// Writes the member of the value that the entry's kind selects (the value's own kind is not
// consulted). A figure colour also sets the first stop of the paint that goes with it. Nothing
// changes when the record's type has no such parameter.
void writeSceneFxProperty(SceneFx& fx, const QString& id, const FxValue& value);
void writeFigureFxProperty(FigureFx& fx, const QString& id, const FxValue& value);

// Gives the clip one property per parameter of the record's type, in catalog order, with the
// record's values as static values; animated properties keep their keys.
void seedSceneFxProperties(FxClip& clip, const SceneFx& fx);
void seedFigureFxProperties(FxClip& clip, const FigureFx& fx);

// Replaces the static value of the clip's property with that id unless it is animated; appends
// a new unanimated property when the clip has none.
void upsertFxClipProperty(FxClip& clip, const QString& id, const FxValue& value);

// Writes the record's eye and current values into the clip at a frame: static values of
// unanimated properties, keys of animated ones.
void syncSceneFxPropertiesFromValues(FxClip& clip, const SceneFx& fx, int frame);
void syncFigureFxPropertiesFromValues(FxClip& clip, const FigureFx& fx, int frame);
// One property: a key that already sits at the frame keeps its tween, a new key takes the tween
// of the first key (Linear when there is none).
void syncFxClipPropertyAt(FxClip& clip, const QString& id, const FxValue& value, int frame);

// Animates the property and sets its key at the frame (replacing value and tween of a key that
// is there), keeping the keys in frame order.
void setFxPropertyKey(FxProperty& property, int frame, const FxValue& value, int tween);

// The property's value at a frame (fractional frames tween between keys with the tween of the
// earlier key); the static value while it is not animated or has no keys.
FxValue fxPropertyValueAt(const FxProperty& property, double frame);

// Copies the clip's eye and id into the record, then each of the clip's properties at the frame;
// properties the record's type does not have are skipped.
void applySceneFxClipProperties(SceneFx& fx, const FxClip& clip, double frame);
void applyFigureFxClipProperties(FigureFx& fx, const FxClip& clip, double frame);

// a at t 0, b at t 1 (t clamped). Ints and flags switch at t 0.5, as do values of different kinds;
// colours blend per channel in 0..255 steps, halves away from zero.
FxValue interpolateFxValue(const FxValue& a, const FxValue& b, double t);
