#pragma once
// A graph of a PlotData: titled axes fitted to the data, a legend, a read-out of the
// point nearest the mouse, and "Export..." (PNG at a chosen size and resolution, SVG,
// PDF) and "Copy Data" in its context menu.
#include <QChartView>
#include <QString>
#include <optional>
#include <string>

#include "calculators/plot_data.h"
#include "charts/chart_export.h"

class QAction;

namespace morvath {

class MessageSink;

// Asks where a graph is to be saved, and at what size.
class ImageFileDialog {
public:
  virtual ~ImageFileDialog() = default;
  // The chosen path, or nothing when the user cancelled. The extension chooses the
  // format (.png, .svg or .pdf); none given means PNG.
  virtual std::optional<std::string> AskImageFileName(QWidget* parent, const std::string& suggestedName) = 0;
  // The size of a PNG; nothing when the user cancelled. By default the one proposed.
  virtual std::optional<ExportSize> AskPictureSize(QWidget* /*parent*/, const ExportSize& proposed) { return proposed; }
};

// The Qt file dialog and a small size dialog.
ImageFileDialog& DesktopImageFileDialog();

// Where a picture goes and how large.
struct ImageTarget {
  QString path;
  ExportSize size;
};
// Asks through dialog (the desktop's when null) for the file and, for a PNG, its size
// starting from pngSize; SVG and PDF take vectorSize. A path whose extension names no
// format gets ".png". Nothing when the user cancelled.
std::optional<ImageTarget> AskImageTarget(ImageFileDialog* dialog, QWidget* parent, const std::string& suggestedName,
                                          const ExportSize& pngSize, const ExportSize& vectorSize);

class LineChartView : public QChartView {
  Q_OBJECT
public:
  explicit LineChartView(QWidget* parent = nullptr);

  // Replaces what the graph shows.
  void SetPlot(PlotData graph);
  const PlotData& Plot() const { return shown_; }

  // The data sets as tab-separated text, see PlotDataText.
  QString DataText() const;

  // Where "Export..." asks for the file (the desktop's dialogs unless set) and where a
  // failed save is reported.
  void SetImageDialog(ImageFileDialog* dialog) { dialog_ = dialog; }
  void SetMessageSink(MessageSink* messages) { messages_ = messages; }
  // The name the save dialog proposes, without folder.
  void SetImageName(const QString& name) { imageName_ = name; }

  // The two commands of the context menu.
  void Export();
  void CopyData();
  QAction* ExportAction() const { return export_; }
  QAction* CopyDataAction() const { return copyData_; }

  // The read-out for the point of the graph nearest to a place of the view: the
  // series, its x and y with the axis titles; empty when no point is near.
  QString ReadOut(const QPoint& place) const;

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void FitYTitle();

  static constexpr int kYTicks = 6;  // where the height has room for them

  PlotData shown_;
  int yTicks_ = kYTicks;
  ImageFileDialog* dialog_ = nullptr;
  MessageSink* messages_ = nullptr;
  QString imageName_ = "graph.png";
  QAction* export_;
  QAction* copyData_;
};

}  // namespace morvath
