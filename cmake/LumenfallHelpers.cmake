# Build helpers shared by every folder.
#
# Each source folder is one library whose sources are the .cpp files it holds,
# so adding a file needs no edit here.

set(LUMENFALL_WARNINGS -Wall -Wextra)

# lumenfall_library(NAME [DEPS dep...])  — library from the .cpp files of the current folder.
function(lumenfall_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${LUMENFALL_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lumenfall_test_suite(NAME [DEPS dep...])  — one GoogleTest program from the *_test.cpp files
# of the current folder, registered with CTest test by test.
function(lumenfall_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
  add_executable(${name} ${sources} ${support})
  target_compile_options(${name} PRIVATE ${LUMENFALL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lumenfall_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    LUMENFALL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    LUMENFALL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # intercept_tls_get_addr=0: the leak checker otherwise guesses the bounds of a dynamically
  # loaded library's thread-local block from the 16 bytes before it; when the block lands 16
  # bytes into a page (one allocation in 256 of its size class), it reads the allocator's
  # chunk header as bounds and its tracer dies scanning near address zero. The GL driver's
  # block is such a block. Without the interception no leak goes unseen: the checker counts
  # what the dynamic linker allocates, these blocks included, as reachable and scans it.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0")
endfunction()

# lumenfall_fuzzer(NAME SOURCE [DEPS dep...])  — a libFuzzer program.
function(lumenfall_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# lumenfall_benchmark(NAME SOURCE [DEPS dep...])  — a Google Benchmark program.
function(lumenfall_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${LUMENFALL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# The version header every program includes for --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumenfall_version.h.in
               ${PROJECT_BINARY_DIR}/generated/lumenfall_version.h @ONLY)

# lumenfall_program_info(TARGET PROGRAM)  — gives TARGET "lumenfall_version.h" and
# "program_help.h", the --help text of PROGRAM made from the README's command-line section.
function(lumenfall_program_info target program)
  set(dir ${PROJECT_BINARY_DIR}/generated/${program})
  add_custom_command(OUTPUT ${dir}/program_help.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND lumenfall-docgen ${PROJECT_SOURCE_DIR}/README.md ${program} help ${dir}/program_help.h
    DEPENDS lumenfall-docgen ${PROJECT_SOURCE_DIR}/README.md
    COMMENT "The --help text of ${program} from README.md")
  target_sources(${target} PRIVATE ${dir}/program_help.h)
  target_include_directories(${target} PRIVATE ${dir} ${PROJECT_BINARY_DIR}/generated)
endfunction()
