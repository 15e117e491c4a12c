#pragma once
// Suggestions for a compound name that is not in the database.
#include <string>
#include <vector>

namespace morvath::cli {

// Levenshtein distance of the two texts, letter case ignored (ASCII).
int EditDistance(const std::string& a, const std::string& b);

// Up to `limit` distinct names of `names` nearest to `wanted`, nearest first, ties in
// the order of `names`.
std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& names,
                                      size_t limit = 3);

}  // namespace morvath::cli
