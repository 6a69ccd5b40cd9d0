#pragma once

#include "face/mouth_shape_analysis.h"
#include "lipsync/lipsync_english.h"

#include <vector>

// Phones recognised without a script are often of the wrong kind while their edges lie roughly
// right. Where the sound's own measures (`frames`, 10 ms apart, of the same recording) say
// plainly what the mouth does, this renames the phone, or the stretch of it, to one of that kind;
// where they do not, the recognizer's phone stays. Vowels are told spread or rounded by their
// place within the speaker's own range of first and second formants, so that a woman's voice
// reads like a man's; a stop heard as k, g, t or d whose release is weak and low in the band is
// the lips' (p, b); a voiced murmur inside a heard vowel is the nasal beside it, and one heard as
// silence where the lips do not shut is a nasal too; a frame heard as l but as loud as the vowels
// is a vowel; weak flat noise heard as th or as a nasal, or far under the vowels heard as k or
// g, is the lip against the teeth.
void reclassifyEnglishPhonesBySound(std::vector<EnglishPhone>* phones,
                                    const std::vector<MouthShapeFrame>& frames);

// Joins the mouth shapes of the phones recognised without a script (`english`, one per 10 ms frame)
// with the shapes the sound's own analysis read for the same frames (`frames`), each reading kept
// where its evidence is the better for that kind of sound: the recognizer's kinds of consonant and
// its vowels, save where the sound shows the lips are not rounded; the sound's closures of the
// lips, where a recognizer without a script misses many an m, b or p, save a murmur as loud as the
// vowels that the recognizer heard as u, while a closure the recognizer heard where the sound shows
// neither shut lips nor quiet within 60 ms takes the sound's shape; the sound's rounding of a glide
// the recognizer heard as another consonant, and of a half-open vowel it heard as l; the sound's
// spread or open vowel where the recognizer heard a consonant but the voice is as loud as the
// vowels, and its open vowel there where the recognizer heard w; the sound's consonant where the
// recognizer heard a vowel but the voice lies far under the vowels. Frames past either list keep
// the recognizer's shape.
std::vector<MouthShape>
combineEnglishShapesWithTheSound(std::vector<MouthShape> english,
                                 const std::vector<MouthShapeFrame>& frames);
