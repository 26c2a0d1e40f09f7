# Every target defined in DIR and the folders below it, in ${OUT}.
function(kelvra_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kelvra_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Programs to look at or work by hand under X, in tests/ and tools/ (named *_gallery,
# *-gallery, *_demo or *_check). No test runs them, so the checking builds
# (scripts/build.sh --sanitize, --fuzz, --tsan) leave them out of `all`: under the
# sanitizers they only added compiles and large links to every CI run. The default
# build still builds them, and any of them builds by name. Called last.
option(KELVRA_BUILD_HAND_PROGRAMS "Build the galleries, demos and checks to work by hand" ON)
function(kelvra_hand_programs)
  if(KELVRA_BUILD_HAND_PROGRAMS)
    return()
  endif()
  kelvra_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(type STREQUAL "EXECUTABLE" AND folder MATCHES "^(tests|tools)(/|$)"
       AND target MATCHES "(_gallery|-gallery|_demo|_check)$")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
endfunction()
