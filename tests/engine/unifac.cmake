# UNIFAC tests: target_sources(engine_tests PRIVATE ...)
