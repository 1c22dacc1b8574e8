# Run after a test program is linked: lists its GoogleTest suites and writes one CTest entry per
# suite or group of small neighbouring suites, so that a program is started a few times rather
# than once per test. A failure still names its test in the program's output
# ("[  FAILED  ] Suite.Test", or the last "[ RUN      ]" line before a crash).
#
# -D PROGRAM=<test program> -D OUT=<file to write> -D PROPS=<list of properties for every entry>
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# Suites in the program's order with their test counts. Suite lines start in the first column
# ("Suite." or "Prefix/Suite.  # TypeParam = ..."); test lines are indented.
set(suites)
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(current "${CMAKE_MATCH_1}")
    if(NOT DEFINED count_${current})
      list(APPEND suites "${current}")
      set(count_${current} 0)
    endif()
  elseif(current AND line MATCHES "^  ([^ ]+)")
    math(EXPR count_${current} "${count_${current}} + 1")
    list(APPEND tests_${current} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Neighbouring small suites share one start of the program (each start of a sanitizer build costs
# about a second of processor time, more than most suites' tests): an entry takes suites until it
# holds ${kMaxSuites} suites or ${kMaxTests} tests. Every suite must pass whichever suites ran before
# it in its process.
set(kMaxSuites 4)
set(kMaxTests 24)
# Suites that play sample levels through the program take minutes each on a loaded machine, and each
# test of the sample tree's read loads the whole tree: each of their tests gets an entry of its own,
# so that CTest spreads them over the cores and no entry nears its time-out.
set(kAlone "(RunTest|OrderedFirst|PlayThroughTest|LevelPlayTest|SoakTest|WinTest|FailureTest|SampleDataRead)$")
set(script "")
set(names)
set(filter "")
set(tests 0)
macro(flush)
  if(names)
    list(JOIN names "+" entry)
    string(APPEND script "add_test([==[${entry}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND script "set_tests_properties([==[${entry}]==] PROPERTIES ${PROPS})\n")
  endif()
  set(names)
  set(filter "")
  set(tests 0)
endmacro()
foreach(suite IN LISTS suites)
  if(suite MATCHES "${kAlone}")
    flush()
    foreach(test IN LISTS tests_${suite})
      set(names "${suite}.${test}")
      set(filter "${suite}.${test}")
      flush()
    endforeach()
    continue()
  endif()
  list(LENGTH names held)
  math(EXPR after "${tests} + ${count_${suite}}")
  if(held GREATER_EQUAL kMaxSuites OR (held GREATER 0 AND after GREATER kMaxTests) OR
     (held GREATER 0 AND suite MATCHES "${kAlone}"))
    flush()
  endif()
  list(APPEND names "${suite}")
  if(filter)
    string(APPEND filter ":")
  endif()
  string(APPEND filter "${suite}.*")
  math(EXPR tests "${tests} + ${count_${suite}}")
endforeach()
flush()
file(WRITE "${OUT}" "${script}")
