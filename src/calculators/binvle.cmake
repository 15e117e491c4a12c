# target_sources(morvath_calculators PRIVATE ...)
