// HoHintSearch: the hint system's lists and queues, the scan of one scene, the candidates
// the handlers offer while a scene is scanned, and the three requests built on them (the
// hint, the glitter hint and the location check), which publish their answers in script
// variables.
#pragma once

#include <cstdint>

#include "core/ho_array.h"

struct HoCommand;
struct HoElement;
struct HoInventoryItem;
struct HoScene;
struct HoScript;
struct HoTask;
struct HoValue;
class HoScriptContext;

// A scene to scan and the element of the first scene through which it is reached (null for
// the first scene).
struct HoHintNode {
  HoElement *via = nullptr;
  HoScene *scene = nullptr;
};

// What the hint scan asks of the hidden-object game and the inventory, which keep the
// records it reads. The defaults know no hidden objects and read an item's properties
// through the script host.
class HoHintFacts {
 public:
  virtual ~HoHintFacts() = default;
  // A listed hidden object still to find: its record has a list entry, is neither found
  // nor clicked, and the record of its picked element is not clicked.
  virtual bool stillToFind(const HoElement *element) const;
  // The drop target of the element's hidden-object record, or null.
  virtual HoElement *dropTarget(const HoElement *element) const;
  // The item can be used now: its used is 0, its picked is not 0 and its rounded count
  // equals its rounded total_count.
  virtual bool itemReady(HoScriptContext *context, HoInventoryItem *item) const;
};

// Whether the scan runs for the glitter hint: drop targets stand for hidden objects, an
// item need not be ready and portals are not followed.
enum class HoHintItemMode : uint8_t { kOff, kOn };

class HoHintSearch {
 public:
  HoHintSearch() = default;
  ~HoHintSearch() { freeNodes(); }
  HoHintSearch(const HoHintSearch &) = delete;
  HoHintSearch &operator=(const HoHintSearch &) = delete;

  void setFacts(const HoHintFacts *facts) { facts_ = facts ? facts : &defaultFacts_; }
  const HoHintFacts &facts() const { return *facts_; }

  // Scans one scene: a hidden-object scene offers the objects still to find (their drop
  // targets in item mode), and runs its script only when none is left; any other scene runs
  // its script's dispatch walk in hint-scan mode.
  void scanScene(HoScriptContext *context, HoScene *scene, HoHintItemMode mode);
  // Records a candidate: 0 nothing, 1 a direct candidate, 2 a remote one.
  int32_t offer(HoElement *element, HoInventoryItem *item);
  // A handler met in the scan with its task current (the contributions of on_look, on_pick,
  // on_click, on_use, on_goto and on_hint).
  void handlerMet(HoScript *script, HoCommand *command, HoTask *task);
  void queueZoomZone(HoElement *via, HoScene *scene) { queue(zoomQueue_, via, scene); }
  void queueScene(HoElement *via, HoScene *scene) { queue(sceneQueue_, via, scene); }

  // The searches of the requests; each empties the lists first and frees its nodes at the
  // end. The answers are left in the lists (see the fields below).
  void searchHint(HoScriptContext *context, HoScene *active);
  void searchGlitter(HoScriptContext *context, HoScene *active);
  void searchLocation(HoScriptContext *context, HoScene *location);

  // The candidates of the last search.
  HoArray<HoElement> direct;          // without duplicates
  HoArray<HoInventoryItem> items;     // one per accepted direct offer, may hold null
  HoArray<HoTask> tasks;              // tasks whose on_hint asks for a hint
  HoArray<HoElement> remote;          // without duplicates
  int32_t rootRemoteCount = 0;        // remote candidates after the first scene
  HoElement *lastGlitter = nullptr;   // the previous glitter pick, for the life of the world
  // Whether a scan is running (the world forwards handlers only then).
  bool scanning() const { return scanning_ > 0; }

 private:
  // A first-in first-out queue of nodes: taken from head, appended at the end.
  struct Queue {
    HoArray<HoHintNode> nodes;
    int32_t head = 0;
    bool empty() const { return head >= nodes.count(); }
    HoHintNode *take() { return empty() ? nullptr : nodes[head++]; }
  };

  void queue(Queue &queue, HoElement *via, HoScene *scene);
  void resetLists();
  void freeNodes();
  // Takes a node into the visited list and scans its scene with it current.
  void visit(HoScriptContext *context, HoHintNode *node, HoHintItemMode mode);
  void walkScript(HoScriptContext *context, HoScene *scene, HoHintItemMode mode);
  void offerMiniGame(HoScriptContext *context, HoScene *scene, HoScene *active);
  bool visited(const HoScene *scene) const;
  // A node of the same scene and way was scanned already.
  bool visitedBy(const HoHintNode *node) const;
  HoElement *currentVia() const { return current_ ? current_->via : nullptr; }

  HoHintFacts defaultFacts_;
  const HoHintFacts *facts_ = &defaultFacts_;
  Queue zoomQueue_, sceneQueue_;
  HoArray<HoHintNode> visited_;
  HoHintNode *current_ = nullptr;
  HoScene *active_ = nullptr;
  HoHintItemMode itemMode_ = HoHintItemMode::kOff;
  int32_t scanning_ = 0;
};

// The location of an element: its scene when that is a location, else the scene's parent.
HoScene *hintLocation(const HoElement *element);
