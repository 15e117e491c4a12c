# Mixture/solver/NRTL sources: target_sources(morvath_engine PRIVATE ...)
