// The GL canvas tests start from the same fresh state as the others.
#include "../viewer_singleton_resets.cpp"
