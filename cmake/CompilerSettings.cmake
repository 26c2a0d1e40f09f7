add_compile_options(-Wall -Wextra)
# mold links the 200-odd test and fuzz programs many times faster than the
# system linker, and every build variant takes it.
find_program(KELVRA_MOLD mold)
if(KELVRA_MOLD)
  add_link_options(-fuse-ld=mold)
else()
  message(WARNING "mold not found: linking with the system linker, which is several times "
                  "slower. scripts/install-deps.sh installs it (Debian package mold).")
endif()
add_compile_definitions(KELVRA_DEVICE_TYPE=${Device_Type} QT_NO_KEYWORDS)
if(KELVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# libFuzzer's coverage: every library carries its hooks; only the fuzz targets link
# libFuzzer itself (kelvra_fuzz). The checking build (scripts/build.sh --sanitize)
# turns it on beside KELVRA_SANITIZE, so the tests and the fuzz targets share one
# set of objects; without libFuzzer linked, the sanitizer runtime answers the hooks.
if(KELVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVRA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# ThreadSanitizer build of the tests that start threads (kelvra_gtest THREADS).
if(KELVRA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The checking builds must fit a CI machine's disk: with full debug information,
# no optimisation and a dynamic relocation per pointer, the statically linked
# AddressSanitizer tests took about 30 GB. Line tables still give a report its
# files and lines; -O1 is what AddressSanitizer is meant to run at; packed
# relative relocations shrink what the sanitizers' many static records need.
if(KELVRA_SANITIZE OR KELVRA_FUZZ OR KELVRA_TSAN)
  add_compile_options(-g1)
  include(CheckLinkerFlag)
  # Not with mold 1.x: it packs them without the C library's version mark, and the
  # program then does not start ("DT_RELR without GLIBC_ABI_DT_RELR dependency").
  if(NOT KELVRA_MOLD)
    check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KELVRA_SYSTEM_LD_PACKS_RELOCS)
  endif()
  if(KELVRA_SYSTEM_LD_PACKS_RELOCS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
endif()
# -O1 is what the sanitizers are meant to run at, and compiles faster than -O2.
if(KELVRA_SANITIZE OR KELVRA_TSAN)
  add_compile_options(-O1)
endif()
if(KELVRA_TSAN AND (KELVRA_SANITIZE OR KELVRA_FUZZ))
  message(FATAL_ERROR "KELVRA_TSAN is a build of its own, without KELVRA_SANITIZE and KELVRA_FUZZ")
endif()
# A precompiled header carries no time stamp, so that ccache can serve the compiles
# that take it from another build folder.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# Every test that starts threads is built and run by the ThreadSanitizer build
# (scripts/test.sh --tsan): `ctest -L threads` after building `thread_tests`. A test
# marks itself with THREADS; a test named *_tsan, a ThreadSanitizer variant, is marked
# by its name.
add_custom_target(thread_tests)

# WAITS marks a test that spends its time waiting on real time-outs (a scan against the
# gateway simulator), not computing: scripts/test.sh runs the tests labelled "waits" in a
# pool of their own beside the others, so that their sleeping does not hold the cores the
# computing tests queue for.

# Registers a GoogleTest executable; each test case becomes one ctest entry.
# THREADS marks a test that starts threads, for the ThreadSanitizer build; WAITS as above.
function(kelvra_gtest name)
  cmake_parse_arguments(ARG "THREADS;WAITS" "" "SOURCES;LIBS;FUNCTIONS;LONG_FUNCTIONS;IGNORED_FUNCTIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/offscreen_default.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gtest_main)
  if(name MATCHES "_tsan$")
    set(ARG_THREADS ON)
  endif()
  # One environment variable only: a list here would be cut at its first ";". Test
  # data are found through KELVRA_TESTDATA_DIR, compiled into test_support.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set(labels)
  if(ARG_THREADS)
    add_dependencies(thread_tests ${name})
    list(APPEND labels threads)
  endif()
  if(ARG_WAITS)
    list(APPEND labels waits)
  endif()
  # The discovery's script would take a second label for a property name: two labels go
  # as one text joined by ",", which ctest -L threads and -L waits each match.
  if(labels)
    list(JOIN labels "," label_text)
    list(APPEND properties LABELS ${label_text})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# Registers a QtTest executable (windows and controls, run offscreen).
# THREADS and WAITS as for kelvra_gtest.
function(kelvra_qtest name)
  cmake_parse_arguments(ARG "THREADS;WAITS" "" "SOURCES;LIBS;FUNCTIONS;LONG_FUNCTIONS;IGNORED_FUNCTIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/offscreen_default.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  # tests/support's headers (the hung-test limit of every wait).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The project's files by path, as test_support has them: the test runs from any
  # folder without ctest's environment.
  target_compile_definitions(${name} PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             KELVRA_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # A binary whose test functions each run for minutes under the sanitizers is
  # registered one function a test, so that they run side by side; LONG_FUNCTIONS
  # are given a longer limit than the default.
  if(ARG_FUNCTIONS OR ARG_LONG_FUNCTIONS)
    set(tests)
    foreach(fn IN LISTS ARG_FUNCTIONS ARG_LONG_FUNCTIONS)
      add_test(NAME ${name}_${fn} COMMAND ${name} ${fn})
      list(APPEND tests ${name}_${fn})
    endforeach()
    foreach(fn IN LISTS ARG_LONG_FUNCTIONS)
      set_tests_properties(${name}_${fn} PROPERTIES TIMEOUT 900)
    endforeach()
    # A function added later and not listed would never run: this test says so.
    add_test(NAME ${name}_registers_every_function
             COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:${name}> "-DLISTED=${ARG_FUNCTIONS};${ARG_LONG_FUNCTIONS}"
                     "-DIGNORED=${ARG_IGNORED_FUNCTIONS}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckTestFunctions.cmake)
    list(APPEND tests ${name}_registers_every_function)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # QtTest's own watchdog ends a function after 8 minutes: a long one is given
  # the limit ctest gives it.
  foreach(fn IN LISTS ARG_LONG_FUNCTIONS)
    set_tests_properties(${name}_${fn} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=900000")
  endforeach()
  if(ARG_THREADS OR name MATCHES "_tsan$")
    add_dependencies(thread_tests ${name})
    set_property(TEST ${tests} APPEND PROPERTY LABELS threads)
  endif()
  if(ARG_WAITS)
    set_property(TEST ${tests} APPEND PROPERTY LABELS waits)
  endif()
endfunction()
include(GoogleTest)
