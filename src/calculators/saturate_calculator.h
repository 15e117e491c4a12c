#pragma once
// The saturation calculation: how much of compound 1 (the solute, above its boiling
// point) the solvent of compounds 2..NumCmpds takes up at a given temperature and
// pressure before the solution boils, or before it splits into two liquids (the solute's
// solubility) where that comes first.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"

namespace morvath {

struct SaturateInputs {
  std::string pressure = "760";    // mm Hg
  std::string temperature = "25";  // C
  // The solute's volume (index 0) is never shown and always holds "0".
  VolumeTexts volumes{"0", "1", "0", "0", "0", "0"};
  // The fields as activation leaves them.
  static SaturateInputs Defaults() { return {}; }
};

inline constexpr const char* kSaturateDesignCaption = "Form1";
inline constexpr const char* kSaturateTitle = "Saturation Point Calculator ";
// The search passed a solute volume fraction of 1 without the solution boiling.
inline constexpr const char* kNoSaturationMessage =
    "The Solute does not saturate the Solvent below a volume fraction of 1";
// The solvent alone is two liquid phases at the temperature: it has no one solubility.
inline constexpr const char* kSolventSplitsMessage = "The Solvent separates into two liquid phases at this Temperature";
// Ends the mass line where the solution splits into two liquids before it boils.
inline constexpr const char* kSplitsFirstSuffix = " before the solution splits into two liquid phases";
// The total vapour pressure of the solution could not be evaluated during the search.
inline constexpr const char* kSaturationNotEvaluatedMessage =
    "The vapour pressure of the solution could not be evaluated";

// The solute's volume or mass came out beyond the range of a double (a huge solvent).
inline constexpr const char* kDissolvedMassNotFinite =
    "The mass the Solvent will dissolve could not be computed: it is not a finite number";

class SaturateCalculator : public StandardCalculator {
public:
  // Steps of the solute's liquid volume fraction in the search.
  static constexpr double kFractionStep = 2E-4;
  // The bisection after the grid ends once the bracket of the fraction at which the
  // solution starts to boil is this narrow, relative to the solvent's share 1 - fraction.
  static constexpr double kFractionTolerance = 1e-12;

  // The state holds the compounds, the model and its prepared set-up.
  SaturateCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", temperature "25", grid layout.
  void Activate(SaturateInputs& inputs);
  // Volumes 0, 1, 0, 0, 0, 0; results hidden.
  void Clear(SaturateInputs& inputs);

  static std::optional<std::string> LeavePressure(const std::string& text);
  static std::optional<std::string> LeaveTemperature(const std::string& text);

  // The checks, the search for the solute fraction at which the solution boils, the
  // warnings and the dissolved mass, and the grid.
  CalcOutcome Calculate(const SaturateInputs& inputs);

  // The solute's liquid volume fraction where the last search ended.
  double SoluteFraction() const { return phi_; }
  // Compositions the last search evaluated on its grid, and then in its bisection.
  int SearchPasses() const { return passes_; }
  int RefinePasses() const { return refinePasses_; }
  // The solute mass of the last result, kilograms.
  double SoluteMass() const { return mass_; }
  // The last search ended where the solution splits into two liquids, below its boiling.
  bool SplitsFirst() const { return splitsFirst_; }

  // "System Pressure = " + "###0.#" + " mm Hg" and "System Temperature =" + "###0.#" + " C".
  std::string PressureLine() const;
  std::string TemperatureLine() const;
  void WriteCapture(Worksheet& sheet) const override;

private:
  double phi_ = 0;
  int passes_ = 0;
  int refinePasses_ = 0;
  double mass_ = 0;
  bool splitsFirst_ = false;
};

}  // namespace morvath
