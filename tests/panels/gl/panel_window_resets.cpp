// The panels' window tests build a whole main window too, so they start from the same fresh
// singletons as the application tests.
#include "../../app/app_singleton_resets.cpp"
