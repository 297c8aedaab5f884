// Control flow: do, if, while, for, for_each, call, skip_to, and the comparison of if and while.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "script/command_params.h"
#include "script/commands.h"
#include "script/functions.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// Two numbers this close count as equal for every operator, so "<" and ">" need a larger gap:
// 1.00005 = 1 is true, while 1.00005 > 1 is false.
constexpr double kTolerance = 0.0001;
// The script commands pass this as maxRounds, so only the condition or the range ends their loops.
constexpr int64_t kUnbounded = std::numeric_limits<int64_t>::max();

// Only the first character decides "=", so any operator text starting with '=' tests equality. The
// other accepted forms are "<", "<=", "<>", ">" and ">=", and any other text gives false.
bool compareNumbers(float left, const char *op, float right) {
  bool equal = std::fabs(static_cast<double>(left) - static_cast<double>(right)) <= kTolerance;
  switch (op[0]) {
    case '=': return equal;
    case '<':
      if (op[1] == 0) return !equal && left < right;
      if (op[1] == '=' && op[2] == 0) return equal || left < right;
      if (op[1] == '>' && op[2] == 0) return !equal;
      return false;
    case '>':
      if (op[1] == 0) return !equal && left > right;
      if (op[1] == '=' && op[2] == 0) return equal || left > right;
      return false;
    default: return false;
  }
}

// Runs the block at parameter 0 with fresh locals.
void doBlock(HoScript *script, HoCommand *command) { runBlockAt(script, command, 0, HoLocals::kFresh); }

void ifThen(HoScript *script, HoCommand *command) {
  // The block at parameter 3 runs when the comparison holds, and the block at parameter 5 runs
  // otherwise.
  runBlockAt(script, command, compareParameters(script, command) ? 3 : 5, HoLocals::kFresh);
}

void whileLoop(HoScript *script, HoCommand *command) { runWhileLoop(script, command, kUnbounded); }

void forLoop(HoScript *script, HoCommand *command) { runForLoop(script, command, kUnbounded); }

// Each element of a group, or each entry of a list, in the variable for one run of the block.
void forEach(HoScript *script, HoCommand *command) {
  // Outside a scene, for_each does nothing and leaves the variable untouched.
  if (!script->scene) return;
  HoValue *variable = targetParameter(script, command, 0);
  const HoValue *source = readParameter(script, command, 1);
  if (!variable || !source || !source->pointer) return;
  // The variable's value is saved here and restored after the loop, whatever the runs of the block
  // assigned to it.
  HoValue before = *variable;
  if (source->kind == kValueGroup) {
    HoArray<HoElement> *members = script->context->runtime.host()->groupMembers(source->group);
    // The count is read again each round, so members added or removed by the block change how many
    // rounds run.
    for (int32_t i = 0; members && i < members->count(); i++) {
      variable->set(kValueElement, (*members)[i]);
      runBlockAt(script, command, 2, HoLocals::kFresh);
    }
  } else if (source->kind == kValueList) {
    HoValueList *list = source->list;
    for (int32_t i = 0; i < list->count(); i++) {
      const HoValue *entry = list->get(i);
      // A null entry clears the variable for that run rather than keeping the previous entry.
      if (entry) {
        *variable = *entry;
      } else {
        variable->clear();
      }
      runBlockAt(script, command, 2, HoLocals::kFresh);
    }
  }
  *variable = before;
}

void call(HoScript *script, HoCommand *command) {
  // Nothing runs when parameter 0 names no function.
  if (HoFunction *function = functionParameter(script, command, 0)) callFunction(script, command, function);
}

// Names a task for readers of the script; nothing happens when it runs.
void skipTo(HoScript *, HoCommand *) {}

}  // namespace

// Either side being a number makes both sides numeric, compared with tolerance. Otherwise text is
// compared by content, with null text as "", and other kinds by pointer identity. These
// non-numeric cases only test equality: an operator starting with '=' asks for equal and any other
// operator asks for different, so "a" < "b" is true.
bool compareParameters(HoScript *script, HoCommand *command) {
  const HoValue *op = readParameter(script, command, 1);
  const char *opText = op ? op->asText() : nullptr;
  // Without operator text the result is false, so if runs its else block and while runs no round.
  if (!opText) return false;
  static const HoValue kEmpty;
  const HoValue *left = readParameter(script, command, 0);
  const HoValue *right = readParameter(script, command, 2);
  if (!left) left = &kEmpty;
  if (!right) right = &kEmpty;
  if (left->kind == kValueNumber || right->kind == kValueNumber) {
    return compareNumbers(left->asNumber(), opText, right->asNumber());
  }
  bool equal;
  if (left->kind == kValueText || right->kind == kValueText) {
    const char *a = left->asText(), *b = right->asText();
    equal = std::strcmp(a ? a : "", b ? b : "") == 0;
  } else {
    equal = left->pointer == right->pointer;
  }
  return opText[0] == '=' ? equal : !equal;
}

int64_t runWhileLoop(HoScript *script, HoCommand *command, int64_t maxRounds) {
  int64_t rounds = 0;
  // The bound is checked before the condition, so the comparison is not evaluated again once
  // maxRounds rounds have run.
  while (rounds < maxRounds && compareParameters(script, command)) {
    runBlockAt(script, command, 3, HoLocals::kFresh);
    rounds++;
  }
  return rounds;
}

// The variable takes start, start + step ... up to end (down to end for a negative step);
// it gets its earlier value back afterwards.
int64_t runForLoop(HoScript *script, HoCommand *command, int64_t maxRounds) {
  HoValue *variable = targetParameter(script, command, 0);
  if (!variable) return 0;
  // With no start, end or step given, the defaults 1, 0 and 1 make the loop run zero rounds.
  int64_t start = roundedOr(script, command, 1, 1);
  int64_t end = roundedOr(script, command, 2, 0);
  int64_t step = roundedOr(script, command, 3, 1);
  // A zero step could never finish, and a positive step with end below start runs nothing; both
  // return before the variable is saved. A negative step with end above start fails the loop test
  // at once. Example: start 5, end 1, step -2 gives 5, 3, 1.
  if (step == 0 || (step > 0 && end < start)) return 0;
  HoValue before = *variable;
  int64_t rounds = 0;
  for (int64_t i = start; (step > 0 ? i <= end : i >= end) && rounds < maxRounds; i += step, rounds++) {
    // The counter is exact in int64, but the variable stores it as a float, so values beyond 2^24
    // lose precision.
    variable->setNumber(static_cast<float>(i));
    runBlockAt(script, command, 4, HoLocals::kFresh);
  }
  *variable = before;
  return rounds;
}

void installControlCommands() {
  setCommandHandler("do", &doBlock);
  setCommandHandler("if", &ifThen);
  setCommandHandler("while", &whileLoop);
  setCommandHandler("for", &forLoop);
  setCommandHandler("for_each", &forEach);
  setCommandHandler("call", &call);
  setCommandHandler("skip_to", &skipTo);
}
