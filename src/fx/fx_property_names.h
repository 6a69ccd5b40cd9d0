#pragma once

#include <QString>

// The name an effect property is shown under (translated in the context "FxPropertyCatalog");
// an id without a name comes back unchanged.
QString fxPropertyDisplayName(const QString& id);
