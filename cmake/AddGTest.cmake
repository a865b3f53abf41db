# cg_add_gtest(target sources...): a GoogleTest executable, linked with cg::gtest and
# registered with CTest.
#
# Natively every test case becomes its own CTest test (gtest_discover_tests).
# In a cross build the executable is registered once and CTest runs it through
# CMAKE_CROSSCOMPILING_EMULATOR (scripts/wine-run.sh for the Windows build): discovering
# the cases would mean running the executable, and under Wine its case listing comes with
# CRLF line ends, which CMake's discovery script does not parse. One Wine process per
# executable is also much faster than one per case. A failing run's output names the
# failing cases.
function(cg_add_gtest target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE cg::gtest)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
