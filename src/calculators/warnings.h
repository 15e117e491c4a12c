#pragma once
// The warning lines every calculator lists: missing model parameters and temperatures
// outside a compound's Antoine range.
#include <string>
#include <vector>

#include "engine/mixture_state.h"

namespace morvath {

// The missing-parameter lines of the UNIFAC or NRTL model ThermoModel chooses; none
// for Ideal or when no model is prepared.
std::vector<std::string> ModelWarningLines(const MixtureState& s);

// "Temperature below AntTmin (" + AntTmin as "###0" + ") for " + Name, or the
// "above AntTmax" line when above.
std::string AntoineRangeLine(const CmpdRecord& cmpd, bool above);

// One line per compound outside its Antoine range at T (kelvin), in compound order.
void AppendAntoineRangeLines(const MixtureState& s, double T, std::vector<std::string>& lines);

// A bubble point that could not be found, as a list line; why is the solver's message,
// its "Bubble point not found: " prefix left out.
std::string NotConvergedLine(const std::string& what, const std::string& why);

}  // namespace morvath
