#pragma once
// frmSaturate without the window: how much of compound 1 (the solute, above its boiling
// point) the solvent of compounds 2..NumCmpds takes up at a given temperature and
// pressure before the solution boils.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"

namespace morvath {

struct SaturateFields {
  std::string Text2 = "760";  // pressure, mm Hg
  std::string Text3 = "25";   // temperature, C
  // Text1(0) belongs to the solute, is never shown and always holds "0".
  VolumeTexts Text1{"0", "1", "0", "0", "0", "0"};
  bool Check1 = true;  // "Capture Calculation"
  // The fields as activation leaves them.
  static SaturateFields Defaults() { return {}; }
};

inline constexpr const char* kSaturateDesignCaption = "Form1";
inline constexpr const char* kSaturateTitle = "Saturation Point Calculator ";
// The search passed a solute volume fraction of 1 without the solution boiling.
inline constexpr const char* kNoSaturationMessage =
    "The Solute does not saturate the Solvent below a volume fraction of 1";
// The total vapour pressure of the solution could not be evaluated during the search.
inline constexpr const char* kSaturationNotEvaluatedMessage =
    "The vapour pressure of the solution could not be evaluated";

class SaturateCalculator : public StandardCalculator {
public:
  // Steps of the solute's liquid volume fraction in the search.
  static constexpr double kFractionStep = 2E-4;

  // The state holds the compounds, the model and its prepared set-up.
  SaturateCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", temperature "25", grid layout.
  void Activate(SaturateFields& fields);
  // Volumes 0, 1, 0, 0, 0, 0; results hidden.
  void Clear(SaturateFields& fields);

  static std::optional<std::string> LeaveText2(const std::string& text);
  static std::optional<std::string> LeaveText3(const std::string& text);

  // The checks, the search for the solute fraction at which the solution boils, the
  // warnings and the dissolved mass, the grid and the capture.
  CalcOutcome Calculate(const SaturateFields& fields, CaptureTarget* capture);

  // The solute's liquid volume fraction where the last search ended.
  double SoluteFraction() const { return phi_; }
  // Compositions the last search evaluated.
  int SearchPasses() const { return passes_; }
  // The solute mass of the last result, kilograms.
  double SoluteMass() const { return mass_; }

  // "System Pressure = " + "###0.#" + " mm Hg" and "System Temperature =" + "###0.#" + " C".
  std::string PressureLine() const;
  std::string TemperatureLine() const;
  void CaptureCalc(Worksheet& sheet) const override;

private:
  double phi_ = 0;
  int passes_ = 0;
  double mass_ = 0;
};

}  // namespace morvath
