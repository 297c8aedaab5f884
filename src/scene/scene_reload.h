// Reading a scene again from its files while the game runs (goto_clean): a fresh start of a
// mini game or a scene played once more.
#pragma once

class HoSceneRegistry;
struct HoScene;

// Every element's emitters go back to the pool; the scene is emptied, its script files parsed
// again, its scene file loaded and finished, the script compiled, "#singleplay" set to 1 and
// the init blocks run.
void reloadScene(HoSceneRegistry &registry, HoScene *scene);
