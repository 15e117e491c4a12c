# calc_shared_tests
