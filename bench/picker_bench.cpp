// The main window on the bundled database: started (connect and the six compound
// pickers filled), letters typed into a picker while its completer filters, and the
// drop-down's full list opened.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "desktop/main_window.h"
#include "support/ui_fakes.h"

namespace morvath {
namespace {

struct Shell {
  testing::MemorySettings settings;
  testing::RecordingMessages messages;
  testing::ScriptedOpenDialog openDialog;
  testing::ScriptedSaveDialog saveDialog;
  std::unique_ptr<MainWindow> Start() {
    ShellPorts ports{settings, messages, openDialog, saveDialog, [](const std::string&) { return true; }, ""};
    auto window = std::make_unique<MainWindow>(ports, MORVATH_BIN_DIR);
    window->StartUp();
    return window;
  }
};

void BM_StartMainWindowOnBundledDatabase(benchmark::State& state) {
  Shell shell;
  for (auto _ : state) {
    auto window = shell.Start();
    if (!shell.messages.shown.empty()) {
      state.SkipWithError(shell.messages.shown.front().c_str());
      break;
    }
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_StartMainWindowOnBundledDatabase)->Unit(benchmark::kMillisecond);

// "Octa" typed, the completer's list shown, then the line emptied again.
void BM_TypeIntoAPicker(benchmark::State& state) {
  Shell shell;
  auto window = shell.Start();
  window->show();
  QTest::mouseClick(window->findChild<QWidget*>("Command1"), Qt::LeftButton);
  auto* combo = window->findChild<QComboBox*>("Combo1_0");
  combo->setFocus();
  QLineEdit* line = combo->lineEdit();
  for (auto _ : state) {
    QTest::keyClicks(line, "Octa");
    line->clear();
  }
}
BENCHMARK(BM_TypeIntoAPicker)->Unit(benchmark::kMillisecond);

// The drop-down's list of every compound opened and closed again.
void BM_OpenAPickersList(benchmark::State& state) {
  Shell shell;
  auto window = shell.Start();
  window->show();
  QTest::mouseClick(window->findChild<QWidget*>("Command1"), Qt::LeftButton);
  auto* combo = window->findChild<QComboBox*>("Combo1_0");
  for (auto _ : state) {
    combo->showPopup();
    combo->hidePopup();
  }
}
BENCHMARK(BM_OpenAPickersList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
