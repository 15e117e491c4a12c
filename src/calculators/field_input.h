#pragma once
// What the numeric fields of the calculator windows accept: the key filter applied
// on every key press and the check made when the user leaves a field.
#include <optional>
#include <string>
#include <string_view>

namespace morvath {

constexpr int kBackspaceKey = 8;

// Returns keyCode for '0'..'9', '.', '-' and backspace; any other key (Enter too)
// gives 0, meaning "discard it", and sets beep. beep is left alone for accepted keys.
int FilterNumericKey(int keyCode, bool& beep);

enum class FieldKind { Temperature, Pressure, Volume, StepVolume, SaturationTemperature };

// The message to show when the text cannot be left in a field of this kind, or
// nothing when it is valid: the whole text must be a number, its value finite and
// within the kind's bound (temperature above -273 C, pressure above 0, volume 0 or
// more, step volume above 0).
std::optional<std::string> ValidateField(FieldKind kind, std::string_view text);

}  // namespace morvath
