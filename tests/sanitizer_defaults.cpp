// Built into every test program: undefined-behaviour reports carry the call stack.
// (The leak checker's options travel in the environment instead, so that the engine runs
// the tests start get them too.)
extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1"; }
