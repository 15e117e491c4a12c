# Mixture/solver/NRTL tests: target_sources(engine_tests PRIVATE ...)
