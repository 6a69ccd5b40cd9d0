/*
 * Keeps the configuration for a colour picker and builds one on request, handing out the same
 * picker until it is destroyed.
 */
#include "panels/fx_lazy_color_popup.h"

#include "panels/color_picker_popup.h"

#include <utility>

void FxLazyColorPopup::setUp(QWidget* parent, std::function<void(ColorPickerPopup*)> configure)
{
    m_parent = parent;
    m_configure = std::move(configure);
}

ColorPickerPopup* FxLazyColorPopup::get()
{
    if (!m_popup && m_parent) {
        m_popup = new ColorPickerPopup(m_parent);
        if (m_configure)
            m_configure(m_popup);
    }
    return m_popup;
}
