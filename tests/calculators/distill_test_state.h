#pragma once
// Prepared mixtures and captures for the distillation tests, and the typing of a shot.
#include <initializer_list>
#include <optional>

#include "calculators/capture_target.h"
#include "calculators/distill_calculator.h"
#include "prepared_mixture.h"

namespace morvath::test {

// Types the initial charge and the final total of a shot as the user would.
inline void TypeShot(DistillCalculator& calc, int k, std::initializer_list<const char*> volumes,
                     const char* finalTotal) {
  int i = 0;
  for (const char* v : volumes) calc.SetText(ChargeField(k), i++, v);
  calc.SetText(DistillField::FinalVolume, k, finalTotal);
}

inline void TypeShot(DistillCalculator& calc, int k, const std::vector<std::string>& volumes,
                     const std::string& finalTotal) {
  for (size_t i = 0; i < volumes.size(); ++i) calc.SetText(ChargeField(k), static_cast<int>(i), volumes[i]);
  calc.SetText(DistillField::FinalVolume, k, finalTotal);
}

struct CapturedShot {
  DistillShotOutcome outcome;
  std::optional<CaptureReport> capture;  // none when nothing was captured
};

// A shot as the window runs it: the shot, then, when it ran and "Capture Calc" is
// ticked, the capture of the run.
inline CapturedShot ShotAndCapture(DistillCalculator& calc, int k, CaptureTarget& target) {
  CapturedShot shot{calc.Shot(k), std::nullopt};
  if (shot.outcome.ran && calc.Inputs().capture) shot.capture = calc.Capture(target);
  return shot;
}

}  // namespace morvath::test
