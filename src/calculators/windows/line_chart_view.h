#pragma once
// A line graph: data sets of x-y points in colours, axes scaled to the data, and a
// context menu that saves the graph as a PNG image or copies its data as text.
#include <QChartView>
#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QValueAxis;

namespace morvath {

class MessageSink;

// One data set: points (x[i], y[i]) drawn in order.
struct ChartLine {
  QString name;
  QColor colour;
  std::vector<double> x;
  std::vector<double> y;
};

// Asks where an image is to be saved.
class ImageFileDialog {
public:
  virtual ~ImageFileDialog() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> AskImageFileName(QWidget* parent, const std::string& suggestedName) = 0;
};

// The Qt file dialog.
ImageFileDialog& DesktopImageFileDialog();

class LineChartView : public QChartView {
  Q_OBJECT
public:
  explicit LineChartView(QWidget* parent = nullptr);

  // Replaces every data set and rescales the axes. Points that are not finite are not
  // drawn.
  void SetLines(const QString& title, const std::vector<ChartLine>& lines);

  // The data sets as tab-separated text: a heading line, then one line per point with
  // an x and a y column for every set (empty cells where a set has fewer points).
  QString DataText() const;

  // Where "Save Image..." asks for the file (the desktop's dialog unless set) and where
  // a failed save is reported.
  void SetImageDialog(ImageFileDialog* dialog) { dialog_ = dialog; }
  void SetMessageSink(MessageSink* messages) { messages_ = messages; }
  // The name the save dialog proposes, without folder.
  void SetImageName(const QString& name) { imageName_ = name; }

  // The two commands of the context menu.
  void SaveImage();
  void CopyData();
  QAction* SaveImageAction() const { return saveImage_; }
  QAction* CopyDataAction() const { return copyData_; }

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  struct Extent {
    double low = 0, high = 0;
    bool any = false;
    void Take(double v);
  };
  static void ApplyRange(QValueAxis* axis, const Extent& extent);

  QValueAxis* xAxis_;
  QValueAxis* yAxis_;
  std::vector<ChartLine> lines_;  // what DataText copies, as given
  ImageFileDialog* dialog_ = nullptr;
  MessageSink* messages_ = nullptr;
  QString imageName_ = "graph.png";
  QAction* saveImage_;
  QAction* copyData_;
};

}  // namespace morvath
