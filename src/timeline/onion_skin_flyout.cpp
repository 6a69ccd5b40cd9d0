#include "timeline/onion_skin_flyout.h"

OnionSkinFlyout::OnionSkinFlyout(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("OnionSkinFlyout"));
    hide();
}

void OnionSkinFlyout::openNear(QWidget*)
{
    // Placeholder: the settings controls arrive with the flyout itself; until then the request
    // is only counted.
    ++m_openCount;
}
