# One helper per kind of target, so that each folder's CMakeLists stays a few lines.

set(RAVSTAT_DEFINES
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_USE_QSTRINGBUILDER
)

function(ravstat_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
  if(RAVSTAT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE ${RAVSTAT_DEFINES})
endfunction()

# ravstat_add_library(NAME SOURCES ... DEPENDS ... [PRIVATE_DEPENDS ...])
function(ravstat_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  ravstat_warnings(${name})
endfunction()

# ravstat_add_test(NAME SOURCES ... DEPENDS ... [GUI] [SCREEN] [LABELS ...])
# Every test links the project's test main, which fixes locale, time zone and DPI. A test runs
# on the offscreen platform, a SCREEN test on an X display of its own (xvfb-run).
function(ravstat_add_test name)
  cmake_parse_arguments(ARG "GUI;SCREEN" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ravstat_testmain ${ARG_DEPENDS} Qt6::Test)
  ravstat_warnings(${name})
  set(env "RAVSTAT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_SCREEN)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${name} COMMAND ${name})
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${ARG_LABELS}")
endfunction()

# ravstat_add_fuzz(NAME SOURCES ... DEPENDS ...)
# A libFuzzer target, built with clang by scripts/fuzz; the test support headers are at hand for
# its seeds.
function(ravstat_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  ravstat_warnings(${name})
endfunction()

# ravstat_add_bench(NAME SOURCES ... DEPENDS ...)
function(ravstat_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  ravstat_warnings(${name})
endfunction()
