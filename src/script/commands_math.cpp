// Arithmetic on a target variable: add, sub, mul, div, sqrt, sin, cos, atan, floor, set_int,
// set_random. Every result is a number.
#include <cmath>

#include "core/numbers.h"
#include "core/random.h"
#include "script/command_params.h"
#include "script/commands.h"

namespace {

constexpr double kDegreesPerRadian = 57.295776;

// Table index of an angle: the low 16 bits of the integer part of degrees × 182.04445, also
// for angles whose product does not fit an integer (and 0 for infinities and NaN).
uint16_t tableIndex(float degrees) {
  double product = static_cast<double>(degrees * trig::kIndexPerDegree);
  if (!std::isfinite(product)) return 0;
  double whole = std::fmod(std::trunc(product), 65536.0);
  return static_cast<uint16_t>(static_cast<int32_t>(whole));
}

// Applies operation to the target's number and the operand parameter's value.
template <typename Operation>
void arithmetic(HoScript *script, HoCommand *command, Operation operation) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  const HoValue *operand = readParameter(script, command, 1);
  target->setNumber(operation(target->asNumber(), operand));
}

float numberOf(const HoValue *value) { return value ? value->asNumber() : 0.0f; }
bool isNumber(const HoValue *value) { return value && value->kind == kValueNumber; }

void add(HoScript *script, HoCommand *command) {
  arithmetic(script, command, [](float target, const HoValue *operand) { return target + numberOf(operand); });
}

void sub(HoScript *script, HoCommand *command) {
  arithmetic(script, command, [](float target, const HoValue *operand) { return target - numberOf(operand); });
}

void mul(HoScript *script, HoCommand *command) {
  arithmetic(script, command, [](float target, const HoValue *operand) { return target * numberOf(operand); });
}

// Division by the number 0 gives 0; a non-number divisor only makes the target a number.
void divide(HoScript *script, HoCommand *command) {
  arithmetic(script, command, [](float target, const HoValue *operand) {
    if (!isNumber(operand)) return target;
    return operand->number == 0.0f ? 0.0f : target / operand->number;
  });
}

// Sets the target to function of the number parameter 1 (fallback when it is not a number).
template <typename Function>
void unary(HoScript *script, HoCommand *command, float fallback, Function function) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  target->setNumber(function(numberOr(script, command, 1, fallback)));
}

void squareRoot(HoScript *script, HoCommand *command) {
  unary(script, command, 0.0f, [](float value) { return std::sqrt(value); });
}

void sine(HoScript *script, HoCommand *command) {
  unary(script, command, 0.0f, [](float degrees) { return trig::sineTable()[tableIndex(degrees)]; });
}

void cosine(HoScript *script, HoCommand *command) {
  unary(script, command, 1.0f, [](float degrees) { return trig::cosineTable()[tableIndex(degrees)]; });
}

void floorOf(HoScript *script, HoCommand *command) {
  unary(script, command, 1.0f, [](float value) { return std::floor(value); });
}

void arcTangent(HoScript *script, HoCommand *command) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  float y = numberOr(script, command, 1, 0.0f);
  float x = numberOr(script, command, 2, 1.0f);
  target->setNumber(static_cast<float>(std::atan2(y, x) * kDegreesPerRadian));
}

void setInteger(HoScript *script, HoCommand *command) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  target->setNumber(static_cast<float>(roundedOr(script, command, 1, 0)));
}

// A whole number from lo to hi, hi with weight 0.95.
void setRandom(HoScript *script, HoCommand *command) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  double lo = roundedOr(script, command, 1, 0);
  double hi = roundedOr(script, command, 2, 0);
  double value = std::trunc((hi - lo + 0.95) * randomUnit() + lo);
  target->setNumber(static_cast<float>(value));
}

}  // namespace

void installMathCommands() {
  setCommandHandler("add", &add);
  setCommandHandler("sub", &sub);
  setCommandHandler("mul", &mul);
  setCommandHandler("div", &divide);
  setCommandHandler("sqrt", &squareRoot);
  setCommandHandler("sin", &sine);
  setCommandHandler("cos", &cosine);
  setCommandHandler("atan", &arcTangent);
  setCommandHandler("floor", &floorOf);
  setCommandHandler("set_int", &setInteger);
  setCommandHandler("set_random", &setRandom);
}
