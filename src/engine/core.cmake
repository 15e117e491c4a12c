# Mixture pipeline, bubble-point solver, NRTL model and CalcGamma.
target_sources(morvath_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mixture_pipeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calc_gamma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bubble_point.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nrtl_model.cpp
)
