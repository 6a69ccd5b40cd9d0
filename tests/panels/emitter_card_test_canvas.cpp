// Gives the canvas stand-in's header a source of its own, so its signals get their meta-object.
#include "emitter_card_test_canvas.h"
