#pragma once
// Prepared mixtures and captures for the distillation tests, and the typing of a shot.
#include <initializer_list>

#include "calculators/distill_calculator.h"
#include "prepared_mixture.h"

namespace morvath::test {

// Types the initial charge and the final total of a shot as the user would.
inline void TypeShot(DistillCalculator& calc, int k, std::initializer_list<const char*> volumes, const char* finalTotal) {
  int i = 0;
  const DistillField row = k == 0 ? DistillField::Text2 : static_cast<DistillField>(static_cast<int>(DistillField::Text3) + k - 1);
  for (const char* v : volumes) calc.SetText(row, i++, v);
  calc.SetText(DistillField::Text7, k, finalTotal);
}

}  // namespace morvath::test
