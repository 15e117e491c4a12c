#pragma once
// Why something could not be done, in the words shown to the user. A step that either
// succeeds or refuses returns std::optional<Refusal>: no value means it succeeded.
#include <optional>
#include <ostream>
#include <string>

namespace morvath {

struct Refusal {
  std::string message;
  bool operator==(const Refusal&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.message; }

}  // namespace morvath
