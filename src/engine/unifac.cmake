# UNIFAC sources: target_sources(morvath_engine PRIVATE ...)
