/*
 * Finds the names nearest to a given one by edit distance. ClosestNames scores distinct, non-empty
 * names with EditDistance, sorts them and cuts the list at the limit. No distance is too large, so
 * even poor matches are returned.
 */
#include "cli/closest_names.h"

#include <algorithm>
#include <cctype>

namespace morvath::cli {

int EditDistance(const std::string& a, const std::string& b) {
  // Two rows of the table suffice: prev holds the distances for one character of a fewer than cur.
  // Characters are bytes.
  std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      // Deletion, insertion, replacement: "etanol" to "ethanol" costs one insertion.
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& names, size_t limit) {
  std::vector<std::pair<int, std::string>> scored;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    const bool seen = std::any_of(scored.begin(), scored.end(), [&](const auto& s) { return s.second == name; });
    if (!seen) scored.emplace_back(EditDistance(wanted, name), name);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> out;
  for (size_t i = 0; i < scored.size() && i < limit; ++i) out.push_back(scored[i].second);
  return out;
}

}  // namespace morvath::cli
