# calculator window tests: target_sources(shell_tests PRIVATE ...)
