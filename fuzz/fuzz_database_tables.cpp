// Arbitrary database tables through what "Next >>" and a calculation do with them:
// the compound copy and its completeness rule, the UNIFAC and NRTL set-ups, then the
// vapour-pressure steps, one dew-point solve of the same volumes as a vapour and one
// bubble-point solve with the chosen model. Besides staying whole, a solve must end
// within its pass bound and a converged one must leave a finite temperature above
// absolute zero whose total pressure passed the tolerance.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/dew_point.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "engine/units.h"
#include "fuzz_check.h"
#include "table_text.h"
#include "workbook/database/compound_rows.h"

namespace {

using namespace morvath;

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Data a real compound could have: positive molecular weight and density, finite
// Antoine constants. Only then do the fractions have to behave.
bool Plausible(const CmpdRecord& c) {
  return c.MolWt > 0 && c.Density > 0 && std::isfinite(c.MolWt) && std::isfinite(c.Density) && std::isfinite(c.AntA) &&
         std::isfinite(c.AntB) && std::isfinite(c.AntC) && std::isfinite(c.MolWt / c.Density) &&
         std::isfinite(c.Density / c.MolWt);
}

BubbleOptions PassBound(const std::string& text) {
  BubbleOptions options;
  if (!text.empty()) {
    const double v = TextValue(text);
    options.maxInnerPasses = v >= 0 && v <= options.maxInnerPasses ? static_cast<int>(v) : options.maxInnerPasses;
  }
  return options;
}

DewOptions DewPassBound(const std::string& text) {
  DewOptions options;
  if (!text.empty()) {
    const double v = TextValue(text);
    options.maxPasses = v >= 0 && v <= options.maxPasses ? static_cast<int>(v) : options.maxPasses;
  }
  return options;
}

// The volumes as the vapour's condensate, from the calculators' starting temperature.
void CheckDewSolve(MixtureState s, const std::string& passBoundText, bool plausible) {
  const DewOptions options = DewPassBound(passBoundText);
  s.VapVolFrac = s.LiqVolFrac;
  s.SysTemp = 298.0;
  const DewResult result = SolveDewTemp(s, options);
  MORVATH_FUZZ_CHECK(result.passes <= options.maxPasses, "the dew solver went past its pass bound");
  MORVATH_FUZZ_CHECK(result.converged() == (DewStopReason(result.stop)[0] == '\0'),
                     "a dew solve's reason disagrees with its outcome");
  if (!result.converged()) return;
  MORVATH_FUZZ_CHECK(std::isfinite(s.SysTemp), "a converged dew solve left a temperature that is not finite");
  MORVATH_FUZZ_CHECK(s.SysTemp > 0, "a dew solve converged at or below absolute zero");
  if (!plausible) return;
  double total = 0, sum = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) {
    total = total + s.VapPartPress[i];
    MORVATH_FUZZ_CHECK(s.LiqMolFrac[i] >= 0 && s.LiqMolFrac[i] <= 1 + 1e-12, "a droplet mole fraction outside 0..1");
    sum += s.LiqMolFrac[i];
  }
  MORVATH_FUZZ_CHECK(std::fabs(sum - 1) <= 1e-9, "the droplet's mole fractions do not sum to 1");
  if (std::isfinite(total))
    MORVATH_FUZZ_CHECK(std::fabs(total / s.SysPress - 1) <= 1e-9,
                       "a converged dew solve's pressures miss the pressure");
}

void CheckSetups(ActivityModels& models, const CmpdList& cmpds, int n, const fuzz::TableInput& input,
                 std::optional<Refusal>& unifacRefusal) {
  unifacRefusal = models.unifac.SetupUnifac(cmpds, n, input.unifacSheet);
  if (!unifacRefusal) {
    MORVATH_FUZZ_CHECK(models.unifac.NumGroups() <= kMaxUnifacGroups, "too many UNIFAC groups prepared");
    for (int j = 1; j <= models.unifac.NumGroups(); ++j) {
      const int k = models.unifac.GroupSubgroup(j);
      MORVATH_FUZZ_CHECK(k >= 1 && k <= kUnifacLastSubgroupColumn - 1, "a present group outside the subgroup table");
      MORVATH_FUZZ_CHECK(j == 1 || k > models.unifac.GroupSubgroup(j - 1), "present groups out of order");
    }
    UnifacWarningLines(models.unifac);
  } else {
    MORVATH_FUZZ_CHECK(StartsWith(unifacRefusal->message, "UNIFAC "), "a UNIFAC refusal without its prefix");
  }
  MORVATH_FUZZ_CHECK(!models.nrtl.SetupNrtl(cmpds, n, input.nrtlSheet), "NRTL refused a valid count");
  NrtlWarningLines(models.nrtl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::TableInput input = fuzz::DecodeTableInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const int n = static_cast<int>(input.compounds.size());

  // "Next >>": the chosen compounds' rows, the completeness rule, the model set-ups.
  std::array<std::string, kMaxCmpds> shown{};
  for (int i = 0; i < n; ++i) shown[i] = input.compounds[i].name;
  CompoundNames(input.cmpdSheet);
  MixtureState s;
  if (const std::optional<Refusal> refusal = BuildSelectedCompounds(input.cmpdSheet, shown, n, s.Cmpds)) {
    MORVATH_FUZZ_CHECK(StartsWith(refusal->message, "No compound named ") ||
                           StartsWith(refusal->message, "Missing Molecular Data on ") ||
                           StartsWith(refusal->message, "Non-numeric Molecular Data on ") ||
                           StartsWith(refusal->message, "Impossible Molecular Data on "),
                       "an unknown refusal of a compound");
    return 0;
  }
  for (int i = 1; i <= n; ++i) {
    const CmpdRecord& c = s.Cmpds[i];
    MORVATH_FUZZ_CHECK(c.MolWt != 0 && c.Density != 0 && c.AntA != 0 && c.AntB != 0 && c.AntC != 0,
                       "a compound with missing data was accepted");
  }
  // On the heap: clang 14 crashes compiling an NrtlModel on the stack.
  const auto models = std::make_unique<ActivityModels>();
  std::optional<Refusal> unifacRefusal;
  CheckSetups(*models, s.Cmpds, n, input, unifacRefusal);
  if (input.model == "UNIFAC" && unifacRefusal) return 0;  // no calculator opens

  // The calculator's fields: only texts that pass their checks reach a calculation.
  if (ValidateField(FieldKind::Temperature, input.temperatureText) ||
      ValidateField(FieldKind::Pressure, input.pressureText))
    return 0;
  for (const auto& c : input.compounds)
    if (ValidateField(FieldKind::Volume, c.volumeText)) return 0;

  s.NumCmpds = n;
  s.ThermoModel = input.model;
  s.Models = models.get();
  ResizeMixtureArrays(s);
  for (int i = 1; i <= n; ++i) s.LiqVol[i] = TextValue(input.compounds[i - 1].volumeText);
  s.SysTemp = TextValue(input.temperatureText) + kKelvinOffset;
  s.SysPress = TextValue(input.pressureText);

  // The vapour-pressure steps at the entered temperature.
  CalcLiqVolFrac(s);
  CalcLiqMolFrac(s);
  CalcPureVapPress(s);
  CalcGamma(s);
  bool plausible = true;
  for (int i = 1; i <= n; ++i) plausible = plausible && Plausible(s.Cmpds[i]);
  // A pure liquid is ideal with itself: gamma = 1 (UNIFAC and NRTL alike).
  if (n == 1 && plausible && s.LiqMolFrac[1] == 1.0 && std::isfinite(s.Gamma[1]) &&
      (s.ThermoModel == "UNIFAC" || s.ThermoModel == "NRTL"))
    MORVATH_FUZZ_CHECK(std::fabs(s.Gamma[1] - 1.0) <= 1e-9, "a pure compound's gamma is not 1");
  CalcPartialPressures(s);
  CalcVapMolFrac(s);
  CalcVapVolFrac(s);
  for (int i = 1; i <= n; ++i) CheckAntoineRange(s, i, s.SysTemp);

  CheckDewSolve(s, input.passBoundText, plausible);

  // The boiling point: one solve from the calculators' starting temperature.
  const BubbleOptions options = PassBound(input.passBoundText);
  s.SysTemp = 298.0;
  const BubbleResult result = SolveBubbleTemp(s, options);
  MORVATH_FUZZ_CHECK(result.passes <= options.maxInnerPasses, "the solver went past its pass bound");
  MORVATH_FUZZ_CHECK(result.converged() == result.message.empty(), "a solve's message disagrees with its outcome");
  if (!result.converged()) return 0;
  MORVATH_FUZZ_CHECK(std::isfinite(s.SysTemp), "a converged solve left a temperature that is not finite");
  MORVATH_FUZZ_CHECK(s.SysTemp > 0, "a solve converged at or below absolute zero");
  double total = 0;
  for (int i = 1; i <= n; ++i) total = total + s.VapPartPress[i];
  MORVATH_FUZZ_CHECK(std::fabs((total - s.SysPress) / s.SysPress) < kBubbleTolerance,
                     "a converged solve's total pressure misses the tolerance");
  if (plausible) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
      MORVATH_FUZZ_CHECK(s.VapMolFrac[i] >= 0 && s.VapMolFrac[i] <= 1 + 1e-12, "a vapour mole fraction outside 0..1");
      sum += s.VapMolFrac[i];
    }
    MORVATH_FUZZ_CHECK(std::fabs(sum - 1) <= 1e-9, "the vapour mole fractions do not sum to 1");
  }
  return 0;
}
