set(VLY_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs under ctest")

# Under -DVLY_SANITIZE=ON every test runs with AddressSanitizer (leaks included) and UBSan; the
# reports that do not count are listed, by the part of Qt or the file that raises them, in
# tests/sanitizer. Naming a part of Qt needs whole stacks: Qt is built without frame pointers,
# so only the slow unwinder sees past its first frame.
set(VLY_SANITIZER_ENVIRONMENT)
if(VLY_SANITIZE)
  set(VLY_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:strict_init_order=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/ubsan.supp:print_stacktrace=1:halt_on_error=1")
endif()

# vly_add_test(<name> SOURCES <files...> [LIBS <libs...>])
# A Qt test executable linked with the wallet library; run by ctest on the offscreen platform.
function(vly_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(VLY_SANITIZE)
    # Test code may divide by zero on purpose; a recoverable check can be suppressed by file, an
    # aborting one cannot. Any other such division still stops the test (halt_on_error).
    target_compile_options(${name} PRIVATE -fsanitize-recover=integer-divide-by-zero)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vlywallet_lib Qt5::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(environment QT_QPA_PLATFORM=offscreen QT_FATAL_WARNINGS=0 ${VLY_SANITIZER_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# vly_add_fuzz(<name> SOURCES <files...> [LIBS <libs...>])
# A libFuzzer target, built only with -DVLY_FUZZ=ON (clang), run by ctest for VLY_FUZZ_SECONDS
# from its seeds in corpus/<name> beside the calling CMakeLists.txt.
function(vly_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VLY_FUZZ)
    return()
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "Fuzz target ${name} has no seed folder ${seeds}")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vlywallet_lib ${F_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${VLY_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=4096 ${work} ${seeds})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    LABELS fuzz TIMEOUT 600)
endfunction()

# vly_add_bench(<name> SOURCES <files...> [LIBS <libs...>])
# A benchmark executable: built with the project, run by hand, never by ctest.
function(vly_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE vlywallet_lib ${B_LIBS})
endfunction()
