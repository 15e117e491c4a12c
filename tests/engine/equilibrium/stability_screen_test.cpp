// A stable liquid screened from the last one, as a distillation's next step is, must
// come out as the full test says: walking liquids across their two-liquid region in
// small steps, forwards and back, the screen never misses a split (nor a third liquid).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/equilibrium/liquid_split.h"
#include "model_mixture.h"

namespace morvath {
namespace {

struct ScreenPath {
  const char* names[3];  // two or three compounds
  const char* model;
  double T;               // kelvin at the start; it rises a little along the walk
  double from[3], to[3];  // mole fractions of the ends
};

std::unique_ptr<testdata::ModelMixture> Mixture(const ScreenPath& p) {
  if (p.names[2] == nullptr)
    return std::make_unique<testdata::ModelMixture>(std::initializer_list<std::string>{p.names[0], p.names[1]},
                                                    p.model);
  return std::make_unique<testdata::ModelMixture>(std::initializer_list<std::string>{p.names[0], p.names[1],
                                                                                     p.names[2]},
                                                  p.model);
}

class StabilityScreenWalk : public ::testing::TestWithParam<ScreenPath> {};

TEST_P(StabilityScreenWalk, AgreesWithTheFullTestAtEveryStep) {
  const ScreenPath& path = GetParam();
  const std::unique_ptr<testdata::ModelMixture> m = Mixture(path);
  const int n = m->s.NumCmpds;
  constexpr int kSteps = 400;
  int split = 0, stable = 0, screened = 0;
  LiquidSplit previous;
  for (int pass = 0; pass <= 2 * kSteps; ++pass) {
    // There and back again.
    const double t = (pass <= kSteps ? pass : 2 * kSteps - pass) / static_cast<double>(kSteps);
    CmpdArray z{};
    for (int i = 1; i <= n; ++i) z[i] = (1 - t) * path.from[i - 1] + t * path.to[i - 1];
    const double T = path.T + 0.002 * pass;
    const LiquidSplit full = StableLiquid(m->s, z, T);
    const LiquidSplit walked = StableLiquid(m->s, z, T, &previous);
    ASSERT_NE(full.stop, SplitStop::NotSettled) << pass;
    // Split or not, and a third liquid or not (the phases of a split are screened too).
    ASSERT_EQ(walked.stop, full.stop) << "step " << pass << ", t = " << t;
    (full.twoLiquids() ? split : stable) += 1;
    // A screened liquid costs a fraction of its full test.
    if (!full.twoLiquids() && walked.passes < full.passes / 4) ++screened;
    previous = walked;
  }
  // The walk crosses the region, and most of its one-liquid steps were screened.
  EXPECT_GT(split, 20);
  EXPECT_GT(stable, 20);
  EXPECT_GT(screened, stable / 2) << screened << " of " << stable;
}

INSTANTIATE_TEST_SUITE_P(
    Liquids, StabilityScreenWalk,
    ::testing::Values(
        // Ethanol taken out of toluene and water, which then separate.
        ScreenPath{{"Toluene", "Water", "Ethanol"}, "UNIFAC", 343.15, {0.05, 0.35, 0.60}, {0.30, 0.65, 0.05}},
        // Water into 1-butanol: one liquid, two, and water with a little 1-butanol.
        ScreenPath{{"Water", "1-Butanol", nullptr}, "UNIFAC", 300, {0.30, 0.70, 0}, {0.995, 0.005, 0}},
        ScreenPath{{"Water", "1-Butanol", nullptr}, "NRTL", 320, {0.30, 0.70, 0}, {0.995, 0.005, 0}},
        // Acetone taken out of water and n-octane.
        ScreenPath{{"Water", "n-Octane", "Acetone"}, "UNIFAC", 320, {0.06, 0.04, 0.90}, {0.60, 0.35, 0.05}}));

}  // namespace
}  // namespace morvath
