#pragma once
// One binary at one pressure or one temperature under each activity model that has its
// parameters, and how far each lies from measured points.
#include <optional>
#include <string>
#include <vector>

#include "calculators/measured_data.h"
#include "calculators/work_progress.h"
#include "engine/cell_table.h"
#include "engine/equilibrium/azeotrope.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"

namespace morvath {

// Mean absolute deviation of the model from the measured points: in T (at a pressure)
// or P (at a temperature) over the points that give it, in y1 over those that give y1.
// A point whose bubble point is not found counts in neither and is reported.
struct ModelDeviation {
  BinVLEConstant constant = BinVLEConstant::Pressure;
  int temperaturePoints = 0;
  int pressurePoints = 0;
  int vapourPoints = 0;
  int failedPoints = 0;
  double temperature = 0;  // kelvin (= degrees C)
  double pressure = 0;     // mm Hg
  double y1 = 0;           // mole fraction
};

// state: the model prepared, and SysPress or SysTemp the constant. One bubble point (or
// bubble pressure) per measured point. With progress, each point is a step done; its
// stop ends the work early, with a deviation of the points done.
ModelDeviation DeviationFrom(const MixtureState& state, const MeasuredData& measured, BinVLEConstant constant,
                             WorkProgress* progress = nullptr);

struct ModelCurve {
  std::string model;                 // "Ideal", "UNIFAC" or "NRTL"
  std::vector<std::string> missing;  // its missing-parameter lines; none: computed
  BinVLEData table{};
  int notConverged = 0;
  AzeotropeSearch azeotropes;
  std::vector<LiquidRange> liquidRanges;
  std::optional<ModelDeviation> deviation;  // with measured points only
  bool Computed() const { return missing.empty(); }
};

inline constexpr ActivityModel kComparedModels[] = {ActivityModel::Ideal, ActivityModel::Unifac, ActivityModel::Nrtl};

// base: the two compounds and SysPress, or SysTemp for a table at a temperature. The
// models are set up from the database's UNIFAC and NRTL worksheets; a model that lacks
// parameters for the pair is not computed and keeps its lines. bubble: the options of the
// table compared with, so that every curve is solved as that table was. With progress,
// each measured point of each model is a step (those of a model not computed are done
// at once); its stop ends the work early.
std::vector<ModelCurve> CompareModels(const MixtureState& base, const CellTable& unifacSheet,
                                      const CellTable& nrtlSheet, const MeasuredData* measured, BinVLEConstant constant,
                                      const BubbleOptions& bubble = {}, WorkProgress* progress = nullptr);

// The table, azeotropes, two-liquid ranges and (with measured points) the deviation of
// curve under the model prepared in s (its working state), as CompareModels computes each curve;
// progress as for DeviationFrom.
void SolveCurve(ModelCurve& curve, MixtureState& s, const MeasuredData* measured, BinVLEConstant constant,
                const BubbleOptions& bubble = {}, WorkProgress* progress = nullptr);

// "NRTL not compared: " + each missing-parameter line.
std::vector<std::string> ComparisonLines(const std::vector<ModelCurve>& curves);

// Of each computed model, its two-liquid ranges and then its azeotropes, each line after
// "MODEL: ".
std::vector<std::string> ComparedResultLines(const std::vector<ModelCurve>& curves, BinVLEConstant constant);

// "Mean absolute deviation, MODEL: T 0.12 C (15 points), y1 0.0034 (15 points)" ("P 3.21
// mm Hg (N points)" at a temperature), with the points that failed, for each computed
// model with a deviation.
std::vector<std::string> DeviationLines(const std::vector<ModelCurve>& curves);

}  // namespace morvath
