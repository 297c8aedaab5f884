// Helpers for run-time tests: a global script and a scene script compiled and initialised
// from text, stand-in elements, a host that records what the commands hand over, and steps
// run as the world runs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/command_host.h"
#include "script/initialise.h"
#include "script/step_phases.h"
#include "script_test_support.h"

namespace runtime_test {

// Opaque element addresses: the run-time compares elements, it never looks inside them.
inline HoElement *fakeElement(int number) {
  static char storage[16];
  return reinterpret_cast<HoElement *>(storage + number);
}

// Records element effects as text lines and answers group membership.
struct RecordingHost : HoCommandHost {
  std::vector<std::string> calls;
  HoArray<HoElement> group;
  bool takeActions = false;
  std::vector<HoDeferred *> actions;

  void hideElement(HoElement *) override { calls.push_back("hide"); }
  void moveElement(HoElement *, float x, float y) override {
    calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
  }
  void blendElement(HoElement *, float factor) override { calls.push_back("blend " + std::to_string(factor)); }
  bool animateElement(HoElement *, int32_t start, int32_t end, float speed, HoDeferred *action, bool nonBlocking) override {
    calls.push_back("animate " + std::to_string(start) + " " + std::to_string(end) + " " + std::to_string(speed) +
                    (nonBlocking ? " fx" : ""));
    if (takeActions && action) actions.push_back(action);
    return takeActions;
  }
  bool fadeElement(HoElement *, bool fadeIn, int32_t steps, HoDeferred *action, bool nonBlocking) override {
    calls.push_back(std::string(fadeIn ? "fadein " : "fadeout ") + std::to_string(steps) + (nonBlocking ? " fx" : ""));
    if (takeActions && action) actions.push_back(action);
    return takeActions;
  }
  void attachFrameEvent(HoElement *, HoEvent *event, int32_t frame) override {
    calls.push_back(std::string("event ") + event->name + " " + std::to_string(frame));
  }
  void requestQuit() override { calls.push_back("quit"); }
  void requestRestart(const char *scene) override { calls.push_back(std::string("restart '") + scene + "'"); }
  void playMusic(HoSound *, float volume, bool seek) override {
    calls.push_back("music " + std::to_string(volume) + (seek ? " seek" : ""));
  }
  void showMessage(const char *key, int32_t steps, HoMessagePlace place) override {
    calls.push_back(std::string(place == HoMessagePlace::kTop ? "msg_top " : "msg ") + key + " " + std::to_string(steps));
  }
  void useItem(HoInventoryItem *, int32_t pieces, bool given) override {
    calls.push_back("use " + std::to_string(pieces) + (given ? "" : " default"));
  }
  HoArray<HoElement> *groupMembers(HoElementGroup *) override { return &group; }
  std::string joined() const {
    std::string out;
    for (const std::string &call : calls) out += (out.empty() ? "" : "\n") + call;
    return out;
  }
};

// Every group name names one stand-in group.
struct GroupHost : HoScriptHost {
  HoElementGroup *findGroup(HoScene *, const char *) override {
    static char group;
    return reinterpret_cast<HoElementGroup *>(&group);
  }
};

// The fixture's global and scene scripts, compiled and initialised from texts; steps run
// the phases over both, global first.
struct World : script_test::Fixture {
  RecordingHost host;
  GroupHost groups;

  // The scene script belongs to a stand-in scene (for_each runs only in a scene's script).
  World() {
    context.runtime.setHost(&host);
    context.setHost(&groups);
    static char scene;
    script->scene = reinterpret_cast<HoScene *>(&scene);
  }
  ~World() { context.setHost(nullptr); }

  // Elements the scene script can name as $name (bound before compiling).
  void element(const char *name, int number) {
    findVariable(script, (std::string("$") + name).c_str())->value->set(kValueElement, fakeElement(number));
  }

  void load(const std::string &sceneText, const std::string &globalText = "") {
    bindRuntimeGlobals(&context);
    parseText(global, globalText.c_str(), global->root.commands, "game", HoInsert::kAppend);
    parseText(script, sceneText.c_str(), script->root.commands, "test", HoInsert::kAppend);
    compileScript(global);
    compileScript(script);
    initialiseScript(global);
    initialiseScript(script);
  }

  void step() {
    beginStep(&context);
    HoScript *live[] = {global, script};
    runStepPhases(live, 2);
  }
  void steps(int count) {
    for (int i = 0; i < count; i++) step();
  }

  // Lines reported since the last call.
  std::string take() {
    std::string out = reports.joined();
    reports.lines.clear();
    return out;
  }

  HoTask *task(const char *name) { return findTask(script, name); }
  HoValue *variable(const char *name) { return findVariable(script, name)->value; }
};

}  // namespace runtime_test
