// The window tests start from the same fresh singletons as the other application tests.
#include "../app_singleton_resets.cpp"
