/*
 * Screens numeric entry in two stages: single keys as they are typed, then the whole text against
 * the bound of its kind of field. The key filter looks at one character without its neighbours, so
 * text such as "1-2" gets past it and is left for the second stage to judge.
 */
#include "calculators/field_input.h"

#include <cmath>

#include "calculators/number_text.h"

namespace morvath {
namespace {

struct FieldRule {
  bool (*meetsBound)(double);
  const char* message;
};

FieldRule RuleOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Temperature: return {[](double v) { return v > -273; }, "Enter a valid Temperature"};
    case FieldKind::SaturationTemperature: return {[](double v) { return v > -273; }, "Enter a valid Temeperature"};
    case FieldKind::Pressure: return {[](double v) { return v > 0; }, "Enter a valid Pressure"};
    // Zero is accepted as a volume but not as a step volume.
    case FieldKind::Volume: return {[](double v) { return v >= 0; }, "Enter a valid Volume"};
    case FieldKind::StepVolume: return {[](double v) { return v > 0; }, "Enter a Positive Step Volume"};
  }
  // Reached only by a value outside the enumerators; its bound is never met, so such a field is
  // always refused.
  return {[](double) { return false; }, "Enter a valid Volume"};
}

}  // namespace

int FilterNumericKey(int keyCode, bool& beep) {
  bool accepted = (keyCode >= '0' && keyCode <= '9') || keyCode == '.' || keyCode == '-' || keyCode == kBackspaceKey;
  if (accepted) return keyCode;
  // Only ever set, never cleared, so the caller must reset it between keys.
  beep = true;
  return 0;
}

std::optional<std::string> ValidateField(FieldKind kind, std::string_view text) {
  FieldRule rule = RuleOf(kind);
  if (IsWholeNumber(text)) {
    // A text beyond the double range is a number in form only; no calculation can use it.
    double value = TextValue(text);
    if (std::isfinite(value) && rule.meetsBound(value)) return std::nullopt;
  }
  return std::string(rule.message);
}

}  // namespace morvath
