#pragma once
// What the random sweeps share: draws that are the same on every standard library, and
// the bundled database read once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "workbook/database/compound_database.h"

namespace morvath::sweep {

// mt19937_64's output is fixed by the standard; the library's distributions are not, so
// the cases are drawn with these to be the same on every standard library.
class Draw {
public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}
  double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

private:
  std::mt19937_64 rng_;
};

// The seed of a sweep: MORVATH_SWEEP_SEED where set, else the sweep's own.
inline std::uint64_t Seed(std::uint64_t fallback) {
  const char* text = std::getenv("MORVATH_SWEEP_SEED");
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// v with the given number of decimals, as a field's text.
inline std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

struct NoSettings : SettingsStore {
  std::string ReadSetting(const std::string&, const std::string&, const std::string&,
                          const std::string& defaultValue) override {
    return defaultValue;
  }
  void WriteSetting(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

struct NoMessages : MessageSink {
  void ShowMessage(const std::string&) override {}
};

// The bundled database, read once.
inline const CompoundDatabase& BundledDatabase() {
  static NoSettings settings;
  static NoMessages messages;
  static const CompoundDatabase database = [] {
    CompoundDatabase db(settings, messages, MORVATH_BIN_DIR);
    db.SetDatabasePath(DefaultDatabasePath(MORVATH_BIN_DIR));
    db.LoadCompoundDatabase();
    return db;
  }();
  return database;
}

}  // namespace morvath::sweep
