// Connecting the bundled compound database as the program does at start: the file
// attached and checked, the worksheets read (in a child process), the compound lists
// made. For scale, the same with only the first 60 compounds, the database as it was.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <set>

#include "calculators/next_step.h"
#include "make-cmpds/cmpds_builder.h"
#include "workbook/database/compound_database.h"

namespace morvath {
namespace {

struct NoSettings : SettingsStore {
  std::string ReadSetting(const std::string&, const std::string&, const std::string&,
                          const std::string& defaultValue) override {
    return defaultValue;
  }
  void WriteSetting(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

struct KeptMessages : MessageSink {
  void ShowMessage(const std::string& text) override { last = text; }
  std::string last;
};

// The bundled workbook of only the first `count` compounds, with their UNIFAC rows and
// the NRTL pairs between them, written into a folder of its own.
std::string FirstCompoundsFile(size_t count) {
  const std::string data = MORVATH_DATA_DIR;
  CmpdsSources src{ReadTsv(data + "/compounds/cmpd-data.tsv"), ReadTsv(data + "/compounds/unifac.tsv"),
                   ReadTsv(data + "/compounds/nrtl.tsv"),      ReadTsv(data + "/unifac/subgroups.tsv"),
                   ReadTsv(data + "/compounds/notes.tsv"),     ReadTsv(data + "/compounds/notes-first-60.tsv")};
  src.cmpdData.rows.resize(count);
  std::set<std::string> kept;
  for (const auto& row : src.cmpdData.rows) kept.insert(row[0]);
  const auto drop = [&](TsvTable& table, size_t columns) {
    std::erase_if(table.rows, [&](const std::vector<std::string>& row) {
      for (size_t c = 0; c < columns; ++c)
        if (!kept.count(row[c])) return true;
      return false;
    });
  };
  drop(src.unifac, 1);
  drop(src.nrtl, 2);
  drop(src.notes, 1);
  drop(src.firstNotes, 1);
  const auto folder = std::filesystem::temp_directory_path() / ("morvath-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / ("cmpds-" + std::to_string(count) + ".xls")).string();
  BuildCompoundWorkbook(src).SaveAs(path);
  return path;
}

// Argument: the number of compounds; 0 for the bundled file itself.
void BM_ConnectBundledDatabase(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::string path = MORVATH_CMPDS_XLS;
  try {
    if (count != 0) path = FirstCompoundsFile(count);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  NoSettings settings;
  KeptMessages messages;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  size_t names = 0;
  for (auto _ : state) {
    CompoundDatabase db(settings, messages, folder);
    db.SetDatabasePath(path);
    ConnectActions actions;
    actions.FillCmpdLists = [&] {
      const CompoundLists lists = FillCmpdLists(db.CmpdSheet, {});
      names = lists.names.size();
    };
    if (db.ConnectDatabase(ConnectOrigin::Startup, actions) != ConnectResult::Connected) {
      state.SkipWithError(messages.last.c_str());
      break;
    }
    benchmark::DoNotOptimize(names);
  }
  state.counters["compounds"] = static_cast<double>(names);
  if (count != 0) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ConnectBundledDatabase)->Arg(60)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
