#include "calculators/warnings.h"

#include "calculators/number_text.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"

namespace morvath {

std::vector<std::string> ModelWarningLines(const MixtureState& s) {
  if (s.Models == nullptr) return {};
  // A name that matches no model gives an empty optional, which equals neither case below, so no
  // lines result.
  const std::optional<ActivityModel> model = ActivityModelNamed(s.ThermoModel);
  if (model == ActivityModel::Unifac) return UnifacWarningLines(s.Models->unifac);
  if (model == ActivityModel::Nrtl) return NrtlWarningLines(s.Models->nrtl);
  return {};
}

namespace {
// A whole number of degrees, a limit of 0 included.
constexpr const char* kAntoineLimitFormat = "###0";
}  // namespace

std::string AntoineRangeLine(const CmpdRecord& cmpd, bool above) {
  if (!above)
    return "Temperature below AntTmin (" + FormatNumber(cmpd.AntTmin, kAntoineLimitFormat) + ") for " + cmpd.Name;
  return "Temperature above AntTmax (" + FormatNumber(cmpd.AntTmax, kAntoineLimitFormat) + ") for " + cmpd.Name;
}

void AppendAntoineRangeLines(const MixtureState& s, double T, std::vector<std::string>& lines) {
  for (int i = 1; i <= StepCount(s); ++i) {
    // The sign carries the side: above zero means T is over the upper limit, below zero under the
    // lower one, and 0 adds no line.
    int range = CheckAntoineRange(s, i, T);
    if (range != 0) lines.push_back(AntoineRangeLine(s.Cmpds[i], range > 0));
  }
}

std::string NotConvergedLine(const std::string& what, const std::string& why) {
  // The solver's own prefix repeats what the line already says.
  static const std::string kSolverPrefix = "Bubble point not found: ";
  // rfind with position 0 matches only at the start. "Bubble point not found: no root" becomes "no
  // root", while a message that is just the prefix becomes empty and the line then ends after
  // what.
  const std::string reason = why.rfind(kSolverPrefix, 0) == 0 ? why.substr(kSolverPrefix.size()) : why;
  return "No bubble point found for " + what + (reason.empty() ? std::string() : ": " + reason);
}

}  // namespace morvath
