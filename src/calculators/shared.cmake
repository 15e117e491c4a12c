# morvath_calc_shared
