// The duplicate-name check run after every scene's script is initialised.
#pragma once

struct HoScene;
class HoSceneRegistry;
class HoScriptContext;

// Reports each variable of the scene's script named like an element of the scene or a
// declared function of its script, apart from the variable's prefix ("#door" and the element
// door); an element's own "$" variable is not a clash.
void checkDuplicateNames(HoScriptContext &context, HoSceneRegistry &registry, HoScene *scene);
