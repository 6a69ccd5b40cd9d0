#pragma once

class FxWidget;
class SceneFxWidget;
class QWidget;
struct FigureFx;
struct SceneFx;

// The one place that maps effect types to their cards. Each returns a card parented to
// `parent`, already showing the entry and the 36 × 18 swatch of its type, having emitted
// nothing; or null, adding nothing to the parent, for a type without a card.
FxWidget* makeFxWidget(const FigureFx& fx, QWidget* parent);
SceneFxWidget* makeSceneFxWidget(const SceneFx& fx, QWidget* parent);
