# Runs every bench executable with --benchmark_list_tests and fails unless each lists exactly the
# benchmarks its own file declares with BENCHMARK(): a bench linked with the objects of its whole
# batch (bench/CMakeLists.txt) must run neither none of its own nor those of the other files.
# Given: BENCHES, a list of <executable>|<source> pairs separated by ;.
set(wrong "")
foreach(pair IN LISTS BENCHES)
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 executable)
  list(GET parts 1 source)
  get_filename_component(name "${executable}" NAME)

  file(STRINGS "${source}" lines REGEX "^BENCHMARK\\(")
  set(declared "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^BENCHMARK\\(([A-Za-z0-9_]+)\\).*" "\\1" benchmark "${line}")
    list(APPEND declared "${benchmark}")
  endforeach()
  list(REMOVE_DUPLICATES declared)
  list(SORT declared)

  execute_process(COMMAND "${executable}" --benchmark_list_tests
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(APPEND wrong "${name} failed (${result}): ${errors}\n")
    continue()
  endif()
  # A listed name is the function's, then /arguments and /options.
  string(REGEX REPLACE "\n$" "" output "${output}")
  string(REPLACE "\n" ";" listed_lines "${output}")
  set(listed "")
  foreach(line IN LISTS listed_lines)
    string(REGEX REPLACE "/.*$" "" benchmark "${line}")
    list(APPEND listed "${benchmark}")
  endforeach()
  list(REMOVE_DUPLICATES listed)
  list(SORT listed)

  if(NOT listed STREQUAL declared)
    string(APPEND wrong "${name} lists \"${listed}\", its file declares \"${declared}\"\n")
  endif()
endforeach()
list(LENGTH BENCHES count)
if(wrong)
  message(FATAL_ERROR "benches that do not run their own benchmarks:\n${wrong}")
endif()
message(STATUS "${count} benches list their own benchmarks")
