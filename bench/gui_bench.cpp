// What a large distillation run costs the windows: its four graphs, and a later
// capture into the results window that already shows the run. Offscreen.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "calculators/capture_target.h"
#include "calculators/distill_calculator.h"
#include "calculators/distill_graph_data.h"
#include "calculators/grid_model.h"
#include "calculators/measured_data.h"
#include "calculators/vap_press_calculator.h"
#include "charts/chart_export.h"
#include "desktop/results_window.h"
#include "desktop/windows/dist_graph_window.h"
#include "desktop/windows/line_chart_view.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"
#include "workbook/results/results_workbook.h"

namespace morvath {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "morvath-bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct Quiet : MessageSink, SaveDialog {
  void ShowMessage(const std::string&) override {}
  std::optional<std::string> AskSaveFileName(const std::string&) override { return std::nullopt; }
};

// Six compounds under UNIFAC, five shots of 32 767 integration steps each (a step of
// 1/1024 L over 31.999 L), every step sampled: about 163 840 rows.
struct LargeRun {
  ActivityModels models;
  MixtureState state = testdata::MakeState({"Ethanol", "Water", "Acetone", "Methanol", "Benzene", "Toluene"}, "UNIFAC");
  Quiet quiet;
  ResultsWorkbook results;
  std::unique_ptr<ResultsWindow> window;
  std::unique_ptr<DistillCalculator> calc;

  LargeRun() {
    App();
    state.Models = &models;
    if (const auto refusal = models.unifac.SetupUnifac(state.Cmpds, state.NumCmpds, testdata::LoadUnifacSheet()))
      throw std::runtime_error(refusal->message);
    window = std::make_unique<ResultsWindow>(results, quiet, quiet);
    CaptureTarget target(results, *window);
    calc = std::make_unique<DistillCalculator>(state);
    calc->SetText(DistillField::StepVolume, 0, "0.0009765625");
    calc->SetText(DistillField::CaptureStepVolume, 0, "0.0009765625");
    // Each shot distills 31.999 L: 32 766 whole steps and a shorter last one.
    const char* finals[kDistillShots] = {"4.001", "8.002", "12.003", "16.004", "20.005"};
    for (int k = 0; k < kDistillShots; ++k) {
      const DistillField row = k == 0 ? DistillField::InitialCharge
                                      : static_cast<DistillField>(static_cast<int>(DistillField::Added1) + k - 1);
      for (int i = 0; i < 6; ++i) calc->SetText(row, i, "6");
      calc->SetText(DistillField::FinalVolume, k, finals[k]);
      const DistillShotOutcome out = calc->Shot(k);
      if (!out.ran) throw std::runtime_error("shot " + std::to_string(k) + ": " + out.refusal.value_or("?"));
      calc->Capture(target);
    }
    window->Refresh();
  }
};

LargeRun& Run() {
  static LargeRun run;
  return run;
}

void BM_DistillGraphs_FiveShotsSixCompounds(benchmark::State& state) {
  LargeRun& run = Run();
  const std::vector<DistillLegendLine> legend = DistillLegend(run.state.Cmpds, run.state.NumCmpds);
  for (auto _ : state) {
    DistGraphWindow window(legend, run.quiet);
    window.PlotGraphs(run.calc->PlotInput());
    window.show();
    // Laid out and drawn once, as the screen would show it.
    benchmark::DoNotOptimize(window.grab());
  }
  state.counters["rows"] = run.calc->RunSteps().LastRow();
}
BENCHMARK(BM_DistillGraphs_FiveShotsSixCompounds)->Unit(benchmark::kMillisecond);

void BM_Capture_AfterLargeRun(benchmark::State& state) {
  LargeRun& run = Run();
  GridModel grid;
  VapPressCalculator vapPress(run.state, grid);
  VapPressInputs inputs = VapPressInputs::Defaults();
  vapPress.Activate(inputs);
  CaptureTarget target(run.results, *run.window);
  for (auto _ : state) {
    const CalcOutcome outcome = vapPress.Calculate(inputs);
    const CaptureReport report = vapPress.Capture(target);
    run.window->Refresh();
    if (outcome.refusal || report.status != CaptureReport::Status::Written) state.SkipWithError("the capture failed");
  }
  state.counters["run_rows_shown"] = run.window->SheetView(1)->model()->rowCount();
}
BENCHMARK(BM_Capture_AfterLargeRun)->Unit(benchmark::kMillisecond)->Iterations(50);

// The results window opened anew on the workbook that holds the run's 65 536 rows: every
// worksheet's page built and the run's drawn once.
void BM_ResultsWindow_OpenLargeRun(benchmark::State& state) {
  LargeRun& run = Run();
  for (auto _ : state) {
    ResultsWindow window(run.results, run.quiet, run.quiet);
    window.Refresh();
    window.show();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_ResultsWindow_OpenLargeRun)->Unit(benchmark::kMillisecond);

// The largest measured data a text file may hold, read and drawn as points over a
// curve into an SVG of the default size.
void BM_MeasuredPoints_100000RowsReadAndDrawn(benchmark::State& state) {
  App();
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> x1(0, 1);
  std::string text = "x1,y1,T\n";
  for (int r = 0; r < kMaxMeasuredRows; ++r) {
    const double x = x1(gen);
    text +=
        std::to_string(x) + "," + std::to_string(std::min(1.0, 1.3 * x)) + "," + std::to_string(100 - 22 * x) + "\n";
  }
  QTemporaryDir folder;
  for (auto _ : state) {
    const MeasuredData data = ParseMeasuredText(text);
    PlotData graph{"Measured", "x1", "T", {}, {}, {}, {}};
    PlotSeries points{"Measured", {0, 0, 0}, PlotStyle::Points, {}, {}};
    for (const MeasuredPoint& p : data.points) {
      points.x.push_back(p.x1);
      points.y.push_back(p.temperature);
    }
    graph.series.push_back(std::move(points));
    if (!ExportPlot(graph, folder.filePath("points.svg"), {}).written) state.SkipWithError("the graph was not written");
  }
}
BENCHMARK(BM_MeasuredPoints_100000RowsReadAndDrawn)->Unit(benchmark::kMillisecond);
// The binary graph with 200 000 measured points over its curve, filled and drawn once
// at the window's size.
void BM_BinaryGraph_200000MeasuredPoints(benchmark::State& state) {
  App();
  PlotData plot;
  plot.series.push_back({"y1(x1)", {0, 0, 255}, PlotStyle::Line, {0, 0.5, 1}, {0, 0.7, 1}});
  PlotSeries measured{"Measured", {0, 0, 0}, PlotStyle::Points, {}, {}};
  for (int i = 0; i < 200000; ++i) {
    const double x = std::fmod(i * 0.618034, 1.0);
    measured.x.push_back(x);
    measured.y.push_back(x + 0.4 * x * (1 - x));
  }
  plot.series.push_back(std::move(measured));
  for (auto _ : state) {
    LineChartView view;
    view.resize(640, 480);
    view.SetPlot(plot);
    view.show();
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_BinaryGraph_200000MeasuredPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
