/*
 * Writes a figure with its paints, text, brush, effects, wobble and physics as one XML element,
 * and builds a figure from such an element. Most values are written only when they differ from a
 * default, and the reader starts from a fresh Figure, so each default tested here must match the
 * one in Figure. Children are applied in document order, and since some of them change what
 * earlier ones set, the order in which the writer puts the text fill matters. Segments and
 * polyfills come last, and repairs that need the whole figure run after the last child. Two
 * helpers at the end edit the text fill.
 */
#include "project/figures_xml.h"

#include "brushes/stroke_brush_xml.h"
#include "morph/morph_xml.h"
#include "project/brush_overrides_xml.h"
#include "project/carried_stamp_refs.h"
#include "project/color_link_xml.h"
#include "project/fx_stack_xml.h"
#include "project/gradient_xml.h"
#include "project/legacy_figure_aura_xml.h"
#include "project/polyfills_xml.h"
#include "project/scene_xml_values.h"
#include "project/segments_xml.h"
#include "textures/brush_texture_ref.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace SceneXmlValues;

namespace {

// Every real that this code writes as an element of its own goes out with this precision. The
// tests against defaults are made on the unrounded values, so a value very near its default may
// still be written.
constexpr int kFigurePrecision = 6;

void writeFigureReal(QXmlStreamWriter& writer, const QString& name, double value)
{
    writer.writeTextElement(name, realText(value, kFigurePrecision));
}

void writeFigureInt(QXmlStreamWriter& writer, const QString& name, int value)
{
    writer.writeTextElement(name, QString::number(value));
}

void writeFigureTrue(QXmlStreamWriter& writer, const QString& name)
{
    writer.writeTextElement(name, QStringLiteral("true"));
}

// True only for exactly this colour at full alpha. A half-transparent black is not equal to black
// here, nor is an invalid colour, so both count as differing from the default.
bool isOpaque(const QColor& color, int red, int green, int blue)
{
    return color == QColor(red, green, blue);
}

// Fixes writeGradientElement as the plain writer, which takes the paint when the link is not set.
void writeLinkedPaint(QXmlStreamWriter& writer, const QString& name, const GradientData& paint,
                      const ColorLink& link)
{
    ColorLinkXml::writeLinkedGradientElement(writer, name, paint, link, writeGradientElement);
}

QString figureElementText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

double figureReal(QXmlStreamReader& reader)
{
    return realFromText(figureElementText(reader));
}

int figureInt(QXmlStreamReader& reader)
{
    return intFromText(figureElementText(reader));
}

// Anything but "false" turns a figure flag on.
bool figureFlag(QXmlStreamReader& reader)
{
    return figureElementText(reader) != QLatin1String("false");
}

// Empty parts and parts that are no whole number are dropped without an error, and spaces around a
// number are allowed: "3, x,,7" gives 3 and 7.
std::vector<int> coMoveIdsFromText(const QString& text)
{
    std::vector<int> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

QString coMoveText(const std::vector<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// A paint element with its palette link: the paint is handed to the setter, then the link set.
template <typename Setter>
void readLinkedPaint(QXmlStreamReader& reader, ColorLink& link, Setter set)
{
    // The link is read before the gradient, because reading the gradient takes the reader past the
    // start tag. It is stored after the setter has run, so nothing the setter does to the link can
    // undo it. An element without a link leaves `link` as the setter left it.
    const ColorLink read = ColorLinkXml::readLinkAttributes(reader.attributes());
    set(readGradientElement(reader));
    if (read.linked)
        link = read;
}

} // namespace

// Writes the figure's children in a fixed order, with the simple colour of a paint ahead of its
// full gradient so that the gradient has the last word when the file is read.
void writeFigureElement(QXmlStreamWriter& writer, const Figure& figure, int position)
{
    writer.writeStartElement(QStringLiteral("Figure") + QString::number(position));
    // Plain black is the default colour and needs no element, but a linked one is written even
    // when black, since the link is stored in the element's attributes.
    if (!isOpaque(figure.color, 0, 0, 0) || figure.colorLink.linked) {
        ColorLinkXml::writeLinkedColorElement(writer, QStringLiteral("Color"), figure.color,
                                              figure.colorLink);
    }
    if (figure.scale != 1.0)
        writeFigureReal(writer, QStringLiteral("Scale"), figure.scale);
    if (figure.thickness != 10.0)
        writeFigureReal(writer, QStringLiteral("Thickness"), figure.thickness);
    // The id and the location are written whatever their values, unlike the settings around them.
    writeFigureInt(writer, QStringLiteral("Id"), figure.id);
    writeFigureReal(writer, QStringLiteral("XLocation"), figure.location.x());
    writeFigureReal(writer, QStringLiteral("YLocation"), figure.location.y());
    if (!figure.text.isEmpty())
        writer.writeTextElement(QStringLiteral("Text"), figure.text);
    if (figure.rotation != 0.0)
        writeFigureReal(writer, QStringLiteral("Rotation"), figure.rotation);
    // The stored paints, never the live palette: a linked slot holds its swatch's paint, and the
    // writer runs on the save thread.
    const QColor fillColor = figure.fillGradient.primaryColor();
    // This holds the fill's primary colour alone. Where the gradient element follows, it replaces
    // the whole fill on reading and brings back the remaining stops and the link.
    if (!isOpaque(fillColor, 0, 0, 0))
        writer.writeTextElement(QStringLiteral("FillColor"), colorText(fillColor));
    if (figure.fillGradient != GradientData::solid(QColor(0, 0, 0)) || figure.fillLink.linked)
        writeLinkedPaint(writer, QStringLiteral("FigureFillGradient"), figure.fillGradient,
                         figure.fillLink);
    // The mode is normalized together with the gradient and the texture on a temporary copy, as
    // the figure itself is const here. The file gets the normalized mode, which may differ from
    // the one the figure holds.
    FillPaintData fillPaint;
    fillPaint.gradient = figure.fillGradient;
    fillPaint.mode = figure.fillPaintMode;
    fillPaint.texture = figure.fillTexture;
    normalizeFillPaintData(fillPaint);
    const int paintMode = fillPaint.mode;
    if (paintMode != 0)
        writeFigureInt(writer, QStringLiteral("FigureFillPaintMode"), paintMode);
    const FillTextureSettings& texture = figure.fillTexture;
    // Without a texture index above 0 none of the texture's settings are written, even those that
    // differ from their defaults, and they return to the defaults on reading.
    if (texture.index > 0) {
        writeBrushTextureElement(writer, QStringLiteral("FigureFillTexture"), texture.index);
        if (texture.scale != 128.0)
            writeFigureReal(writer, QStringLiteral("FigureFillTextureScale"), texture.scale);
        if (texture.scaleX != 1.0)
            writeFigureReal(writer, QStringLiteral("FigureFillTextureScaleX"), texture.scaleX);
        if (texture.scaleY != 1.0)
            writeFigureReal(writer, QStringLiteral("FigureFillTextureScaleY"), texture.scaleY);
        if (texture.rotation != 0.0)
            writeFigureReal(writer, QStringLiteral("FigureFillTextureRotation"), texture.rotation);
        if (texture.tintWithFillColor)
            writeFigureTrue(writer, QStringLiteral("FigureFillTextureTintWithFillColor"));
        const std::pair<const char*, double> adjustments[] = {
            {"FigureFillTextureBrightness", texture.brightness},
            {"FigureFillTextureContrast", texture.contrast},
            {"FigureFillTextureSaturation", texture.saturation},
            {"FigureFillTextureStrength", texture.strength}};
        for (const auto& [name, value] : adjustments) {
            // A tolerance applies to these four only: a brightness of 1.0000005 is left out,
            // 1.00001 is written.
            if (std::abs(value - 1.0) > 1e-6)
                writeFigureReal(writer, QString::fromLatin1(name), value);
        }
    }
    if (figure.filled)
        writeFigureTrue(writer, QStringLiteral("Filled"));
    if (figure.font != QLatin1String("Segoe UI"))
        writer.writeTextElement(QStringLiteral("Font"), figure.font);
    if (figure.strokeText)
        writeFigureTrue(writer, QStringLiteral("StrokeText"));
    const GradientData& textFill = figure.textGradient;
    // The flag goes ahead of the text colours because the reader needs it to tell whether
    // TextGradientColor is the end of a gradient or the single colour of a solid fill.
    if (textFill.hasGradient())
        writeFigureTrue(writer, QStringLiteral("UseGradient"));
    const QColor outline = figure.textStrokeGradient.primaryColor();
    // The outline's colour and its gradient are separate elements too. A solid, unlinked outline
    // in the default colour leaves no trace in the file.
    if (!isOpaque(outline, 1, 200, 200))
        writer.writeTextElement(QStringLiteral("TextStrokeColor"), colorText(outline));
    if (figure.textStrokeGradient.hasGradient() || figure.textStrokeLink.linked)
        writeLinkedPaint(writer, QStringLiteral("TextStrokeGradient"), figure.textStrokeGradient,
                         figure.textStrokeLink);
    // The last stop is the end colour of a gradient and, with a single stop, the fill's only
    // colour. A fill without stops gives an invalid colour, which differs from the default and so
    // is written.
    const QColor textLast = textFill.stops.empty() ? QColor() : textFill.stops.back().color;
    if (!isOpaque(textLast, 255, 0, 255))
        writer.writeTextElement(QStringLiteral("TextGradientColor"), colorText(textLast));
    if (figure.textStrokeWidth != 5)
        writeFigureInt(writer, QStringLiteral("TextStrokeWidth"), figure.textStrokeWidth);
    if (textFill.direction() != 0)
        writeFigureInt(writer, QStringLiteral("GradientDirection"), textFill.direction());
    // The full gradient must be the last of the text fill's elements. Reading UseGradient,
    // TextGradientColor or GradientDirection clears the fill's palette link, so a linked gradient
    // placed before any of them would come back unlinked.
    if (textFill.hasGradient() || figure.textGradientLink.linked)
        writeLinkedPaint(writer, QStringLiteral("TextGradient"), textFill, figure.textGradientLink);
    if (figure.fontStyle != 0)
        writeFigureInt(writer, QStringLiteral("FontStyle"), figure.fontStyle);
    // -1 stands for no attachment, here and for the segment below, and is not written.
    if (figure.attachedFigure != -1)
        writeFigureInt(writer, QStringLiteral("AttachedFigure"), figure.attachedFigure);
    if (figure.attachedSegment != -1)
        writeFigureInt(writer, QStringLiteral("AttachedSegment"), figure.attachedSegment);
    for (const std::vector<int>& group : figure.coMoveGroups) {
        // A group of fewer than two segments binds nothing together and is left out; the reader
        // drops such groups as well.
        if (group.size() >= 2)
            writer.writeTextElement(QStringLiteral("CoMoveSegments"), coMoveText(group));
    }
    const bool hasInk = std::any_of(figure.segments.begin(), figure.segments.end(),
                                    [](const Segment& s) { return !s.drawingStrokes.empty(); });
    // Smoothing is stored only when at least one segment has drawing strokes. A figure without
    // them reads back with the default of 35, whatever it held before.
    if (hasInk && figure.drawingStrokeSmoothing != 35.0)
        writeFigureReal(writer, QStringLiteral("DrawingStrokeSmoothing"),
                        figure.drawingStrokeSmoothing);
    if (figure.figureBrush.index > 0) {
        writeBrushTextureElement(writer, QStringLiteral("BrushTexture"), figure.figureBrush.index);
        // The overrides carry the prefix "FigureBrush" here, where a drawing stroke uses "Brush".
        // With no brush index above 0 they are not written at all.
        writeBrushOverrideElements(writer, figure.figureBrush, QStringLiteral("FigureBrush"));
    }
    writeFxStackElement(writer, figure.fxStack, QStringLiteral("FxStack"));
    if (figure.wobble)
        writeFigureTrue(writer, QStringLiteral("Wobble"));
    if (figure.wobbleAmplitude != 2.0)
        writeFigureReal(writer, QStringLiteral("WobbleAmplitude"), figure.wobbleAmplitude);
    // Boil is on by default, so it is the "false" that has to be written, the reverse of the flags
    // around it.
    if (!figure.wobbleBoil)
        writer.writeTextElement(QStringLiteral("WobbleBoil"), QStringLiteral("false"));
    if (figure.wobbleBoilHoldFrames != 1)
        writeFigureInt(writer, QStringLiteral("WobbleBoilHoldFrames"), figure.wobbleBoilHoldFrames);
    if (figure.physicsEnabled)
        writeFigureTrue(writer, QStringLiteral("PhysicsEnabled"));
    if (figure.physicsBodyType != 1)
        writeFigureInt(writer, QStringLiteral("PhysicsBodyType"), figure.physicsBodyType);
    if (figure.physicsShapeMode != 1)
        writeFigureInt(writer, QStringLiteral("PhysicsShapeMode"), figure.physicsShapeMode);
    if (figure.physicsRagdollAmount > 0.0)
        writeFigureReal(writer, QStringLiteral("PhysicsRagdollAmount"),
                        figure.physicsRagdollAmount);
    // Each entry pairs a value with its default, and the comparison is exact. Changing a default
    // in Figure without changing it here would make left-out values come back as the new default.
    const std::pair<const char*, std::pair<double, double>> physics[] = {
        {"PhysicsDensity", {figure.physicsDensity, 1.0}},
        {"PhysicsColliderPadding", {figure.physicsColliderPadding, 0.0}},
        {"PhysicsFriction", {figure.physicsFriction, 0.4}},
        {"PhysicsRestitution", {figure.physicsRestitution, 0.1}},
        {"PhysicsLinearDamping", {figure.physicsLinearDamping, 0.02}},
        {"PhysicsAngularDamping", {figure.physicsAngularDamping, 0.05}},
        {"PhysicsGravityScale", {figure.physicsGravityScale, 1.0}}};
    for (const auto& [name, valueAndDefault] : physics) {
        if (valueAndDefault.first != valueAndDefault.second)
            writeFigureReal(writer, QString::fromLatin1(name), valueAndDefault.first);
    }
    if (figure.physicsLockedRotation)
        writeFigureTrue(writer, QStringLiteral("PhysicsLockedRotation"));
    if (figure.physicsPinned)
        writeFigureTrue(writer, QStringLiteral("PhysicsPinned"));
    if (figure.physicsAllowSleep)
        writeFigureTrue(writer, QStringLiteral("PhysicsAllowSleep"));
    if (figure.physicsMotorSpeed != 0.0)
        writeFigureReal(writer, QStringLiteral("PhysicsMotorSpeed"), figure.physicsMotorSpeed);
    if (figure.physicsMotorTorque != 0.0)
        writeFigureReal(writer, QStringLiteral("PhysicsMotorTorque"), figure.physicsMotorTorque);
    const QPointF velocity = figure.physicsLinearVelocity;
    // Either component being non-zero writes both: a velocity of 0 and 3 gives an X element with 0
    // and a Y element with 3. Components of at most 1e-12 in size count as zero.
    if (std::abs(velocity.x()) > 1e-12 || std::abs(velocity.y()) > 1e-12) {
        writeFigureReal(writer, QStringLiteral("PhysicsLinearVelocityX"), velocity.x());
        writeFigureReal(writer, QStringLiteral("PhysicsLinearVelocityY"), velocity.y());
    }
    if (figure.physicsAngularVelocity != 0.0)
        writeFigureReal(writer, QStringLiteral("PhysicsAngularVelocity"),
                        figure.physicsAngularVelocity);
    // Segments go before polyfills. The reader does not rely on this, as it holds the polyfills
    // back until all children are read.
    writeFigureSegments(writer, figure);
    writeFigurePolyfills(writer, figure);
    writer.writeEndElement();
}

// Builds the figure from defaults, letting each child overwrite its field. Unknown children are
// skipped whole, so the loop ends on the figure's own end tag. A document that breaks off ends the
// loop as well, and a partly filled figure is returned; the caller has to look at the reader's
// error state.
Figure readFigureElement(QXmlStreamReader& reader, int* lastFigureId)
{
    Figure figure;
    // Whether the text fill was declared a gradient. A solid text fill is written with its colour
    // alone, and that colour must not turn it into a two-stop gradient when it is read back.
    bool textFillIsGradient = false;
    // Polyfills are collected here and placed after the loop, when all segments of the figure
    // exist, whatever order the file has them in.
    std::vector<PendingPolyfill> pendingPolyfills;
    // The old aura elements read so far, at the end of the stack: a stack element replaces the
    // effects before them and keeps them.
    std::size_t auraCount = 0;
    while (reader.readNextStartElement()) {
        // The name is copied because the brush override branch passes it on together with the
        // element's text, and reading that text moves the reader.
        const QString name = reader.name().toString();
        if (name == QLatin1String("Color")) {
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            // An unreadable colour is the figure's default, as the figure and a text fill drawn in
            // its colour both show it.
            const QColor read = colorFromText(figureElementText(reader));
            figure.setColor(read.isValid() ? read : Figure().color);
            if (link.linked)
                figure.colorLink = link;
        } else if (name == QLatin1String("Scale")) {
            figure.scale = figureReal(reader);
        } else if (name == QLatin1String("Thickness")) {
            figure.thickness = figureReal(reader);
        } else if (name == QLatin1String("XLocation")) {
            figure.location.setX(figureReal(reader));
        } else if (name == QLatin1String("YLocation")) {
            figure.location.setY(figureReal(reader));
        } else if (name == QLatin1String("Rotation")) {
            figure.rotation = figureReal(reader);
        } else if (name == QLatin1String("Id")) {
            figure.id = figureInt(reader);
            // The running maximum is only ever raised: after an id of 12, a figure with id 7
            // leaves it at 12. A null pointer means the caller does not need it.
            if (lastFigureId)
                *lastFigureId = std::max(*lastFigureId, figure.id);
        } else if (name == QLatin1String("Text")) {
            figure.setText(figureElementText(reader));
        } else if (name == QLatin1String("FillColor")) {
            figure.setFillColor(colorFromText(figureElementText(reader)));
        } else if (name == QLatin1String("FigureFillGradient")) {
            readLinkedPaint(reader, figure.fillLink, [&figure](const GradientData& paint) {
                figure.setFillGradient(paint);
            });
        } else if (name == QLatin1String("FigureFillPaintMode")) {
            figure.fillPaintMode = figureInt(reader);
        } else if (name == QLatin1String("FigureFillTexture")) {
            // Taken before the text is read, since the reader's attributes are those of the start
            // tag it stands on.
            const QXmlStreamAttributes attributes = reader.attributes();
            figure.fillTexture.index =
                resolveFileFillTextureFromXml(attributes, figureElementText(reader));
        } else if (name == QLatin1String("FigureFillTextureScale")) {
            figure.fillTexture.scale = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureScaleX")) {
            figure.fillTexture.scaleX = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureScaleY")) {
            figure.fillTexture.scaleY = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureRotation")) {
            figure.fillTexture.rotation = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureBrightness")) {
            figure.fillTexture.brightness = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureContrast")) {
            figure.fillTexture.contrast = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureSaturation")) {
            figure.fillTexture.saturation = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureStrength")) {
            figure.fillTexture.strength = figureReal(reader);
        } else if (name == QLatin1String("FigureFillTextureTintWithFillColor")) {
            figure.fillTexture.tintWithFillColor = figureFlag(reader);
        } else if (name == QLatin1String("Filled")) {
            figure.filled = figureFlag(reader);
        } else if (name == QLatin1String("StrokeText")) {
            figure.strokeText = figureFlag(reader);
        } else if (name == QLatin1String("Font")) {
            figure.font = figureElementText(reader);
        } else if (name == QLatin1String("UseGradient")) {
            textFillIsGradient = figureFlag(reader);
            // This also clears the text fill's link and may replace its stops, so a full gradient
            // only survives whole when it comes later in the file.
            applyFigureUseGradient(figure, textFillIsGradient);
        } else if (name == QLatin1String("TextGradient")) {
            readLinkedPaint(reader, figure.textGradientLink, [&](const GradientData& paint) {
                figure.setTextGradient(paint);
                // The paint itself settles the question from here on: a one-colour TextGradient
                // marks the fill as solid, and a later TextGradientColor is then treated
                // accordingly.
                textFillIsGradient = figure.textGradient.hasGradient();
            });
        } else if (name == QLatin1String("TextStrokeColor")) {
            figure.setTextStrokeColor(colorFromText(figureElementText(reader)));
        } else if (name == QLatin1String("TextStrokeGradient")) {
            readLinkedPaint(reader, figure.textStrokeLink, [&figure](const GradientData& paint) {
                figure.setTextStrokeGradient(paint);
            });
        } else if (name == QLatin1String("TextGradientColor")) {
            const QColor colour = colorFromText(figureElementText(reader));
            // An unreadable colour changes nothing, neither the stops nor the link. A readable one
            // detaches the fill from its swatch, as the fill may no longer match it.
            if (colour.isValid()) {
                figure.textGradientLink = ColorLink();
                // Three cases follow. A fill not declared a gradient, with at most one stop, takes
                // the figure's colour and ignores the one read. Otherwise a fill with stops gets
                // the colour read as its second colour. A declared gradient without stops is built
                // anew, from the figure's colour to the colour read.
                GradientData& textFill = figure.textGradient;
                // A solid fill keeps its one stop, the figure's colour: the end colour written
                // beside it is that same stop, and one that differs must not part the text's
                // colour from the figure's.
                if (!textFillIsGradient && textFill.stops.size() <= 1)
                    textFill.setPrimaryColor(figure.color);
                else if (!textFill.stops.empty())
                    textFill.setSecondaryColor(colour);
                else
                    textFill = GradientData::twoColor(figure.color, colour, 0);
            }
        } else if (name == QLatin1String("TextStrokeWidth")) {
            figure.textStrokeWidth = figureInt(reader);
        } else if (name == QLatin1String("FontStyle")) {
            figure.fontStyle = figureInt(reader);
        } else if (name == QLatin1String("AttachedFigure")) {
            figure.attachedFigure = figureInt(reader);
        } else if (name == QLatin1String("AttachedSegment")) {
            figure.attachedSegment = figureInt(reader);
        } else if (name == QLatin1String("GradientDirection")) {
            // A direction given on its own also detaches the fill from its swatch; a linked
            // TextGradient after it sets the link again.
            figure.textGradientLink = ColorLink();
            figure.textGradient.setDirection(figureInt(reader));
        } else if (name == QLatin1String("CoMoveSegments")) {
            std::vector<int> ids = coMoveIdsFromText(figureElementText(reader));
            if (ids.size() > 1)
                figure.coMoveGroups.push_back(std::move(ids));
        } else if (name == QLatin1String("DrawingStrokeSmoothing")) {
            // Values outside 0 to 100 are pulled to the nearer end, so 150 becomes 100.
            figure.drawingStrokeSmoothing = std::clamp(figureReal(reader), 0.0, 100.0);
        } else if (name == QLatin1String("BrushTexture")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            figure.figureBrush.index =
                resolveFileBrushTextureFromXml(attributes, figureElementText(reader));
        } else if (name.startsWith(QLatin1String("FigureBrush"))) {
            // The override is tried on a copy, so a rejected element leaves the figure's brush as
            // it was.
            StrokeBrushSettings brush = figure.figureBrush;
            if (applyStrokeBrushOverrideElement(brush, name, figureElementText(reader)))
                figure.figureBrush = brush;
        } else if (name == QLatin1String("FxStack")) {
            std::vector<FigureFx> stack = readFigureFxStackElement(reader);
            // The last auraCount effects come from old aura elements and are moved behind the new
            // stack; those before them are dropped. With effects P and aura Q present and
            // auraCount 1, a stack element holding R and S gives R, S, Q. The count stays valid
            // because the auras are at the end again.
            const auto auras = figure.fxStack.end() - std::ptrdiff_t(auraCount);
            stack.insert(stack.end(), std::make_move_iterator(auras),
                         std::make_move_iterator(figure.fxStack.end()));
            figure.fxStack = std::move(stack);
        } else if (name == QLatin1String("FigureAura")) {
            for (FigureFx& aura : readLegacyFigureAuraXml(reader)) {
                figure.fxStack.push_back(std::move(aura));
                // Counted one by one, as a single old element may yield several effects or none.
                // The count must equal the number of auras at the end of the stack, or a later
                // FxStack would keep the wrong ones.
                ++auraCount;
            }
        } else if (name == QLatin1String("Wobble")) {
            figure.wobble = figureFlag(reader);
        } else if (name == QLatin1String("WobbleBoil")) {
            figure.wobbleBoil = figureFlag(reader);
        } else if (name == QLatin1String("PhysicsEnabled")) {
            figure.physicsEnabled = figureFlag(reader);
        } else if (name == QLatin1String("PhysicsLockedRotation")) {
            figure.physicsLockedRotation = figureFlag(reader);
        } else if (name == QLatin1String("PhysicsPinned")) {
            figure.physicsPinned = figureFlag(reader);
        } else if (name == QLatin1String("PhysicsAllowSleep")) {
            figure.physicsAllowSleep = figureFlag(reader);
        } else if (name == QLatin1String("WobbleAmplitude")) {
            figure.wobbleAmplitude = figureReal(reader);
        } else if (name == QLatin1String("PhysicsDensity")) {
            figure.physicsDensity = figureReal(reader);
        } else if (name == QLatin1String("PhysicsColliderPadding")) {
            figure.physicsColliderPadding = figureReal(reader);
        } else if (name == QLatin1String("PhysicsFriction")) {
            figure.physicsFriction = figureReal(reader);
        } else if (name == QLatin1String("PhysicsRestitution")) {
            figure.physicsRestitution = figureReal(reader);
        } else if (name == QLatin1String("PhysicsLinearDamping")) {
            figure.physicsLinearDamping = figureReal(reader);
        } else if (name == QLatin1String("PhysicsAngularDamping")) {
            figure.physicsAngularDamping = figureReal(reader);
        } else if (name == QLatin1String("PhysicsGravityScale")) {
            figure.physicsGravityScale = figureReal(reader);
        } else if (name == QLatin1String("PhysicsMotorSpeed")) {
            figure.physicsMotorSpeed = figureReal(reader);
        } else if (name == QLatin1String("PhysicsMotorTorque")) {
            figure.physicsMotorTorque = figureReal(reader);
        } else if (name == QLatin1String("PhysicsLinearVelocityX")) {
            figure.physicsLinearVelocity.setX(figureReal(reader));
        } else if (name == QLatin1String("PhysicsLinearVelocityY")) {
            figure.physicsLinearVelocity.setY(figureReal(reader));
        } else if (name == QLatin1String("PhysicsAngularVelocity")) {
            figure.physicsAngularVelocity = figureReal(reader);
        } else if (name == QLatin1String("WobbleBoilHoldFrames")) {
            // A hold of 0 or less, which unreadable or damaged text could bring, becomes 1 frame.
            figure.wobbleBoilHoldFrames = std::max(figureInt(reader), 1);
        } else if (name == QLatin1String("PhysicsBodyType")) {
            figure.physicsBodyType = figureInt(reader);
        } else if (name == QLatin1String("PhysicsShapeMode")) {
            figure.physicsShapeMode = figureInt(reader);
        } else if (name == QLatin1String("PhysicsRagdollAmount")) {
            // The amount is a share from 0 to 1, so 1.7 is taken as 1 and a negative value as 0.
            figure.physicsRagdollAmount = std::clamp(figureReal(reader), 0.0, 1.0);
        } else if (name.contains(QLatin1String("Segment"))) {
            // The test is on any name that contains "Segment", which AttachedSegment and
            // CoMoveSegments do as well. Those exact names must stay ahead of it in the chain, and
            // so must any new element whose name contains the word.
            readSegmentElement(reader, figure);
        } else if (name.contains(QLatin1String("Polyfill"))) {
            pendingPolyfills.push_back(readPolyfillElement(reader));
        } else {
            reader.skipCurrentElement();
        }
    }
    // These steps need the complete figure. Parent links may point to segments that come later in
    // the file, so cycles can only be found now, and the collected polyfills and co-move groups
    // likewise wait until every segment is known.
    cutSegmentParentCycles(figure);
    placePendingPolyfills(figure, pendingPolyfills);
    figure.normalizeCoMoveGroups();
    return figure;
}

void writeFrameFigures(QXmlStreamWriter& writer, const Frame& frame)
{
    // The frame's morph channels come first, then its figures.
    MorphXml::writeChannels(writer, frame.morphChannels);
    // The number in the element's name is the figure's place in the frame's list, not its id,
    // which has an element of its own.
    for (size_t i = 0; i < frame.figures.size(); ++i)
        writeFigureElement(writer, frame.figures[i], static_cast<int>(i));
}

void appendFigureElement(QXmlStreamReader& reader, Frame& frame, int* lastFigureId)
{
    // The figure is read outside the frame first, so that a broken one never enters the list. Its
    // id may still have raised lastFigureId by then.
    Figure figure = readFigureElement(reader, lastFigureId);
    // A document that ends or breaks inside the element leaves a figure that only looks whole;
    // the reader's error state tells the caller why it was left out.
    if (!reader.hasError())
        frame.figures.push_back(std::move(figure));
}

// Switches the text fill between a gradient and the figure's plain colour. The link is cleared in
// either case, even when the fill already is a gradient and nothing else changes. Type and angle
// outlive the switch, because they are saved before the fill is replaced and set again afterwards.
void applyFigureUseGradient(Figure& figure, bool on)
{
    figure.textGradientLink = ColorLink();
    GradientData& fill = figure.textGradient;
    const int type = fill.type;
    const double angle = fill.angle;
    if (on) {
        if (fill.hasGradient())
            return;
        // The new gradient runs from the figure's colour to the old last stop: a blue figure with
        // a single red stop gets blue to red. Without a valid last stop both ends take the
        // figure's colour.
        const QColor last = fill.stops.empty() ? QColor() : fill.stops.back().color;
        fill = GradientData::twoColor(figure.color, last.isValid() ? last : figure.color,
                                      fill.directionPreset);
    } else {
        fill = GradientData::solid(figure.color);
    }
    // Both ways of replacing the fill build a new GradientData, so the saved type and angle are
    // put back here.
    fill.setType(type);
    fill.setAngle(angle);
}

// Changes the end colour of the text fill. An invalid colour is ignored before anything is
// touched, so the link survives it; a valid one unlinks the fill. Unlike the reader's
// TextGradientColor branch, a fill with one stop is not treated as solid here: the colour is
// handed over as the second one whenever a stop exists.
void applyFigureGradientColor(Figure& figure, const QColor& color)
{
    if (!color.isValid())
        return;
    figure.textGradientLink = ColorLink();
    GradientData& fill = figure.textGradient;
    if (fill.stops.empty())
        fill = GradientData::twoColor(figure.color, color, 0);
    else
        fill.setSecondaryColor(color);
}
