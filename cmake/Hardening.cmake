# The compiler and linker flags that Debian builds its packages with (dpkg-buildflags with
# hardening=+all), so that the programs we ship are hardened the same way, and the path maps
# that keep the build folder out of the binaries, so that two builds of one source in two
# folders give the same bytes. The sanitizer and fuzz builds turn the hardening off: their
# run-times do their own checking, and _FORTIFY_SOURCE only hides faults from them.
option(PUZZLE_HARDENING "Build with the distribution's hardening flags" ON)

# __FILE__ in an assert and the debug information name files from the top of the tree.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" binary_dir_inside)
if(NOT binary_dir_inside)
  add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build")
endif()

if(PUZZLE_HARDENING)
  # Position-independent executables, with every static library compiled as -fPIE too:
  # -fPIC there would let each global function be interposed, which keeps the compiler from
  # inlining it and halves the speed of the drop engine's inner loop.
  add_compile_options(-fPIE)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Newer Debian releases add these two on the processors that have them; hardening-check
  # looks for both.
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
  # _FORTIFY_SOURCE needs the optimiser; a Debug build at -O0 would only warn about it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
