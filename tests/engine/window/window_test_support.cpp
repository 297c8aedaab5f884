// Leak-check settings for the window tests.

// Mesa's software driver and its EGL loader keep a few allocations for the life of the process.
extern "C" const char *__lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL_mesa.so\n"; }
