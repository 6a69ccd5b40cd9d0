#pragma once

#include <QStringList>

class Group;

// The distinct, non-empty morph channel names of a clip, in the order first met: layers in order,
// keys in order, channels in order; names compare case-sensitively.
QStringList morphChannelNames(const Group& clip);
