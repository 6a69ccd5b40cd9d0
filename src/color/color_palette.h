#ifndef VK_COLOR_COLOR_PALETTE_H
#define VK_COLOR_COLOR_PALETTE_H

#include "model/gradient.h"

#include <QColor>
#include <QList>
#include <QString>

// A named paint of a palette.
struct PaletteSwatch
{
    enum Kind { Preset = 0, Linked = 1 };

    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    PaletteSwatch();
    PaletteSwatch(const PaletteSwatch& other);
    PaletteSwatch(PaletteSwatch&& other) noexcept;
    PaletteSwatch& operator=(const PaletteSwatch& other);
    PaletteSwatch& operator=(PaletteSwatch&& other) noexcept;
    ~PaletteSwatch();

    QString id; // links and edits address swatches by it
    QString name;
    GradientData paint{QColor(0, 0, 0)};
    int kind = Preset;

    friend bool operator==(const PaletteSwatch& a, const PaletteSwatch& b)
    {
        return a.id == b.id && a.name == b.name && a.paint == b.paint && a.kind == b.kind;
    }
    friend bool operator!=(const PaletteSwatch& a, const PaletteSwatch& b) { return !(a == b); }
};

// A named, ordered list of swatches.
struct ColorPalette
{
    QString id; // "builtin:...", a UUID for user palettes, "project" for the project palette
    QString name;
    QList<PaletteSwatch> swatches;
    bool builtIn = false; // shipped palettes are never edited in place

    friend bool operator==(const ColorPalette& a, const ColorPalette& b)
    {
        return a.id == b.id && a.name == b.name && a.swatches == b.swatches &&
               a.builtIn == b.builtIn;
    }
    friend bool operator!=(const ColorPalette& a, const ColorPalette& b) { return !(a == b); }
};

#endif // VK_COLOR_COLOR_PALETTE_H
