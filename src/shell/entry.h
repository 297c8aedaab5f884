// The engine's main routine behind the entry point.
#pragma once

int lumenfallMain(int argc, char **argv);
