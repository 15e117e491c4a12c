#include "calculators/model_comparison.h"

#include <cmath>
#include <cstdio>

#include "calculators/warnings.h"
#include "engine/activity_models.h"
#include "engine/binary_bubble.h"

namespace morvath {
namespace {

std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

ModelDeviation DeviationFrom(const MixtureState& state, const MeasuredData& measured) {
  ModelDeviation d;
  const BinaryBubbleAt bubble = PreciseBinaryBubble(state);
  for (const MeasuredPoint& p : measured.points) {
    const BinaryBubblePoint at = bubble(VolumeFractionFromMole(state, p.x1));
    if (!at.converged) {
      ++d.failedPoints;
      continue;
    }
    if (!std::isnan(p.temperature)) {
      d.temperature += std::abs(at.temperature - p.temperature);
      ++d.temperaturePoints;
    }
    if (!std::isnan(p.y1)) {
      d.y1 += std::abs(at.y1Mole - p.y1);
      ++d.vapourPoints;
    }
  }
  if (d.temperaturePoints > 0) d.temperature /= d.temperaturePoints;
  if (d.vapourPoints > 0) d.y1 /= d.vapourPoints;
  return d;
}

std::vector<ModelCurve> CompareModels(const MixtureState& base, const CellTable& unifacSheet,
                                      const CellTable& nrtlSheet, const MeasuredData* measured) {
  std::vector<ModelCurve> curves;
  for (const ActivityModel model : kComparedModels) {
    ModelCurve curve;
    curve.model = ActivityModelName(model);
    ActivityModels models;
    MixtureState s = base;
    s.ThermoModel = curve.model;
    s.Models = &models;
    std::optional<Refusal> refused;
    if (model == ActivityModel::Unifac) refused = models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, unifacSheet);
    if (model == ActivityModel::Nrtl) refused = models.nrtl.SetupNrtl(s.Cmpds, s.NumCmpds, nrtlSheet);
    curve.missing = ModelWarningLines(s);
    if (refused) curve.missing.insert(curve.missing.begin(), refused->message);
    if (curve.Computed()) {
      curve.notConverged = CalcBinVLE(s, curve.table).notConverged;
      curve.azeotropes = FindAzeotropes(curve.table, PreciseBinaryBubble(s));
      if (measured != nullptr) curve.deviation = DeviationFrom(s, *measured);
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

std::vector<std::string> DeviationLines(const std::vector<ModelCurve>& curves) {
  std::vector<std::string> lines;
  for (const ModelCurve& curve : curves) {
    if (!curve.deviation) continue;
    const ModelDeviation& d = *curve.deviation;
    std::string line = "Mean absolute deviation, " + curve.model + ":";
    if (d.temperaturePoints > 0)
      line += " T " + Fixed(d.temperature, 2) + " C (" + std::to_string(d.temperaturePoints) + " points)";
    if (d.vapourPoints > 0)
      line += std::string(d.temperaturePoints > 0 ? "," : "") + " y1 " + Fixed(d.y1, 4) + " (" +
              std::to_string(d.vapourPoints) + " points)";
    if (d.failedPoints > 0) line += "; no bubble point for " + std::to_string(d.failedPoints) + " points";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace morvath
