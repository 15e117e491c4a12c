#include "calculators/model_comparison.h"

#include <cmath>
#include <cstdio>

#include "calculators/binvle_plot.h"
#include "calculators/next_step.h"
#include "calculators/warnings.h"
#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/models/activity_models.h"

namespace morvath {
namespace {

std::string Fixed(double v, int decimals) {
  char text[400];  // room for any double
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

ModelDeviation DeviationFrom(const MixtureState& state, const MeasuredData& measured, BinVLEConstant constant,
                             WorkProgress* progress) {
  ModelDeviation d;
  d.constant = constant;
  const bool isothermal = constant == BinVLEConstant::Temperature;
  const BinaryBubbleAt bubble = isothermal ? BinaryBubblePressure(state) : PreciseBinaryBubble(state);
  for (const MeasuredPoint& p : measured.points) {
    if (progress != nullptr) {
      if (progress->stop.load(std::memory_order_relaxed)) break;
      progress->done.fetch_add(1, std::memory_order_relaxed);
    }
    const BinaryBubblePoint at = bubble(VolumeFractionFromMole(state, p.x1));
    if (!at.converged) {
      ++d.failedPoints;
      continue;
    }
    if (!isothermal && !std::isnan(p.temperature)) {
      d.temperature += std::abs(at.temperature - p.temperature);
      ++d.temperaturePoints;
    }
    if (isothermal && !std::isnan(p.pressure)) {
      d.pressure += std::abs(at.pressure - p.pressure);
      ++d.pressurePoints;
    }
    if (!std::isnan(p.y1)) {
      d.y1 += std::abs(at.y1Mole - p.y1);
      ++d.vapourPoints;
    }
  }
  if (d.temperaturePoints > 0) d.temperature /= d.temperaturePoints;
  if (d.pressurePoints > 0) d.pressure /= d.pressurePoints;
  if (d.vapourPoints > 0) d.y1 /= d.vapourPoints;
  return d;
}

void SolveCurve(ModelCurve& curve, MixtureState& s, const MeasuredData* measured, BinVLEConstant constant,
                const BubbleOptions& bubble, WorkProgress* progress) {
  if (constant == BinVLEConstant::Temperature) {
    IsothermalBinVLEResult points = CalcBinVLEAtTemperature(s, curve.table);
    curve.notConverged = points.notComputed;
    curve.liquidRanges = std::move(points.liquidRanges);
    curve.azeotropes = FindAzeotropes(curve.table, BinaryBubblePressure(s), constant);
    if (!curve.liquidRanges.empty()) AddRangeEdges(curve.liquidRanges, curve.table, s, BinaryBubblePressure(s));
  } else {
    BinVLEResult solves = CalcBinVLE(s, curve.table, bubble);
    curve.notConverged = solves.notConverged;
    curve.liquidRanges = std::move(solves.liquidRanges);
    curve.azeotropes = FindAzeotropes(curve.table, PreciseBinaryBubble(s), constant);
    if (!curve.liquidRanges.empty()) AddRangeEdges(curve.liquidRanges, curve.table, s, PreciseBinaryBubble(s));
  }
  if (measured != nullptr) curve.deviation = DeviationFrom(s, *measured, constant, progress);
}

std::vector<ModelCurve> CompareModels(const MixtureState& base, const CellTable& unifacSheet,
                                      const CellTable& nrtlSheet, const MeasuredData* measured, BinVLEConstant constant,
                                      const BubbleOptions& bubble, WorkProgress* progress) {
  std::vector<ModelCurve> curves;
  for (const ActivityModel model : kComparedModels) {
    if (progress != nullptr && progress->stop.load()) break;
    ModelCurve curve;
    curve.model = ActivityModelName(model);
    ActivityModels models;
    MixtureState s = base;
    s.ThermoModel = curve.model;
    s.Models = &models;
    const std::optional<Refusal> refused =
        SetupActivityModel(model, s.Cmpds, s.NumCmpds, unifacSheet, nrtlSheet, models);
    curve.missing = ModelWarningLines(s);
    if (refused) curve.missing.insert(curve.missing.begin(), refused->message);
    if (curve.Computed()) {
      SolveCurve(curve, s, measured, constant, bubble, progress);
    } else if (measured != nullptr && progress != nullptr) {
      progress->done.fetch_add(static_cast<int>(measured->points.size()), std::memory_order_relaxed);
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<std::string> ComparisonLines(const std::vector<ModelCurve>& curves) {
  std::vector<std::string> lines;
  for (const ModelCurve& curve : curves)
    for (const std::string& line : curve.missing) lines.push_back(curve.model + " not compared: " + line);
  return lines;
}

std::vector<std::string> ComparedResultLines(const std::vector<ModelCurve>& curves, BinVLEConstant constant) {
  std::vector<std::string> lines;
  for (const ModelCurve& c : curves) {
    for (const LiquidRange& r : c.liquidRanges) lines.push_back(c.model + ": " + LiquidRangeLine(r, constant));
    for (const Azeotrope& a : c.azeotropes.found) lines.push_back(c.model + ": " + AzeotropeLine(a));
  }
  return lines;
}

std::vector<std::string> DeviationLines(const std::vector<ModelCurve>& curves) {
  std::vector<std::string> lines;
  for (const ModelCurve& curve : curves) {
    if (!curve.deviation) continue;
    const ModelDeviation& d = *curve.deviation;
    std::string line = "Mean absolute deviation, " + curve.model + ":";
    if (d.temperaturePoints > 0)
      line += " T " + Fixed(d.temperature, 2) + " C (" + std::to_string(d.temperaturePoints) + " points)";
    if (d.pressurePoints > 0)
      line += " P " + Fixed(d.pressure, 2) + " mm Hg (" + std::to_string(d.pressurePoints) + " points)";
    // The comma is needed only when a T or P part comes before y1.
    if (d.vapourPoints > 0)
      line += std::string(d.temperaturePoints + d.pressurePoints > 0 ? "," : "") + " y1 " + Fixed(d.y1, 4) + " (" +
              std::to_string(d.vapourPoints) + " points)";
    const char* notFound = d.constant == BinVLEConstant::Temperature ? "bubble pressure" : "bubble point";
    if (d.failedPoints > 0)
      line += std::string("; no ") + notFound + " for " + std::to_string(d.failedPoints) + " points";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace morvath
