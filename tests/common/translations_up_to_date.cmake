# Runs lupdate over the sources into a copy of each shipped translation file, with the options
# the files are extracted with, and fails when a copy comes out different: the code has texts
# the file lacks (they would show in English) or the file keeps texts the code no longer has.
# `cmake --build build --target update_translations` brings the files up to date.
# Given: LUPDATE, LUPDATE_OPTIONS, SOURCE_DIR, TS_FILES (lists separated by ;) and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(stale "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(
    COMMAND "${LUPDATE}" ${LUPDATE_OPTIONS} -I "${SOURCE_DIR}" -extensions cpp,h "${SOURCE_DIR}"
            -ts "${copy}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name} (${result}):\n${output}${errors}")
  endif()
  file(READ "${ts}" shipped)
  file(READ "${copy}" extracted)
  if(shipped STREQUAL extracted)
    continue()
  endif()
  # New entries come back unfinished; entries the code dropped are gone from the copy.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \r\n]*<translation type=\"unfinished\""
         added "${extracted}")
  list(LENGTH added added_count)
  string(REGEX MATCHALL "<message" shipped_messages "${shipped}")
  string(REGEX MATCHALL "<message" extracted_messages "${extracted}")
  list(LENGTH shipped_messages shipped_count)
  list(LENGTH extracted_messages extracted_count)
  math(EXPR dropped "${shipped_count} + ${added_count} - ${extracted_count}")
  set(detail "")
  foreach(entry IN LISTS added)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${entry}")
    string(APPEND detail "\n    new: ${text}")
  endforeach()
  string(APPEND stale
         "\n  ${name}: ${added_count} texts of the code missing, ${dropped} entries the code no "
         "longer has${detail}")
endforeach()
if(stale)
  message(FATAL_ERROR "The translation files are out of date; run "
                      "`cmake --build build --target update_translations` and translate:${stale}")
endif()
message(STATUS "The translation files hold exactly the texts of the sources.")
