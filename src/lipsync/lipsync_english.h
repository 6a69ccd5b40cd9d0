#pragma once

#include "face/mouth_shape_analysis.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The English recognizer of vellumkin-lipsync: PocketSphinx on its US English model reads the
// phones of the speech and where each one lies. Only the analyzer links it; nothing else in the
// program sees its headers.

// One phone of the speech: its ARPAbet name without stress ("AA", "M", "SIL" for a pause) and its
// 10 ms frames [first, end) of the sound.
struct EnglishPhone
{
    QString name;
    int first = 0;
    int end = 0;
};

// Where the model's files lie (Debian's folder, or the one VELLUMKIN_LIPSYNC_MODEL_DIR names) and
// the Debian package that holds them.
QString englishModelFolder();
inline constexpr const char* kEnglishModelPackage = "pocketsphinx-en-us";

// Whether the model is installed; empty, or the reason with the package to install.
QString englishModelMissing();

// Reads the phones of 16 kHz mono samples in [-1, 1]. With dialog words, those words are aligned
// to the sound (a word the dictionary lacks is spelled out by rule); without, or when they do not
// fit the sound, the phones are recognised with the phonetic language model. `aligned`, when
// given, tells whether the dialog words were aligned. False with a reason when the model cannot
// start.
bool recognizeEnglishPhones(const std::vector<float>& samples16k, const QStringList& dialogWords,
                            std::vector<EnglishPhone>* phones, QString* reason,
                            const std::function<void(double)>& progress = {},
                            bool* aligned = nullptr);

// Moves each boundary between two aligned phones of different shapes by up to two 10 ms frames
// to where the sound's level, balance and voicing change most: the alignment's boundaries fall
// a frame or two off the sound's. The level and balance are measured over each 10 ms frame of
// the 16 kHz samples the phones were aligned on, the voicing is taken from `frames` (the sound
// analysis's, one per 10 ms frame). A boundary between two voiced sonorants (vowels, w, y, r, l),
// or between a nasal and one of them, stays where the alignment put it: nothing of what is
// measured changes there, or only gradually, so the largest change nearby says nothing of the
// edge. So does the end of a b or p: the largest change there is the burst where the lips part,
// but the burst and the breath after it belong to the stop, and the next sound, with its own
// mouth, starts only when its voice or friction does.
void fitEnglishPhonesToTheSound(std::vector<EnglishPhone>* phones,
                                const std::vector<float>& samples16k,
                                const std::vector<MouthShapeFrame>& frames);

// The words of a dialog script as the dictionary spells them: lower case, apostrophes kept,
// everything else a separator.
QStringList englishDialogWords(const QString& script);

// Phones for a word the dictionary lacks, by spelling rules.
QStringList englishPhonesBySpelling(const QString& word);

// The mouth shape of an ARPAbet phone, as the phoneme-to-mouth charts draw it.
MouthShape englishPhoneShape(const QString& phone);

// The shape of each of frameCount 10 ms frames: each phone's shape over its frames (an r or l
// that ends a vowel keeps the vowel's), rest in the pauses, the lips already shut in a short
// pause that ends on m, b or p and in the last 60 ms of a longer one that ends on p. `speech`,
// when not empty, tells for each frame whether the sound holds speech there, which wins over the
// recognizer's own pauses; a short quiet gap inside the speech keeps the recognizer's shape.
std::vector<MouthShape> englishPhoneShapes(const std::vector<EnglishPhone>& phones, int frameCount,
                                           const std::vector<bool>& speech = {});
