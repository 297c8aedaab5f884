// The script side of a finished scene: the task declarations generated for elements with
// special names, and the event blocks of a hidden-object scene.
#pragma once

struct HoScene;
class HoSceneRegistry;

// For every element in the scene's (sorted) element order, each independent rule in turn:
// "iz_", "inventory" files, "portal_", "ho" files, "zz_", "dialog_", "mg_" and the
// hidden-object names. Generated texts go in front of the scene's script.
void generateTasks(HoSceneRegistry &registry, HoScene *scene);

// The events ho_finished, ho_take, ho_untake, ho_found, ho_placed, ho_punishment and
// ho_do_init, and the value #ho_found_object, of a hidden-object scene's script; then the
// registry binds the list builder.
void prepareHiddenObjectScene(HoSceneRegistry &registry, HoScene *scene);
