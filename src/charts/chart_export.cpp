#include "charts/chart_export.h"

#include <QBuffer>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>

#include "charts/chart_builder.h"

namespace morvath {
namespace {

constexpr double kScreenDpi = 96.0;

// The charts laid out in rows of `columns` within the logical size, in a scene of
// their own (which owns them).
struct ChartScene {
  ChartScene(const std::vector<PlotData>& graphs, int columns, QSizeF logical) {
    columns = std::max(1, columns);
    const int rows = std::max(1, static_cast<int>((graphs.size() + columns - 1) / columns));
    const QSizeF cell(logical.width() / columns, logical.height() / rows);
    for (size_t i = 0; i < graphs.size(); ++i) {
      auto* chart = new QChart;
      chart->setBackgroundRoundness(0);
      scene.addItem(chart);
      FillChart(*chart, graphs[i]);
      const int r = static_cast<int>(i) / columns, c = static_cast<int>(i) % columns;
      chart->setGeometry(QRectF(QPointF(c * cell.width(), r * cell.height()), cell));
    }
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  }
  void Render(QPainter& painter, const QRectF& target) { scene.render(&painter, target, scene.sceneRect()); }
  QGraphicsScene scene;
};

}  // namespace

bool FormatOfPath(const QString& path, ExportFormat& format) {
  const QString lower = path.toLower();
  if (lower.endsWith(".png"))
    format = ExportFormat::Png;
  else if (lower.endsWith(".svg"))
    format = ExportFormat::Svg;
  else if (lower.endsWith(".pdf"))
    format = ExportFormat::Pdf;
  else
    return false;
  return true;
}

ExportOutcome ExportPlot(const PlotData& graph, const QString& path, const ExportSize& size) {
  return ExportPlots({graph}, 1, path, size);
}

ExportOutcome ExportPlots(const std::vector<PlotData>& graphs, int columns, const QString& path,
                          const ExportSize& size) {
  ExportFormat format;
  if (!FormatOfPath(path, format)) return {false, "A graph is saved as .png, .svg or .pdf, not as " + path};
  if (size.width < kMinExportSide || size.height < kMinExportSide || size.width > kMaxExportSide ||
      size.height > kMaxExportSide || size.dpi < 24 || size.dpi > 2400)
    return {false, "The picture size or resolution is out of range"};
  // Written to a temporary beside the target and renamed over it once complete, as the
  // workbooks are: a failed or killed export leaves an earlier picture as it was. A
  // device or FIFO behind the name would be replaced, or written without a check.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile() && !info.isDir())
    return {false, "The graph could not be saved as " + path + ": it is not a regular file"};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return {false, "The graph could not be saved as " + path + ": " + file.errorString()};

  const double scale = format == ExportFormat::Png ? size.dpi / kScreenDpi : 1.0;
  const QSizeF logical(size.width / scale, size.height / scale);
  ChartScene chart(graphs, columns, logical);
  // Drawn into memory first: Qt's SVG writer drops the rest of a short write unnoticed,
  // so the file is written in one piece whose length is checked.
  QBuffer picture;
  picture.open(QIODevice::WriteOnly);
  bool painted = false;
  if (format == ExportFormat::Png) {
    QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(size.dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      chart.Render(painter, QRectF(0, 0, size.width, size.height));
    }
    painted = image.save(&picture, "PNG");
  } else if (format == ExportFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&picture);
    svg.setSize(logical.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), logical));
    if (!graphs.empty()) svg.setTitle(QString::fromStdString(graphs[0].title));
    QPainter painter;
    painted = painter.begin(&svg);
    if (painted) {
      chart.Render(painter, QRectF(QPointF(0, 0), logical));
      painted = painter.end();
    }
  } else {
    QPdfWriter pdf(&picture);
    if (!graphs.empty()) pdf.setTitle(QString::fromStdString(graphs[0].title));
    pdf.setPageSize(QPageSize(logical * (72.0 / kScreenDpi), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    QPainter painter;
    painted = painter.begin(&pdf);
    if (painted) {
      painter.setRenderHint(QPainter::Antialiasing);
      chart.Render(painter, QRectF(0, 0, pdf.width(), pdf.height()));
      painted = painter.end();
    }
  }
  const QByteArray& bytes = picture.data();
  if (!painted || file.write(bytes) != bytes.size()) file.cancelWriting();
  if (!file.commit()) return {false, "The graph could not be saved as " + path};
  return {true, {}};
}

}  // namespace morvath
