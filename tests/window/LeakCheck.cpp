// The desktop's libraries under a window (D-Bus through SDL, the Mesa driver that is unloaded at
// exit) leave allocations LeakSanitizer reports as leaks and cannot name. Leak checking of our own
// code runs in every headless test; in this test program, and in the game processes it starts
// (WindowTest sets their ASAN_OPTIONS), it is off. LeakSanitizer asks this hook at exit, whatever
// ASAN_OPTIONS says.
extern "C" int __lsan_is_turned_off() { return 1; }
