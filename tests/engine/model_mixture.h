#pragma once
// A mixture state of compounds from the project's tables with its activity model
// prepared, 760 mm Hg and 298 K, for the engine's solver tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath::testdata {

class ModelMixture {
public:
  ModelMixture(std::initializer_list<std::string> names, const std::string& model) : s(MakeState(names, model)) {
    if (model == "UNIFAC") {
      EXPECT_EQ(models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, LoadUnifacSheet()), std::nullopt);
    } else if (model == "NRTL") {
      EXPECT_EQ(models.nrtl.SetupNrtl(s.Cmpds, s.NumCmpds, LoadNrtlSheet()), std::nullopt);
    }
    s.Models = &models;
    s.SysPress = 760;
    s.SysTemp = 298;
  }
  ModelMixture(const ModelMixture&) = delete;
  ModelMixture& operator=(const ModelMixture&) = delete;

  ActivityModels models;
  MixtureState s;
};

}  // namespace morvath::testdata
