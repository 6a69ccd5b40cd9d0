#pragma once

#include "model/layer.h"
#include "motion/motion_binding.h"
#include "motion/motion_capture_settings.h"

#include <map>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "MotionBindings" element, the last child of "SceneInfo": the motion binding of every driven
// figure and, in a project, the live motion and take settings as its attributes.

// Writes nothing when no binding is to be written. Without `layers` every binding and the
// settings are written; with `layers` (a library item) only the bindings of figures that occur in
// some keyframe of those layers, and no settings.
void writeMotionBindingsElement(QXmlStreamWriter& writer,
                                const std::map<int, MotionBinding>& bindings,
                                const MotionCaptureSettings& settings,
                                const std::vector<Layer>* layers);

// Reads the "MotionBindings" element the reader stands on, ending on its end tag: `bindings` is
// replaced, and `settings` takes the attributes that are present (some keep their value when
// absent, as the format says).
void readMotionBindingsElement(QXmlStreamReader& reader, std::map<int, MotionBinding>& bindings,
                               MotionCaptureSettings& settings);
