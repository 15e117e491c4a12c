#include "calculators/binvle_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/equilibrium/binary_bubble.h"

namespace morvath {
namespace {

constexpr int kPressureCol = 1;
constexpr int kTempCol = 2;

bool Isothermal(const BinaryPlotInput& in) { return in.constant == BinVLEConstant::Temperature; }
// True for the kinds whose extreme is a pressure, that is, those of a table at a fixed
// temperature.
bool AtPressure(AzeotropeKind k) { return k == AzeotropeKind::MaximumPressure || k == AzeotropeKind::MinimumPressure; }

// The phases order their columns differently: liquid has volume before mole (3, 4), vapour mole
// before volume (7, 8).
int LiquidCol(CompositionBasis b) { return b == CompositionBasis::Mole ? 4 : 3; }
int VapourCol(CompositionBasis b) { return b == CompositionBasis::Mole ? 7 : 8; }

// The table counts rows from 1 and the vector from 0. Rows without a result are copied too, so two
// columns of one table stay paired by index.
std::vector<double> Column(const BinVLEData& t, int c) {
  std::vector<double> v(BinVLEData::kPoints);
  for (int i = 1; i <= BinVLEData::kPoints; ++i) v[i - 1] = t(i, c);
  return v;
}

// A curve's points in order of liquid composition: the table's points, and in place of
// the points of a two-liquid range (they all lie on its three-phase line) the strip
// below it, its two ends and the strip above it. Without ranges, the table's columns.
struct Traced {
  std::vector<double> liquid, vapour, along;
};

Traced Trace(const BinaryCurve& c, CompositionBasis b, bool isothermal) {
  const bool mole = b == CompositionBasis::Mole;
  const BinVLEData& t = *c.table;
  Traced out;
  const auto add = [&out](double x, double y, double along) {
    out.liquid.push_back(x);
    out.vapour.push_back(y);
    out.along.push_back(along);
  };
  const auto addPoint = [&](const BinaryBubblePoint& p) {
    add(mole ? p.x1Mole : p.x1Volume, mole ? p.y1Mole : p.y1Volume, isothermal ? p.pressure : p.temperature);
  };
  size_t next = 0;  // the next range, in order of composition
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    if (next < c.liquidRanges.size() && i >= c.liquidRanges[next].firstPoint) {
      const LiquidRange& r = c.liquidRanges[next];
      if (i == r.firstPoint) {
        const double y = mole ? r.y1Mole : r.y1Volume, along = isothermal ? r.pressure : r.temperature;
        for (const BinaryBubblePoint& p : r.below) addPoint(p);
        add(mole ? r.x1Low : r.x1LowVolume, y, along);
        add(mole ? r.x1High : r.x1HighVolume, y, along);
        for (const BinaryBubblePoint& p : r.above) addPoint(p);
      }
      if (i == r.lastPoint) ++next;
      continue;
    }
    add(t(i, LiquidCol(b)), t(i, VapourCol(b)), t(i, isothermal ? kPressureCol : kTempCol));
  }
  return out;
}

// The colour of a curve of another name, by its place.
Rgb CurveColour(size_t curve) {
  // These are indices for SeriesColour, not colours. They repeat after six curves: curve 7 takes
  // kOrder[1], the same as curve 1.
  static constexpr int kOrder[] = {1, 4, 3, 2, 5, 6};
  return SeriesColour(kOrder[curve % 6]);
}

// A model's curves have its colour alone, compared or not; the line tells bubble (solid)
// from dew (dashed).
Rgb ModelColour(const BinaryCurve& c, size_t curve) {
  if (c.model == "UNIFAC") return SeriesColour(1);
  if (c.model == "NRTL") return SeriesColour(4);
  if (c.model == "Ideal") return SeriesColour(3);
  return CurveColour(curve);
}

// The curves are named by their model only when there are several.
std::string Named(const BinaryPlotInput& in, const BinaryCurve& c, const std::string& what) {
  return in.curves.size() > 1 ? c.model + " " + what : what;
}

// Converts a mole fraction of compound 1 to the basis asked for. The volume basis needs in.state;
// without it the mole fraction comes back unconverted. NaN returns early and never reaches the
// conversion.
double OnBasis(const BinaryPlotInput& in, CompositionBasis b, double x1Mole) {
  if (b == CompositionBasis::Mole || in.state == nullptr || std::isnan(x1Mole)) return x1Mole;
  return VolumeFractionFromMole(*in.state, x1Mole);
}

// What an azeotrope or a measured point shows in table column c; NaN where it says
// nothing (activity coefficients, vapour pressures).
double ColumnValue(int c, double pressure, double temperature, double x1Mole, double x1Volume, double y1Mole,
                   double y1Volume) {
  switch (c) {
    case 1: return pressure;
    case 2: return temperature;
    case 3: return x1Volume;
    case 4: return x1Mole;
    case 7: return y1Mole;
    case 8: return y1Volume;
    // Columns 9 to 14 belong to compound 2, whose fractions are complements: x1Mole 0.3 gives 0.7
    // in column 10. A missing y1 stays NaN through the subtraction.
    case 9: return 1 - x1Volume;
    case 10: return 1 - x1Mole;
    case 13: return 1 - y1Mole;
    case 14: return 1 - y1Volume;
    default: return NAN;
  }
}

// What a measured point or an azeotrope has for the quantity the table holds constant
// is the table's own.
double PointPressure(const BinaryPlotInput& in, double own) { return Isothermal(in) ? own : in.pressure; }
double PointTemperature(const BinaryPlotInput& in, double own) { return Isothermal(in) ? in.temperature : own; }

// Each two-liquid range's three-phase line, through both liquids and their vapour, and
// the two liquids marked.
void AddThreePhaseLines(PlotData& graph, const BinaryPlotInput& in, const BinaryCurve& c, size_t curve,
                        CompositionBasis b) {
  const bool mole = b == CompositionBasis::Mole;
  for (const LiquidRange& r : c.liquidRanges) {
    const double low = mole ? r.x1Low : r.x1LowVolume, high = mole ? r.x1High : r.x1HighVolume;
    const double y = mole ? r.y1Mole : r.y1Volume, along = Isothermal(in) ? r.pressure : r.temperature;
    std::vector<double> x = {low, high, y};
    std::sort(x.begin(), x.end());
    graph.series.push_back({Named(in, c, "three-phase line"), {0, 0, 0}, PlotStyle::Line, x, {along, along, along}});
    graph.series.push_back(
        {Named(in, c, "two liquids"), ModelColour(c, curve), PlotStyle::Points, {low, high}, {along, along}});
  }
}

// Collects the azeotropes of all curves into one series, so that compared models share a single
// legend entry.
void AddAzeotropes(PlotData& graph, const BinaryPlotInput& in, BinaryPlotKind kind, CompositionBasis b) {
  PlotSeries marks{"Azeotrope", {0, 0, 0}, PlotStyle::Marker, {}, {}};
  for (const BinaryCurve& c : in.curves)
    for (const Azeotrope& a : c.azeotropes) {
      const double x = b == CompositionBasis::Mole ? a.x1Mole : a.x1Volume;
      marks.x.push_back(x);
      // Vapour and liquid have the same composition at an azeotrope, so on the y-x diagram the
      // mark sits on the diagonal at (x, x).
      marks.y.push_back(kind == BinaryPlotKind::YX ? x : Isothermal(in) ? a.pressure : a.temperature);
    }
  if (!marks.x.empty()) graph.series.push_back(std::move(marks));
}

}  // namespace

std::string ColumnTitle(int column, const std::string& name1, const std::string& name2) {
  if (column == 1) return "Pressure (mm Hg)";
  if (column == kTempCol) return "Temperature (°C)";
  if (column < 3 || column > 14) return {};
  static const char* const kQuantities[] = {"Liquid volume fraction", "Liquid mole fraction", "Activity coefficient",
                                            "Vapour pressure",        "Vapour mole fraction", "Vapour volume fraction"};
  // Columns 3 to 8 are compound 1's six quantities and 9 to 14 repeat them for compound 2. Column
  // 10 gives k = (10 - 3) % 6 = 1, the liquid mole fraction, with name2. Only k = 3, the vapour
  // pressure, carries a unit.
  const int k = (column - 3) % 6;
  const std::string& name = column < 9 ? name1 : name2;
  return std::string(kQuantities[k]) + ", " + name + (k == 3 ? " (mm Hg)" : "");
}

std::string BinaryPlotTitle(const BinaryPlotInput& in) {
  std::string models;
  for (const BinaryCurve& c : in.curves) models += (models.empty() ? "" : ", ") + c.model;
  const std::string condition = Isothermal(in) ? TitleNumber(in.temperature) + " °C"
                                               : TitleNumber(in.pressure) + " mm Hg";
  return in.name1 + " / " + in.name2 + ", " + models + ", " + condition;
}

PlotData ColumnPlot(const BinaryPlotInput& in, int xCol, int yCol, bool diagonal) {
  PlotData graph;
  graph.title = BinaryPlotTitle(in);
  graph.xTitle = ColumnTitle(xCol, in.name1, in.name2);
  graph.yTitle = ColumnTitle(yCol, in.name1, in.name2);
  for (size_t i = 0; i < in.curves.size(); ++i) {
    const BinaryCurve& c = in.curves[i];
    if (c.table == nullptr) continue;
    graph.series.push_back({in.curves.size() > 1 ? c.model : graph.yTitle, ModelColour(c, i), PlotStyle::Line,
                            Column(*c.table, xCol), Column(*c.table, yCol)});
  }
  if (diagonal && !graph.series.empty())
    graph.series.push_back({"y = x", {0, 0, 0}, PlotStyle::DashedLine, graph.series[0].x, graph.series[0].x});
  if (in.measured != nullptr) {
    PlotSeries points{"Measured", {0, 0, 0}, PlotStyle::Points, {}, {}};
    for (const MeasuredPoint& p : in.measured->points) {
      const double xv = OnBasis(in, CompositionBasis::Volume, p.x1), yv = OnBasis(in, CompositionBasis::Volume, p.y1);
      const double pressure = PointPressure(in, p.pressure), temperature = PointTemperature(in, p.temperature);
      const double x = ColumnValue(xCol, pressure, temperature, p.x1, xv, p.y1, yv);
      const double y = ColumnValue(yCol, pressure, temperature, p.x1, xv, p.y1, yv);
      if (std::isnan(x) || std::isnan(y)) continue;
      points.x.push_back(x);
      points.y.push_back(y);
    }
    if (!points.x.empty()) graph.series.push_back(std::move(points));
  }
  PlotSeries marks{"Azeotrope", {0, 0, 0}, PlotStyle::Marker, {}, {}};
  for (const BinaryCurve& c : in.curves)
    for (const Azeotrope& a : c.azeotropes) {
      const double pressure = PointPressure(in, a.pressure), temperature = PointTemperature(in, a.temperature);
      const double x = ColumnValue(xCol, pressure, temperature, a.x1Mole, a.x1Volume, a.x1Mole, a.x1Volume);
      const double y = ColumnValue(yCol, pressure, temperature, a.x1Mole, a.x1Volume, a.x1Mole, a.x1Volume);
      if (std::isnan(x) || std::isnan(y)) continue;
      marks.x.push_back(x);
      marks.y.push_back(y);
    }
  if (!marks.x.empty()) graph.series.push_back(std::move(marks));
  return graph;
}

PlotData BinaryPlot(const BinaryPlotInput& in, BinaryPlotKind kind, CompositionBasis b) {
  const bool mole = b == CompositionBasis::Mole;
  const std::string basis = mole ? "mole" : "volume";
  PlotData graph;
  graph.title = BinaryPlotTitle(in);
  if (kind == BinaryPlotKind::YX) {
    graph.xTitle = "Liquid " + basis + " fraction, " + in.name1;
    graph.yTitle = "Vapour " + basis + " fraction, " + in.name1;
    for (size_t i = 0; i < in.curves.size(); ++i) {
      const BinaryCurve& c = in.curves[i];
      if (c.table == nullptr) continue;
      Traced points = Trace(c, b, Isothermal(in));
      graph.series.push_back({Named(in, c, "y1(x1)"), ModelColour(c, i), PlotStyle::Line, std::move(points.liquid),
                              std::move(points.vapour)});
    }
    graph.series.push_back({"y = x", {0, 0, 0}, PlotStyle::DashedLine, {0, 1}, {0, 1}});
  } else {
    // At a temperature the bubble pressure is what varies along the curves.
    const bool isothermal = Isothermal(in);
    const std::string along = isothermal ? "P" : "T";
    graph.xTitle = (mole ? "Mole fraction, " : "Volume fraction, ") + in.name1;
    graph.yTitle = isothermal ? "Pressure (mm Hg)" : "Temperature (°C)";
    for (size_t i = 0; i < in.curves.size(); ++i) {
      const BinaryCurve& c = in.curves[i];
      if (c.table == nullptr) continue;
      Traced points = Trace(c, b, isothermal);
      graph.series.push_back({in.curves.size() > 1 ? c.model + " bubble" : "bubble " + along + "(x1)",
                              ModelColour(c, i), PlotStyle::Line, std::move(points.liquid), points.along});
      graph.series.push_back({in.curves.size() > 1 ? c.model + " dew" : "dew " + along + "(y1)", ModelColour(c, i),
                              PlotStyle::DashedLine, std::move(points.vapour), std::move(points.along)});
      AddThreePhaseLines(graph, in, c, i, b);
    }
  }
  if (in.measured != nullptr) {
    PlotSeries liquid{"Measured x1", {0, 0, 0}, PlotStyle::Points, {}, {}};
    PlotSeries vapour{"Measured y1", {90, 90, 90}, PlotStyle::Points, {}, {}};
    for (const MeasuredPoint& p : in.measured->points) {
      if (kind == BinaryPlotKind::YX) {
        if (std::isnan(p.y1)) continue;
        liquid.x.push_back(OnBasis(in, b, p.x1));
        liquid.y.push_back(OnBasis(in, b, p.y1));
      } else {
        const double along = Isothermal(in) ? p.pressure : p.temperature;
        if (std::isnan(along)) continue;
        liquid.x.push_back(OnBasis(in, b, p.x1));
        liquid.y.push_back(along);
        if (std::isnan(p.y1)) continue;
        vapour.x.push_back(OnBasis(in, b, p.y1));
        vapour.y.push_back(along);
      }
    }
    if (kind == BinaryPlotKind::YX) liquid.name = "Measured";
    if (!liquid.x.empty()) graph.series.push_back(std::move(liquid));
    if (!vapour.x.empty()) graph.series.push_back(std::move(vapour));
  }
  AddAzeotropes(graph, in, kind, b);
  return graph;
}

std::string AzeotropeLine(const Azeotrope& a) {
  char text[400];  // room for any double in %.2f
  if (AtPressure(a.kind))
    std::snprintf(text, sizeof text, "Azeotrope at LMF(1) = %.4f, %.2f mm Hg (%s)", a.x1Mole, a.pressure, KindText(a));
  else
    std::snprintf(text, sizeof text, "Azeotrope at LMF(1) = %.4f, %.2f C (%s)", a.x1Mole, a.temperature, KindText(a));
  return text;
}

std::string LiquidRangeLine(const LiquidRange& r, BinVLEConstant constant) {
  char text[700];  // room for any doubles in %.4f and %.2f
  if (constant == BinVLEConstant::Temperature)
    std::snprintf(text, sizeof text, "Two liquid phases from LMF(1) = %.4f to %.4f at %.2f mm Hg", r.x1Low, r.x1High,
                  r.pressure);
  else
    std::snprintf(text, sizeof text, "Two liquid phases from LMF(1) = %.4f to %.4f at %.2f C", r.x1Low, r.x1High,
                  r.temperature);
  return text;
}

}  // namespace morvath
