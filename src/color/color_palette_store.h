#pragma once

class QSettings;

// The user's colour palettes. Until the palette subsystem is built it only remembers the store
// it was initialised with.
class ColorPaletteStore
{
public:
    static ColorPaletteStore& instance()
    {
        static ColorPaletteStore store;
        return store;
    }
    void initialize(QSettings* settings) { m_settings = settings; }
    QSettings* settings() const { return m_settings; }

private:
    ColorPaletteStore() = default;
    QSettings* m_settings = nullptr;
};
