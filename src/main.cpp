// The entry point of the engine.
#include "shell/entry.h"

int main(int argc, char **argv) { return lumenfallMain(argc, argv); }
