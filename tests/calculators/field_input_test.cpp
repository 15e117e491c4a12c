/*
 * Checks numeric field input at two stages: FilterNumericKey judges a single key, and
 * ValidateField judges the whole text and returns a message or nothing. The second check is needed
 * even after the first, since permitted keys can still form text such as 1.2.3 that is no number.
 */
#include "calculators/field_input.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace morvath {
namespace {

TEST(FilterNumericKey, PassesDigitsPointMinusAndBackspace) {
  for (int key : std::initializer_list<int>{'0', '5', '9', '.', '-', kBackspaceKey}) {
    bool beep = false;
    EXPECT_EQ(FilterNumericKey(key, beep), key) << key;
    EXPECT_FALSE(beep) << key;
  }
}

TEST(FilterNumericKey, DiscardsEverythingElseWithABeep) {
  // '/' and ':' sit right beside the digits; 13 is Enter.
  for (int key : std::initializer_list<int>{'a', 'E', 'e', '+', ',', ' ', '/', ':', 13, 10, 0x7f}) {
    bool beep = false;
    // A discarded key comes back as 0, with the beep flag as the second sign of refusal.
    EXPECT_EQ(FilterNumericKey(key, beep), 0) << key;
    EXPECT_TRUE(beep) << key;
  }
}

struct FieldCase {
  FieldKind kind;
  const char* text;
  const char* message;  // nullptr when valid
};

TEST(ValidateField, BoundsAndMessages) {
  const char* kTemp = "Enter a valid Temperature";
  const char* kSatTemp = "Enter a valid Temeperature";
  const char* kPress = "Enter a valid Pressure";
  const char* kVol = "Enter a valid Volume";
  const char* kStep = "Enter a Positive Step Volume";
  // The rows sit on both sides of the bounds: temperatures must exceed -273, pressures and step
  // volumes 0, while a volume may be 0, and -0 passes as it is not below 0. Blanks are accepted
  // around a number but not inside it. 1e999 is beyond the range of a double and is refused; 2.5e1
  // passes although the key filter drops 'e'.
  const FieldCase cases[] = {
      {FieldKind::Temperature, "-273", kTemp},
      {FieldKind::Temperature, "-272", nullptr},
      {FieldKind::Temperature, "-272.999", nullptr},
      {FieldKind::Temperature, "25", nullptr},
      {FieldKind::Temperature, "", kTemp},
      {FieldKind::Temperature, "-", kTemp},
      {FieldKind::SaturationTemperature, "-273", kSatTemp},
      {FieldKind::SaturationTemperature, "60", nullptr},
      {FieldKind::Pressure, "0", kPress},
      {FieldKind::Pressure, "-760", kPress},
      {FieldKind::Pressure, "0.001", nullptr},
      {FieldKind::Pressure, " 760 ", nullptr},
      {FieldKind::Pressure, "7 60", kPress},
      {FieldKind::Pressure, "760x", kPress},
      {FieldKind::Pressure, "1e999", kPress},
      {FieldKind::Volume, "", kVol},
      {FieldKind::Volume, "0", nullptr},
      {FieldKind::Volume, "-0", nullptr},
      {FieldKind::Volume, "-0.001", kVol},
      {FieldKind::Volume, "1.2.3", kVol},
      {FieldKind::Volume, "abc", kVol},
      {FieldKind::Volume, "2.5e1", nullptr},
      {FieldKind::StepVolume, "0", kStep},
      {FieldKind::StepVolume, "0.001", nullptr},
      {FieldKind::StepVolume, ".", kStep},
  };
  for (const auto& c : cases) {
    auto message = ValidateField(c.kind, c.text);
    if (c.message)
      EXPECT_EQ(message, std::optional<std::string>(c.message)) << '"' << c.text << '"';
    else
      EXPECT_EQ(message, std::nullopt) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace morvath
