// The hint requests over scenes placed by hand: what each request publishes for direct,
// remote (portal), zoom-zone, task and hidden-object answers, the handlers' conditions, the
// glitter's repeat rule, the location check, and searches through scenes that lead to each
// other.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/random.h"
#include "gameplay/hint_requests.h"
#include "gameplay/hint_search.h"
#include "scene/element.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/functions.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_test_support.h"

namespace {

// Forwards the handlers met in a scan to the search, as the world does.
struct HintHost : HoCommandHost {
  HoHintSearch *search = nullptr;
  void hintCandidate(HoScript *script, HoCommand *command, HoTask *task) override {
    if (search->scanning()) search->handlerMet(script, command, task);
  }
};

// Items are known by name only: their properties live in a map.
class ItemRegistry : public HoSceneRegistry {
 public:
  using HoSceneRegistry::HoSceneRegistry;
  HoInventoryItem *findItem(const char *name) override {
    auto found = items.find(name);
    return found == items.end() ? nullptr : reinterpret_cast<HoInventoryItem *>(&found->second);
  }
  HoValue *itemProperty(HoInventoryItem *item, const char *name, HoCreate) override {
    auto *properties = reinterpret_cast<std::map<std::string, HoValue> *>(item);
    auto found = properties->find(name);
    return found == properties->end() ? nullptr : &found->second;
  }
  std::map<std::string, std::map<std::string, HoValue>> items;
};

// Hidden objects listed by hand, with their drop targets.
struct ListedObjects : HoHintFacts {
  std::set<const HoElement *> toFind;
  std::map<const HoElement *, HoElement *> targets;
  bool stillToFind(const HoElement *element) const override { return toFind.count(element) != 0; }
  HoElement *dropTarget(const HoElement *element) const override {
    auto found = targets.find(element);
    return found == targets.end() ? nullptr : found->second;
  }
};

class Hints : public testing::Test {
 protected:
  Hints() : registry(&context) {
    reports.installOn(context);
    host.search = &search;
    context.runtime.setHost(&host);
    registry.registerAllScenesFromText(
        "data/scenes/office/office\ndata/scenes/office/zz_safe/zz_safe\ndata/scenes/office/ho_desk/ho_desk\n"
        "data/scenes/office/mg_lock/mg_lock\ndata/scenes/attic/attic\ndata/scenes/cellar/cellar\n"
        "data/system/hud/hud\ndata/system/journal/journal");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    office = registry.findScene("office");
    safe = registry.findScene("office_zz_safe");
    desk = registry.findScene("office_ho_desk");
    lock = registry.findScene("office_mg_lock");
    attic = registry.findScene("attic");
    cellar = registry.findScene("cellar");
    hud = registry.hud->script;
    search.setFacts(&objects);
  }
  ~Hints() override { context.runtime.setHost(nullptr); }

  HoElement *place(HoScene *scene, const char *name) { return registry.createElement(scene, name); }
  HoElement *portal(HoScene *from, const char *name, HoScene *to) {
    HoElement *element = place(from, name);
    element->portalScene = to;
    script(from, task("action", name, "on_goto {\n}"));
    return element;
  }
  static std::string task(const char *kind, const std::string &element, const std::string &handlers) {
    std::string completed = std::string(kind) == "task" ? " on_completed {\n }\n" : "";
    return std::string(kind) + " t_" + element + " $" + element + " {\n init {\n  enable\n }\n " + handlers + "\n" +
           completed + "}\n";
  }
  void script(HoScene *scene, const std::string &text) {
    parseText(scene->script, text.c_str(), scene->script->root.commands, scene->name, HoInsert::kAppend);
  }
  void compile() {
    bindRuntimeGlobals(&context);
    for (HoScene *scene : registry.scenes()) compileScript(scene->script);
    for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
    ASSERT_EQ(reports.joined(), "");
  }

  const HoValue &hudValue(const char *name) { return *findVariable(hud, name)->value; }
  float shown() { return hudValue("#hint_shown").asNumber(); }
  HoElement *hinted() {
    const HoValue &value = hudValue("#hint_element");
    return value.kind == kValueElement ? value.element : nullptr;
  }
  void hint(HoScene *active) { requestHint(search, &context, hud, active); }

  HoScriptContext context;
  script_test::Reports reports;
  HintHost host;
  ItemRegistry registry;
  ListedObjects objects;
  HoHintSearch search;
  HoScene *office, *safe, *desk, *lock, *attic, *cellar;
  HoScript *hud;
};

TEST_F(Hints, DirectRemoteZoomZoneTaskAndNothing) {
  HoElement *lever = place(office, "lever");
  HoElement *atticDoor = portal(office, "portal_attic", attic);
  HoElement *cellarDoor = portal(attic, "portal_cellar", cellar);
  portal(cellar, "portal_attic", attic);  // leads back: already visited
  HoElement *opener = place(office, "zz_safe");
  opener->zoomZoneScene = safe;
  HoElement *dial = place(safe, "dial");
  HoElement *rope = place(cellar, "rope");
  HoElement *bell = place(attic, "bell");
  place(attic, "notes");
  script(office, task("task", "lever", "on_click {\n}") + task("task", "zz_safe", "on_goto {\n}"));
  script(safe, task("task", "dial", "on_click {\n}"));
  script(attic, task("task", "bell", "on_click {\n}") + "task t_notes {\n init {\n  enable\n }\n on_hint {\n }\n on_completed {\n }\n}\n");
  script(cellar, task("task", "rope", "on_pick {\n}"));
  compile();

  // The lever in the office itself.
  hint(office);
  EXPECT_EQ(shown(), 1.0f);
  EXPECT_EQ(hinted(), lever);
  // Without it the zoom zone's dial is shown by the element that opens it.
  lever->visible = 0;
  hint(office);
  EXPECT_EQ(shown(), 1.0f);
  EXPECT_EQ(hinted(), opener);
  // Without that, the attic's bell is shown by the office's door, and it is far.
  dial->visible = 0;
  hint(office);
  EXPECT_EQ(shown(), 2.0f);
  EXPECT_EQ(hinted(), atticDoor);
  // In the attic, the bell is direct; without it, its on_hint task is chosen only when no
  // scene beyond has anything (rope in the cellar is taken first through the cellar door).
  hint(attic);
  EXPECT_EQ(hinted(), bell);
  bell->visible = 0;
  hint(attic);
  EXPECT_EQ(shown(), 2.0f);
  EXPECT_EQ(hinted(), cellarDoor);
  rope->visible = 0;
  hint(attic);
  EXPECT_EQ(shown(), 3.0f);
  const HoValue &task = hudValue("#hint_element");
  ASSERT_EQ(task.kind, kValueTask);
  EXPECT_STREQ(task.task->name, "t_notes");
  // Nothing anywhere from the cellar: the door back leads to the attic, whose on_hint task
  // is reached through a way and so does not count.
  hint(cellar);
  EXPECT_EQ(shown(), 2.0f);  // the attic door itself is the remote candidate of its own walk
  // No active scene at all: the reset values stand.
  hint(nullptr);
  EXPECT_EQ(shown(), 0.0f);
  EXPECT_EQ(hudValue("#hint_element").kind, kValueEmpty);
  EXPECT_EQ(hudValue("#hint_for_glitter").asNumber(), 0.0f);
}

TEST_F(Hints, NothingToDoPublishesNothing) {
  place(office, "vase")->noHint.setNumber(1);
  script(office, task("task", "vase", "on_click {\n}"));
  compile();
  hint(office);
  EXPECT_EQ(shown(), 0.0f);
  EXPECT_EQ(hudValue("#hint_element").kind, kValueEmpty);
}

// no_hint keeps on_click, on_look, on_use and on_goto quiet but not on_pick; actions and
// hidden elements are never offered; pro_active makes a hidden element count.
TEST_F(Hints, HandlerConditions) {
  struct Case {
    const char *kind;
    const char *handler;
    bool noHint, visible, proActive;
    bool offered;
  };
  const Case cases[] = {
      {"task", "on_click {\n}", false, true, false, true},
      {"task", "on_click {\n}", true, true, false, false},
      {"task", "on_pick {\n}", true, true, false, true},
      {"task", "on_look {\n}", false, true, false, true},
      {"task", "on_look {\n}", true, true, false, false},
      {"action", "on_click {\n}", false, true, false, false},
      {"task", "on_click {\n}", false, false, false, false},
      {"task", "on_click {\n}", false, false, true, true},
      {"task", "on_goto {\n}", false, true, false, false},  // a go-to offers itself only at show_hint 2
      {"task", "on_goto {\n set ##show_hint 2\n}", false, true, false, false},  // the block does not run
  };
  int index = 0;
  std::vector<HoElement *> elements;
  for (const Case &c : cases) {
    std::string name = "thing_" + std::to_string(index++);
    HoElement *element = place(office, name.c_str());
    element->noHint.setNumber(c.noHint ? 1 : 0);
    element->visible = c.visible ? 1 : 0;
    element->proActive.setNumber(c.proActive ? 1 : 0);
    elements.push_back(element);
    script(office, task(c.kind, name, c.handler));
  }
  compile();
  search.searchHint(&context, office);
  for (size_t i = 0; i < elements.size(); i++) {
    EXPECT_EQ(search.direct.indexOf(elements[i]) >= 0, cases[i].offered) << "case " << i;
  }
}

TEST_F(Hints, UseOffersAReadyItem) {
  registry.items["key"]["used"].setNumber(0);
  registry.items["key"]["picked"].setNumber(1);
  registry.items["key"]["count"].setNumber(2);
  registry.items["key"]["total_count"].setNumber(2);
  registry.items["oil"]["used"].setNumber(0);
  registry.items["oil"]["picked"].setNumber(0);  // not picked yet
  registry.items["oil"]["count"].setNumber(1);
  registry.items["oil"]["total_count"].setNumber(1);
  HoElement *hinge = place(office, "hinge");
  HoElement *lockElement = place(office, "padlock");
  script(office, task("task", "hinge", "on_use oil {\n}") + task("task", "padlock", "on_use key {\n}"));
  compile();
  hint(office);
  EXPECT_EQ(hinted(), lockElement);
  const HoValue &item = hudValue("#hint_element_item");
  ASSERT_EQ(item.kind, kValueItem);
  EXPECT_EQ(item.item, registry.findItem(context.intern("key")));
  // The glitter hint needs no ready item: both are candidates.
  std::set<HoElement *> seen;
  for (int i = 0; i < 40; i++) {
    requestGlitterHint(search, &context, hud, office);
    seen.insert(hudValue("#hint_glitter_element").element);
  }
  EXPECT_EQ(seen, (std::set<HoElement *>{hinge, lockElement}));
}

TEST_F(Hints, HiddenObjectsInElementOrder) {
  HoElement *cup = place(desk, "ho_cup");
  HoElement *pen = place(desk, "ho_pen");
  HoElement *gear = place(desk, "ho_gear");
  HoElement *slot = place(desk, "target_gear");
  objects.toFind = {pen, gear};
  objects.targets[gear] = slot;
  (void)cup;
  compile();
  hint(desk);
  EXPECT_EQ(shown(), 1.0f);
  EXPECT_EQ(hinted(), pen);
  const HoValue &second = hudValue("#hint_element_2");
  EXPECT_EQ(second.kind, kValueElement);
  EXPECT_EQ(second.element, nullptr);
  objects.toFind = {gear};
  hint(desk);
  EXPECT_EQ(hinted(), gear);
  EXPECT_EQ(hudValue("#hint_element_2").element, slot);
  // The glitter of a hidden-object scene is the drop target.
  requestGlitterHint(search, &context, hud, desk);
  EXPECT_EQ(hudValue("#hint_glitter_element").element, slot);
  EXPECT_EQ(hudValue("#hint_for_glitter").asNumber(), 1.0f);
}

TEST_F(Hints, GlitterNeverRepeatsWithTwoCandidates) {
  HoElement *a = place(office, "a");
  HoElement *b = place(office, "b");
  script(office, task("task", "a", "on_click {\n}") + task("task", "b", "on_click {\n}"));
  compile();
  seedRandom(3);
  HoElement *previous = nullptr;
  std::set<HoElement *> seen;
  for (int i = 0; i < 30; i++) {
    requestGlitterHint(search, &context, hud, office);
    HoElement *pick = hudValue("#hint_glitter_element").element;
    EXPECT_NE(pick, previous) << "request " << i;
    seen.insert(pick);
    previous = pick;
  }
  EXPECT_EQ(seen, (std::set<HoElement *>{a, b}));
  b->visible = 0;
  for (int i = 0; i < 3; i++) {
    requestGlitterHint(search, &context, hud, office);
    EXPECT_EQ(hudValue("#hint_glitter_element").element, a);
  }
  requestGlitterHint(search, &context, hud, nullptr);
  EXPECT_EQ(hudValue("#hint_glitter_element").kind, kValueEmpty);
}

TEST_F(Hints, LocationCheck) {
  HoElement *dial = place(safe, "dial");
  HoElement *opener = place(office, "zz_safe");
  opener->zoomZoneScene = safe;
  HoElement *bell = place(attic, "bell");
  script(office, task("task", "zz_safe", "on_goto {\n}"));
  script(safe, task("task", "dial", "on_click {\n}"));
  script(attic, task("task", "bell", "on_click {\n}"));
  compile();
  HoScript *global = context.globalScript;
  auto state = [&](const char *name) {
    if (name) {
      findVariable(global, "##check_location_name")->value->setText(context.intern(name));
    } else {
      findVariable(global, "##check_location_name")->value->setNumber(4);
    }
    checkLocationTasks(search, &context);
    return findVariable(global, "##location_tasks_state")->value->asNumber();
  };
  EXPECT_EQ(state("office"), 0.0f);  // the dial in its zoom zone
  dial->visible = 0;
  EXPECT_EQ(state("office"), -1.0f);
  EXPECT_EQ(state("attic"), 0.0f);
  bell->visible = 0;
  EXPECT_EQ(state("attic"), -1.0f);
  EXPECT_EQ(state("nowhere"), -1.0f);
  EXPECT_EQ(state(nullptr), -1.0f);
}

// Mini games queue the scene their mg_ element goes to without asking whether it was
// scanned; two that lead to each other must not keep the search going for ever. A mini game
// that may be skipped is worth a hint through the element that leads there.
TEST_F(Hints, MiniGamesLeadingToEachOther) {
  HoElement *toLock = place(office, "mg_lock");
  findListVariable(&context, toLock->variables, "goto_scene")->value->set(kValueScene, lock);
  HoElement *back = place(lock, "mg_back");
  findListVariable(&context, back->variables, "goto_scene")->value->set(kValueScene, office);
  script(office, task("task", "mg_lock", "on_look {\n}"));
  script(lock, task("task", "mg_back", "on_look {\n}"));
  compile();
  hint(office);
  EXPECT_EQ(shown(), 0.0f);
  findVariable(lock->script, "#skip_enabled")->value->setNumber(1);
  hint(office);
  EXPECT_EQ(shown(), 1.0f);
  EXPECT_EQ(hinted(), toLock);
}

}  // namespace

namespace {

// The fixture of the running test, for the native below.
struct Nested {
  static inline HoHintSearch *search = nullptr;
  static inline HoScriptContext *context = nullptr;
  static inline HoScript *hud = nullptr;
  static inline HoScene *active = nullptr;
  static inline int calls = 0;
  static void ask(HoScript *, HoCommand *) {
    if (++calls > 5) return;  // without the guard the walk would come back here for ever
    requestHint(*search, context, hud, active);
    requestGlitterHint(*search, context, hud, active);
    checkLocationTasks(*search, context);
  }
};

}  // namespace

// An "on" block whose event has fired runs again in the scan; a hint it asks for then is
// answered by the request already running, which is neither emptied nor entered again.
TEST_F(Hints, ARequestFromAScannedBlockDoesNotNest) {
  place(office, "lever");
  script(office, task("task", "lever", "on_click {\n }") + "on bell {\n  call &nested\n}\n");
  compile();
  bindNative(office->script, "nested", &Nested::ask);
  Nested::search = &search;
  Nested::context = &context;
  Nested::hud = hud;
  Nested::active = office;
  Nested::calls = 0;
  findEvent(office->script, "bell")->fired = 1;
  hint(office);
  EXPECT_EQ(Nested::calls, 1);
  EXPECT_EQ(shown(), 1.0f);
  EXPECT_STREQ(hinted() ? hinted()->name : "", "lever");
  ASSERT_EQ(reports.joined(), "");
}
