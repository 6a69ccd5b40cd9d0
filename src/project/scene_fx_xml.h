#pragma once

#include "model/scene_fx.h"
#include "model/particle_curve.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The scene-effect stack of a property key ("SceneFxStack", one "SceneFx_<i>" per effect): the
// filters with their parameters, and the particle and light emitters with theirs, their curves,
// key lists and embedded sprite sets.

QString sceneFxTypeName(int type);
// "CRT" and "CrtScanlines" are older names of the old TV filter, "VHS" and "Color" of VHS and
// colour adjust; any other unknown name is Invert.
int sceneFxTypeFromName(QStringView name);

// Points as "x,y" joined by ";", four significant digits.
QString particleCurveToText(const ParticleCurve& curve);
// Valid pairs only, clamped to 0..1, sorted by x, at most eight; a single point is no curve.
ParticleCurve particleCurveFromText(QStringView text);

// Keys as "frame,a,b[,c,d]" joined by ";", eight significant digits. Reading takes entries of the
// right field count whose fields all parse; a negative frame is frame 0, a frame beyond the frames
// a document may use is dropped, a frame given twice keeps the later values; sorted by frame.
QString emitterLocationKeysToText(const std::vector<EmitterMotionKey>& keys);
std::vector<EmitterMotionKey> emitterLocationKeysFromText(QStringView text);
QString emitterSizeKeysToText(const std::vector<EmitterSizeKey>& keys);
QString emitterSizeKeysToText(const std::vector<EmitterAreaKey>& keys);
void emitterSizeKeysFromText(QStringView text, std::vector<EmitterSizeKey>& keys);
void emitterSizeKeysFromText(QStringView text, std::vector<EmitterAreaKey>& keys);

// The most particles alive, the largest burst and the most frames run ahead that a document may
// ask of an emitter: the limits of the emitter's own controls.
inline constexpr int kMaxDocumentParticleCount = 20000;
inline constexpr int kMaxDocumentParticleBurst = 10000;
inline constexpr int kMaxDocumentPreWarmFrames = 10000;
inline constexpr int kMaxDocumentEmitterId = 1 << 30;
// The most particles the emitters of one stack may keep alive together: every painted frame
// runs them all, so a stack of thousands of short emitter elements would cost gigabytes. Fifty
// emitters at their largest count, far past any real stack.
inline constexpr int kMaxDocumentStackParticles = 50 * kMaxDocumentParticleCount;

// Packed sprite sets by sprite reference, taken on the GUI thread for the save.
using SpriteSetBytes = std::map<QString, QByteArray>;
using ProjectAssets = std::map<QString, QByteArray>;

// Nothing for an empty stack. With an asset map, embedded sprite sets become assets; without one
// they are written inline in Base64.
void writeSceneFxStackElement(QXmlStreamWriter& writer, const std::vector<SceneFx>& stack,
                              ProjectAssets* assets, const SpriteSetBytes* spriteSets);
void writeSceneFxElement(QXmlStreamWriter& writer, const SceneFx& fx, int position,
                         ProjectAssets* assets, const SpriteSetBytes* spriteSets);
// The emitter parameters written only when they differ from a default effect.
void writeParticleEmitterElements(QXmlStreamWriter& writer, const SceneFx& fx,
                                  ProjectAssets* assets, const SpriteSetBytes* spriteSets);

// Reads the effect element the reader stands on, to its end tag. Sprite set bytes found in it are
// returned for the caller to adopt.
void readSceneFxElement(QXmlStreamReader& reader, SceneFx& fx, const ProjectAssets* assets,
                        QByteArray* spriteBytes);
// Reads the element the reader stands on when it is an extended emitter element and returns true;
// false, reading nothing, for any other name.
bool readParticleEmitterElements(QXmlStreamReader& reader, SceneFx& fx, const ProjectAssets* assets,
                                 QByteArray* spriteBytes);

// Registers embedded sprite bytes as a project sprite set and returns the reference to use.
using SpriteAdopter = std::function<QString(const QString& ref, const QByteArray& bytes)>;
// The effects of the stack element the reader stands on, in document order. A stack whose
// emitters ask for more than kMaxDocumentStackParticles stops the reader with an error that
// says so.
std::vector<SceneFx> readSceneFxStackElement(QXmlStreamReader& reader, const ProjectAssets* assets,
                                             const SpriteAdopter& adoptSprites);
