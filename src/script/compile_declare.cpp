// The declare pass and compileScript: functions, tasks and actions are bound to their
// declarations, elements and owners; misplaced commands are reported.
#include <string>

#include "script/compile.h"
#include "script/deref.h"
#include "script/format.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

// Runs the resolve pass; compileScript needs it before the declare pass.
void resolveList(HoScript *script, HoArray<HoCommand> &list);

namespace {

// Parameter positions in a task or action command: name, element binding and block.
constexpr int32_t kTaskName = 0, kTaskBinding = 1, kTaskBlock = 2;

// Walks the resolved tree and keeps track of which task block it is inside. This lets functions,
// handlers and on_completed attach to the right task.
class Declarer {
 public:
  explicit Declarer(HoScript *script) : script_(script), context_(script->context) {}

  void walk(HoArray<HoCommand> &list);

 private:
  void declareFunction(HoCommand *command);
  void declareMember(HoCommand *command, const HoPropertyRef *ref);
  void declareTask(HoCommand *command);
  void bindTask(HoTask *task, HoCommand *declaration);
  void walkTask(HoTask *task, HoCommand *declaration);
  void bind(HoFunction *function, HoCommand *command, HoTask *owner);
  void error(const std::string &message) {
    reportScriptError(0, message.c_str(), script_, nullptr);
  }

  HoScript *script_;
  HoScriptContext *context_;
  HoTask *current_ = nullptr;   // the task (or sub-task) whose block is walked
  HoTask *declared_ = nullptr;  // the named task of that block
};

void Declarer::walk(HoArray<HoCommand> &list) {
  for (HoCommand *command : list) {
    const HoCommandSpec *spec = command->spec;
    switch (spec->kind) {
      case kCommandStatement:
        // walkTask reuses walk, so a plain statement inside a task block reaches this branch too.
        error(formatText("%s cannot be used as root command", {spec->name}));
        break;
      case kCommandFunction:
        declareFunction(command);
        break;
      case kCommandTask:
        // Tasks are declared at script level only; one inside a task block is passed over.
        if (!current_) declareTask(command);
        break;
      case kCommandHandler:
        if (!current_) error(formatText("%s outside of task/action block", {spec->name}));
        break;
      case kCommandOnCompleted:
        if (!current_) {
          error("on_completed outside of task/action block");
        } else {
          // Both the sub-task being walked and its named task are marked. The check in declareTask
          // then sees the flag whether or not sub-tasks exist.
          current_->hasOnCompleted = 1;
          declared_->hasOnCompleted = 1;
        }
        break;
      default:
        break;  // init and on are fine anywhere
    }
  }
}

// After binding, is_defined reads 1, and calls run this command's body with the owner task
// current.
void Declarer::bind(HoFunction *function, HoCommand *command, HoTask *owner) {
  function->declaration = command;
  function->ownerTask = owner;
  function->isDefinedValue.setNumber(1.0f);
}

void Declarer::declareFunction(HoCommand *command) {
  const HoValue &name = command->parameters[0];
  switch (name.kind) {
    // A fun with no name is skipped without an error.
    case kValueEmpty:
      return;
    case kValueFunction:
      // A plain function is owned by the task block being walked, or by no task at script level.
      return bind(name.function, command, current_);
    case kValueProperty:
      return declareMember(command, name.property);
    default:
      error("Invalid function declaration");
  }
}

// ".name" inside a task, "@task.name" outside: the function "@task.name" owned by the task,
// which also becomes the task's own variable of that name.
void Declarer::declareMember(HoCommand *command, const HoPropertyRef *ref) {
  HoTask *task = nullptr;
  if (current_) {
    if (ref->base.kind != kValueEmpty)
      return error("Task-function inside task should be named .function-name");
    task = declared_;
  } else {
    if (ref->base.kind != kValueTask || !ref->base.task)
      return error("Invalid task of task-function");
    task = ref->base.task;
  }
  // An empty property name is rejected before any function is looked up.
  if (!ref->name || ref->name[0] == 0) return error("Invalid property of task-function");
  std::string functionName = formatText("@%s.%s", {task->name, ref->name});
  HoFunction *function = findFunction(script_, functionName.c_str());
  // When a task has sub-tasks, each walk of the block binds the function again, so the owner ends
  // up as the last sub-task.
  bind(function, command, current_ ? current_ : task);
  // The task's variable of that name is created if it is missing, then set to the function.
  findListVariable(context_, task->variables, ref->name)->value->set(kValueFunction, function);
}

void Declarer::declareTask(HoCommand *command) {
  HoValue &name = command->parameters[kTaskName];
  // A name still held as text is looked up with findTask and stored back as a task value.
  if (name.kind == kValueText) name.set(kValueTask, findTask(script_, name.text));
  if (name.kind != kValueTask || !name.task) return;
  HoTask *task = name.task;
  HoCommand *declaration = command;
  if (task->declaration) {
    error(formatText("Duplicate task declaration: %s:%s", {script_->sceneName, task->name}));
    declaration = task->declaration;  // the first declaration is walked again
  } else {
    task->declaration = command;
  }
  bool isTask = declaration->spec->name[0] == 't';  // "task", not "action"
  if (isTask) task->isTask = 1;
  // Every declared task starts disabled; the enable command turns it on.
  task->state = kTaskDisabled;
  // Binding has to come first, because walkTask walks the block once for each sub-task that
  // bindTask builds.
  bindTask(task, declaration);
  walkTask(task, declaration);
  // Only tasks need an on_completed block, not actions. The flag is set during walkTask.
  if (isTask && !task->hasOnCompleted) {
    error(formatText("Task has no on_completed block: %s:%s", {script_->sceneName, task->name}));
  }
}

// An element binds the task to it; a list makes one sub-task per element entry.
void Declarer::bindTask(HoTask *task, HoCommand *declaration) {
  // Cleared first, so a duplicate declaration rebuilds the binding instead of adding to it.
  task->element = nullptr;
  task->elementValue.clear();
  task->subTasks.clear();
  // The binding is read without creating storage.
  HoValue *binding = deref(script_, &declaration->parameters[kTaskBinding], HoCreate::kNo);
  if (!binding) return;
  if (binding->kind == kValueElement && binding->element) {
    task->element = binding->element;
    task->elementValue.set(kValueElement, binding->element);
    return;
  }
  if (binding->kind != kValueList) return;
  for (HoValue *entry : *binding->list) {
    // Entries that are not live elements are skipped. Example: a list of three with one empty
    // entry gives two sub-tasks.
    if (!entry || entry->kind != kValueElement || !entry->element) continue;
    HoTask *sub = context_->newTask();
    sub->script = script_;
    sub->selfValue.set(kValueTask, sub);
    sub->isTask = task->isTask;
    sub->element = entry->element;
    sub->elementValue.set(kValueElement, entry->element);
    sub->state = kTaskDisabled;
    sub->isCompletedValue.setNumber(0.0f);
    // Sub-tasks share the parent's first declaration. They copy isTask, which is set before
    // bindTask runs.
    sub->declaration = task->declaration;
    task->subTasks.append(sub);
  }
}

void Declarer::walkTask(HoTask *task, HoCommand *declaration) {
  const HoValue &block = declaration->parameters[kTaskBlock];
  // A task without a block is not walked, so its functions and handlers stay unbound.
  if (block.kind != kValueBlock) return;
  declared_ = task;
  // A task with sub-tasks walks its block once per sub-task and never for itself.
  if (task->subTasks.count() == 0) {
    current_ = task;
    walk(block.block->commands);
  }
  for (HoTask *sub : task->subTasks) {
    current_ = sub;
    walk(block.block->commands);
  }
  // Reset so that later script-level commands count as outside any task.
  current_ = declared_ = nullptr;
}

}  // namespace

// The caller's scope is saved and cleared, so resolution starts at script level; it is restored at
// the end.
void compileScript(HoScript *script) {
  HoScriptContext *context = script->context;
  HoScope *outerScope = context->currentScope;
  context->currentScope = nullptr;
  context->host()->beginScriptPasses(script);
  // Resolve must come before declare, since declare reads the resolved kinds of names and
  // bindings.
  resolveList(script, script->root.commands);
  Declarer(script).walk(script->root.commands);
  context->host()->endScriptPasses();
  context->currentScope = outerScope;
}
