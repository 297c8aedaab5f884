// compileScript: the resolve and declare passes over a parsed script.
#pragma once

struct HoScript;

// Resolves every written parameter of the tree, then binds the declarations (functions,
// tasks and actions with their elements, handlers) and reports misplaced commands.
void compileScript(HoScript *script);
