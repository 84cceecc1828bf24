# posdesk under wine, through the test engine. One wine prefix in the build folder, created by the first
# test and reused; the cases share it (and its registry), so they run one at a time.
set(POSDESK_WINE_PREFIX ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
set(POSDESK_WINE_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_wine_case.sh)

foreach(case prefix lifecycle failures dpi_theme)
  set(test_name posdesk_wine_${case})
  add_test(NAME ${test_name} COMMAND bash ${POSDESK_WINE_RUNNER} ${POSDESK_BIN_DIR} ${POSDESK_WINE_PREFIX} ${case})
  set_tests_properties(${test_name} PROPERTIES LABELS wine TIMEOUT 240 RESOURCE_LOCK posdesk_wine_prefix)
  if(case STREQUAL prefix)
    set_tests_properties(${test_name} PROPERTIES FIXTURES_SETUP posdesk_wine)
  else()
    set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED posdesk_wine)
  endif()
endforeach()
