# How every target of the tree is compiled, in the native build and the web build alike: one
# include root, the warnings, and the two switches of the test command. Given to each target
# once all of them are defined (puzzle_apply_build_rules at the end of the top list), so no
# setting holds for a whole folder, and a target added later gets the same without a line of
# its own.

# The test command turns this on, so that a warning fails it; a developer's build only shows them.
option(PUZZLE_WERROR "Treat compiler warnings as errors" OFF)
# The test command turns this on too, so that the asserts guarding the tables' indices stay in
# an optimised build and the death tests that check them run.
option(PUZZLE_ASSERTS "Keep assert() in optimised builds" OFF)

# The commands' watch, the window's worker runs and pelvane's solver all start threads.
find_package(Threads REQUIRED)

# Directory and every folder of the build below it, each before the folders below it, into
# OutVar: what the build rules here and the tests' locale (cmake/test-locale) walk.
function(puzzle_folders_under Directory OutVar)
  set(Found ${Directory})
  get_property(Folders DIRECTORY ${Directory} PROPERTY SUBDIRECTORIES)
  foreach(Folder IN LISTS Folders)
    puzzle_folders_under(${Folder} Below)
    list(APPEND Found ${Below})
  endforeach()
  set(${OutVar} ${Found} PARENT_SCOPE)
endfunction()

# puzzle_apply_build_rules(ROOT): every target that compiles sources under the calling folder
# gets ROOT as its include root, so every header is named by its path from there
# ("korvel/Unit1.h", "classlib/graphics/Graphics.h") and the two programs' like-named files never
# stand in for each other; and the warnings, -Werror and -UNDEBUG as the switches say. Compile
# options follow the build type's flags, so -UNDEBUG undoes their -DNDEBUG.
function(puzzle_apply_build_rules Root)
  puzzle_folders_under(${CMAKE_CURRENT_SOURCE_DIR} Folders)
  set(Targets "")
  foreach(Folder IN LISTS Folders)
    get_property(Here DIRECTORY ${Folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND Targets ${Here})
  endforeach()
  foreach(Target IN LISTS Targets)
    get_target_property(Type ${Target} TYPE)
    if(Type STREQUAL "INTERFACE_LIBRARY" OR Type STREQUAL "UTILITY")
      continue()
    endif()
    target_include_directories(${Target} PRIVATE ${Root})
    target_compile_options(${Target} PRIVATE -Wall -Wextra $<$<BOOL:${PUZZLE_WERROR}>:-Werror>
                                             $<$<BOOL:${PUZZLE_ASSERTS}>:-UNDEBUG>)
    # GCC 12 warns of an overlapping copy inside the standard library's own operator+ of a
    # literal and a moved string once that is inlined at -O3 (the Release build); GCC 13 no
    # longer does. Nothing of ours overlaps, so only that compiler is told to keep quiet.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${Target} PRIVATE -Wno-restrict)
    endif()
  endforeach()
endfunction()
