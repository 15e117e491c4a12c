#pragma once
// A broken promise found while fuzzing: say which and stop, so that the fuzzer keeps
// the input as a crash.
#include <cstdio>
#include <cstdlib>

#define MORVATH_FUZZ_CHECK(condition, what)                                                 \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, (what)); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)
