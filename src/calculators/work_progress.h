#pragma once
// How far a long calculation on a worker thread has come, and the user's wish to stop
// it; read and written from both threads.
#include <atomic>

namespace morvath {

struct WorkProgress {
  std::atomic<int> done{0};
  std::atomic<int> total{0};
  std::atomic<bool> stop{false};
};

}  // namespace morvath
