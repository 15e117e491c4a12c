#include "charts/chart_builder.h"

#include <QAreaSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>

#include "charts/pixel_decimation.h"

namespace morvath {
namespace {

QColor ToQColor(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

const QString kMarkName = QStringLiteral("Shot boundary");
// The shaded spans are told apart from the graph's own series by this.
const char* const kSpanProperty = "morvathSpan";

// A span's upper and lower edges at the axis' ends.
void SetSpanEdges(QAreaSeries& area, double from, double to, double low, double high) {
  area.upperSeries()->replace({QPointF(from, high), QPointF(to, high)});
  area.lowerSeries()->replace({QPointF(from, low), QPointF(to, low)});
}

QList<QPointF> Points(const PlotSeries& s, const NiceAxis& x, const NiceAxis& y, int pixelColumns) {
  QList<QPointF> points;
  if (s.style == PlotStyle::Marker) {
    const size_t n = std::min(s.x.size(), s.y.size());
    points.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
      if (std::isfinite(s.x[i]) && std::isfinite(s.y[i])) points.append(QPointF(s.x[i], s.y[i]));
    return points;
  }
  // Each marker costs the chart its own item: many points are marked once per pixel, on
  // a grid as fine across as up the plot.
  const std::vector<std::size_t> drawn =
      s.style == PlotStyle::Points ? PixelCellPoints(s.x, s.y, x.low, x.high, y.low, y.high, pixelColumns, pixelColumns)
                                   : PixelColumnPoints(s.x, s.y, x.low, x.high, pixelColumns);
  points.reserve(static_cast<qsizetype>(drawn.size()));
  for (const std::size_t i : drawn) points.append(QPointF(s.x[i], s.y[i]));
  return points;
}

QXYSeries* MakeSeries(const PlotSeries& s) {
  if (s.style == PlotStyle::Points || s.style == PlotStyle::Marker) {
    auto* scatter = new QScatterSeries;
    const bool marker = s.style == PlotStyle::Marker;
    scatter->setMarkerShape(marker ? QScatterSeries::MarkerShapeRectangle : QScatterSeries::MarkerShapeCircle);
    scatter->setMarkerSize(marker ? 11 : 7);
    scatter->setColor(marker ? QColor(Qt::transparent) : ToQColor(s.colour));
    scatter->setBorderColor(ToQColor(s.colour));
    QPen pen(ToQColor(s.colour));
    pen.setWidthF(marker ? 2.0 : 1.0);
    scatter->setPen(pen);
    return scatter;
  }
  auto* line = new QLineSeries;
  QPen pen(ToQColor(s.colour));
  pen.setWidthF(2.0);
  if (s.style == PlotStyle::DashedLine) {
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.2);
  }
  if (s.style == PlotStyle::HeavyLine) pen.setWidthF(3.5);
  line->setPen(pen);
  return line;
}

void Fit(QValueAxis* axis, const NiceAxis& nice) {
  axis->setRange(nice.low, nice.high);
  axis->setTickType(QValueAxis::TicksFixed);
  axis->setTickCount(nice.Ticks());
  axis->setLabelFormat(TickFormat(nice.step));
}

}  // namespace

QString TickFormat(double step) {
  int decimals = 0;
  while (decimals < 8 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  return QString("%.%1f").arg(decimals);
}

void FitYAxis(QChart& chart, const PlotData& graph, int yTicks) {
  const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
  auto* yAxis = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(vertical.front());
  if (yAxis == nullptr) return;
  double yLow = 0, yHigh = 1;
  DataExtent(graph, false, yLow, yHigh);
  const NiceAxis yNice = FitAxis(yLow, yHigh, yTicks);
  Fit(yAxis, yNice);
  // The x marks run from the bottom of the axis to its top.
  for (QAbstractSeries* series : chart.series()) {
    auto* mark = qobject_cast<QLineSeries*>(series);
    if (mark == nullptr || mark->name() != kMarkName || mark->count() != 2) continue;
    const double x = mark->at(0).x();
    mark->replace({QPointF(x, yNice.low), QPointF(x, yNice.high)});
  }
  for (QAbstractSeries* series : chart.series()) {
    auto* area = qobject_cast<QAreaSeries*>(series);
    if (area == nullptr || !area->property(kSpanProperty).toBool() || area->upperSeries()->count() != 2) continue;
    SetSpanEdges(*area, area->upperSeries()->at(0).x(), area->upperSeries()->at(1).x(), yNice.low, yNice.high);
  }
}

void FillChart(QChart& chart, const PlotData& graph, int yTicks, int pixelColumns) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
  chart.setTitle(QString::fromStdString(graph.title));
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setTitleText(QString::fromStdString(graph.xTitle));
  yAxis->setTitleText(QString::fromStdString(graph.yTitle));
  chart.addAxis(xAxis, Qt::AlignBottom);
  chart.addAxis(yAxis, Qt::AlignLeft);
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  DataExtent(graph, true, xLow, xHigh);
  DataExtent(graph, false, yLow, yHigh);
  const NiceAxis xNice = FitAxis(xLow, xHigh), yNice = FitAxis(yLow, yHigh, yTicks);
  Fit(xAxis, xNice);
  Fit(yAxis, yNice);

  for (const PlotSeries& s : graph.series) {
    QXYSeries* series = MakeSeries(s);
    series->setName(QString::fromStdString(s.name));
    series->replace(Points(s, xNice, yNice, pixelColumns));
    chart.addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    // A series without a name (one of many alike, a frame) has no legend entry.
    if (s.name.empty())
      for (QLegendMarker* m : chart.legend()->markers(series)) m->setVisible(false);
  }
  bool first = true;
  for (const double x : graph.xMarks) {
    if (!std::isfinite(x)) continue;
    auto* mark = new QLineSeries;
    mark->setName(kMarkName);
    QPen pen(QColor(120, 120, 120));
    pen.setStyle(Qt::DotLine);
    pen.setWidthF(1.2);
    mark->setPen(pen);
    mark->append(x, yNice.low);
    mark->append(x, yNice.high);
    chart.addSeries(mark);
    mark->attachAxis(xAxis);
    mark->attachAxis(yAxis);
    if (!first)
      for (QLegendMarker* m : chart.legend()->markers(mark)) m->setVisible(false);
    first = false;
  }
  // After the series, so that their indices stay those of graph.series; see-through.
  first = true;
  for (const PlotSpan& span : graph.xSpans) {
    if (!std::isfinite(span.from) || !std::isfinite(span.to)) continue;
    auto* area = new QAreaSeries;
    area->setProperty(kSpanProperty, true);
    area->setUpperSeries(new QLineSeries(area));
    area->setLowerSeries(new QLineSeries(area));
    SetSpanEdges(*area, span.from, span.to, yNice.low, yNice.high);
    area->setName(QString::fromStdString(graph.xSpanName));
    area->setColor(QColor(255, 150, 40, 56));
    area->setPen(Qt::NoPen);
    chart.addSeries(area);
    area->attachAxis(xAxis);
    area->attachAxis(yAxis);
    if (!first)
      for (QLegendMarker* m : chart.legend()->markers(area)) m->setVisible(false);
    first = false;
  }
  chart.legend()->setVisible(!graph.series.empty());
  // Each name beside a piece of its own line or a point of its own: solid from dashed,
  // a diagonal from measured points.
  chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  // A long legend goes beside the plot, where it has room for every name.
  chart.legend()->setAlignment(graph.series.size() > 5 ? Qt::AlignRight : Qt::AlignBottom);
}

}  // namespace morvath
