#pragma once

#include "app/lipsync_english.h"
#include "face/mouth_shape_analysis.h"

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
