# Initial cache of the fuzz build: clang, with address, undefined-behaviour and coverage
# instrumentation in every library, so that libFuzzer sees into the code under test.
# Use: cmake -S . -B build-fuzz -G Ninja -C fuzz/FuzzBuild.cmake
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
# Optimised, but with the asserts that guard the tables' indices left in.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g" CACHE STRING "")
set(CMAKE_CXX_FLAGS
    "-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
    CACHE STRING "")
set(PUZZLE_FUZZ ON CACHE BOOL "")
# The sanitizers check what the hardening flags would; _FORTIFY_SOURCE would only get in their way.
set(PUZZLE_HARDENING OFF CACHE BOOL "")
# The fuzz targets' runs are this build's tests; the test suite runs in the other builds.
set(BUILD_TESTING OFF CACHE BOOL "")
