# Qt's meta-object compiler, as one build step per file that declares a QObject class,
# a gadget or a meta namespace, instead of AUTOMOC. AUTOMOC gives every target a step of
# its own (a CMake process that reads all of the target's files) and one more compile
# (its mocs_compilation.cpp, empty when no file needs moc, but with the precompiled
# header all the same): about 850 steps and 1,250 compiles in the checking build, most
# of them for targets without a single QObject.
#
# Which files: as AUTOMOC, a target's listed headers and sources and the header beside
# each source (foo.cpp -> foo.h, foo_p.h), when a line starts with one of the macros.
# A header's output, moc_<name>.cpp, is compiled with the target; a source's,
# <name>.moc, is included by the source itself from the target's moc folder.
#
# moc runs without include folders: it reads only the class declarations of the file it
# is given, and with the folders it would preprocess every header that file includes
# (the grid class header and Qt's own). The output is the same.
get_target_property(KELVRA_MOC Qt6::moc IMPORTED_LOCATION)
set(KELVRA_MOC_MACROS "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)")

# The compiler's own macros, for moc as AUTOMOC gives them (one file for the build).
# Every moc step depends on the file, and scripts/build.sh configures at every run: it
# is replaced only when its content changes, so that an unchanged tree builds nothing.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -dM -E -x c++ /dev/null
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/moc_predefs.h.new RESULT_VARIABLE predefs_result)
if(NOT predefs_result EQUAL 0)
  message(FATAL_ERROR "Cannot list the compiler's predefined macros for moc")
endif()
file(COPY_FILE ${PROJECT_BINARY_DIR}/moc_predefs.h.new ${PROJECT_BINARY_DIR}/moc_predefs.h
     ONLY_IF_DIFFERENT)
file(REMOVE ${PROJECT_BINARY_DIR}/moc_predefs.h.new)

# True in ${OUT} when FILE declares something moc must see.
function(_kelvra_needs_moc file out)
  file(STRINGS "${file}" hits REGEX "${KELVRA_MOC_MACROS}" LIMIT_COUNT 1)
  if(hits)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The files of TARGET that moc reads, absolute, in ${OUT}.
function(_kelvra_moc_candidates target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(candidates "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    list(APPEND candidates ${path})
    if(path MATCHES "^(.*)\\.(cpp|cc|cxx)$")
      foreach(header ${CMAKE_MATCH_1}.h ${CMAKE_MATCH_1}_p.h)
        if(EXISTS ${header})
          list(APPEND candidates ${header})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES candidates)
  set(${out} ${candidates} PARENT_SCOPE)
endfunction()

# Called last, once every target is known. The steps are made here, in the top folder,
# under one utility target per target (a custom command serves only targets of its own
# folder); the target waits for it and compiles or includes what it made.
function(kelvra_meta_objects)
  get_directory_property(definitions DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_DEFINITIONS)
  set(moc_options --include ${PROJECT_BINARY_DIR}/moc_predefs.h)
  foreach(definition IN LISTS definitions QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB)
    list(APPEND moc_options -D${definition})
  endforeach()

  kelvra_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    _kelvra_moc_candidates(${target} candidates)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(moc_dir ${binary_dir}/${target}_moc)
    set(compiled "")
    set(included "")
    foreach(file IN LISTS candidates)
      _kelvra_needs_moc(${file} needed)
      if(NOT needed)
        continue()
      endif()
      get_filename_component(name ${file} NAME_WE)
      if(file MATCHES "\\.(h|hpp)$")
        # One folder per source folder: two headers of one name may meet in a target.
        get_filename_component(folder ${file} DIRECTORY)
        string(MD5 folder_key ${folder})
        string(SUBSTRING ${folder_key} 0 8 folder_key)
        set(output ${moc_dir}/${folder_key}/moc_${name}.cpp)
        list(APPEND compiled ${output})
      else()
        set(output ${moc_dir}/${name}.moc)
        if(output IN_LIST included)
          message(FATAL_ERROR "${target}: two sources named ${name} include ${name}.moc")
        endif()
        list(APPEND included ${output})
      endif()
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)
      add_custom_command(OUTPUT ${output}
                         COMMAND ${KELVRA_MOC} ${moc_options} ${file} -o ${output}
                         DEPENDS ${file} ${KELVRA_MOC} ${PROJECT_BINARY_DIR}/moc_predefs.h
                         COMMENT "moc ${shown}" VERBATIM)
    endforeach()
    if(NOT compiled AND NOT included)
      continue()
    endif()
    add_custom_target(${target}_moc DEPENDS ${compiled} ${included})
    add_dependencies(${target} ${target}_moc)
    if(compiled)
      set_source_files_properties(${compiled} TARGET_DIRECTORY ${target} PROPERTIES GENERATED TRUE)
      target_sources(${target} PRIVATE ${compiled})
    endif()
    if(included)
      target_include_directories(${target} PRIVATE ${moc_dir})
    endif()
  endforeach()
endfunction()
