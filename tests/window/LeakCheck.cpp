// The desktop's libraries under a window (D-Bus through SDL, the Mesa driver that is unloaded at
// exit) leave allocations LeakSanitizer reports as leaks and cannot name. Leak checking of our own
// code runs in every headless test; here, and in the game processes these tests start, it is off.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
