// CalcGamma, SolveBubbleTemp, SolveDewTemp and CalcBubblePress run thousands of times per
// user action: they must not touch the heap. This program counts every global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/equilibrium/dew_point.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace {
// It counts calls, not bytes, and delete leaves it alone, so a test compares readings from before
// and after the work.
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a lack of memory, so a request for 0 bytes
  // asks for 1.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Memory from malloc must go back through free, so the deletes have to be replaced together with
// the news.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace morvath {
namespace {

class HotPathAllocations : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    s = testdata::MakeState({"Methanol", "Ethanol", "Water", "Acetone"}, GetParam());
    // Both models are set up whatever the parameter, and this work and the sheet loading end
    // before a test takes its first reading.
    ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, testdata::LoadUnifacSheet()), std::nullopt);
    ASSERT_EQ(models.nrtl.SetupNrtl(s.Cmpds, s.NumCmpds, testdata::LoadNrtlSheet()), std::nullopt);
    s.Models = &models;
    s.LiqVolFrac = {0, 0.1, 0.2, 0.3, 0.4};
    s.SysPress = 760;
    s.SysTemp = 298;
  }
  ActivityModels models;
  MixtureState s;
};

TEST_P(HotPathAllocations, CalcGammaAllocatesNothing) {
  CalcLiqMolFrac(s);
  s.LiqMolFrac[2] = 0;  // the UNIFAC zero substitute path too
  const long before = gAllocations.load();
  // The first call after the set-up, then each temperature twice (the second call reuses
  // the terms kept for it), and temperatures where UNIFAC evaluates every group pair.
  for (double T : {300.0, 300.0, 350.0, 1.0, 1.0, 0.0, -40.0, 320.0}) {
    s.SysTemp = T;
    CalcGamma(s);
  }
  // Each pass moves to a new temperature, 300 to 399 K, and then repeats it, so fresh and kept
  // terms are both counted 100 times.
  for (int k = 0; k < 100; ++k) {
    s.SysTemp = 300 + k;
    CalcGamma(s);
    CalcGamma(s);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_GT(s.Gamma[1], 0.0);
}

TEST_P(HotPathAllocations, SolveBubbleTempAllocatesNothing) {
  const long before = gAllocations.load();
  const BubbleResult r = SolveBubbleTemp(s);
  // The second reading comes before the assertions, so whatever they allocate for messages stays
  // out of the difference.
  const long used = gAllocations.load() - before;
  ASSERT_TRUE(r.converged()) << r.message;
  // A solve that stopped early could also allocate nothing; the pass count shows that the
  // iteration did run.
  EXPECT_GT(r.passes, 10);
  EXPECT_EQ(used, 0);
}

TEST_P(HotPathAllocations, PreciseSolveBubbleTempAllocatesNothing) {
  const long before = gAllocations.load();
  const BubbleResult r = SolveBubbleTemp(s, {.precise = true});
  const long used = gAllocations.load() - before;
  ASSERT_TRUE(r.converged()) << r.message;
  EXPECT_GT(r.polishPasses, 1);
  EXPECT_EQ(used, 0);
}

TEST_P(HotPathAllocations, SolveDewTempAllocatesNothing) {
  s.VapVolFrac = s.LiqVolFrac;
  const long before = gAllocations.load();
  const DewResult r = SolveDewTemp(s);
  const long used = gAllocations.load() - before;
  ASSERT_TRUE(r.converged()) << DewStopReason(r.stop);
  EXPECT_GT(r.passes, 3);
  EXPECT_EQ(used, 0);
}

TEST_P(HotPathAllocations, CalcBubblePressAllocatesNothing) {
  const long before = gAllocations.load();
  for (int k = 0; k < 100; ++k) {
    s.SysTemp = 300 + k;
    // This assertion lies inside the counted span, so its passing path must not allocate either.
    ASSERT_EQ(CalcBubblePress(s), BubblePressStop::Computed);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, HotPathAllocations, ::testing::Values("Ideal", "UNIFAC", "NRTL"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(AllocationCounter, SeesAnAllocation) {
  const long before = gAllocations.load();
  // Static, so that the buffer is kept beyond the test and is not a new and delete pair that a
  // compiler may leave out.
  static std::vector<double> kept;
  kept.resize(64);
  EXPECT_EQ(gAllocations.load() - before, 1);
}

}  // namespace
}  // namespace morvath
