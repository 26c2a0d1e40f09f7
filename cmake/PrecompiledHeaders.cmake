# Precompiled headers. Most of a compile here is parsing headers: the standard
# library, Qt's and, in the grid's files, the grid class header. Each kind of
# target shares one precompiled header, built once per build folder by a small
# object library and taken by the others through REUSE_FROM.
#
# A target's kind follows from what it links, directly or through others:
#   core     Qt Core (every library)       the standard library and Qt Core
#   widgets  Qt Widgets                    core + Qt Gui and Qt Widgets
#   grid     the grid (grid_widget_usage)  widgets + the grid class header
# and a test adds GoogleTest's or QtTest's header on top of its kind. A target
# whose own compile options differ from the build's (the *_tsan variants of the
# other builds) compiles without one, since a precompiled header only serves
# compiles with the same options.
#
# KELVRA_PCH=OFF turns them off (to check that every file includes what it uses).
option(KELVRA_PCH "Precompile the common headers" ON)

set(KELVRA_PCH_HEADERS_core
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <map> <memory>
  <optional> <set> <stdexcept> <string> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QPointer> <QString> <QStringList> <QTimer> <QVariant>)
set(KELVRA_PCH_HEADERS_widgets ${KELVRA_PCH_HEADERS_core}
  <QApplication> <QColor> <QCursor> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QMouseEvent> <QPainter> <QPixmap> <QStyle> <QWidget>)
set(KELVRA_PCH_HEADERS_grid ${KELVRA_PCH_HEADERS_widgets}
  "${PROJECT_SOURCE_DIR}/src/grid/core/zad_irurur_oziz.h")
set(KELVRA_PCH_LIBS_core Qt6::Core)
set(KELVRA_PCH_LIBS_widgets Qt6::Widgets)
set(KELVRA_PCH_LIBS_grid grid_widget_usage Qt6::Widgets)

# The libraries TARGET links, directly or through others, in ${OUT}.
function(_kelvra_link_closure target out)
  get_property(known GLOBAL PROPERTY _kelvra_closure_${target} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY _kelvra_closure_${target})
    set(${out} ${closure} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _kelvra_closure_${target} "")
  set(closure "")
  get_target_property(type ${target} TYPE)
  set(direct "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
      list(APPEND direct ${links})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND direct ${interface})
  endif()
  foreach(item IN LISTS direct)
    # $<LINK_ONLY:x> as CMake writes a static library's private links.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(TARGET ${item})
      list(APPEND closure ${item})
      _kelvra_link_closure(${item} sub)
      list(APPEND closure ${sub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY _kelvra_closure_${target} "${closure}")
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Makes the precompiled header of one kind (once) and names its target in ${OUT}.
function(_kelvra_pch_target kind test out)
  set(name kelvra_pch_${kind}${test})
  if(NOT TARGET ${name})
    set(headers ${KELVRA_PCH_HEADERS_${kind}})
    set(libs ${KELVRA_PCH_LIBS_${kind}})
    if(test STREQUAL "_gtest")
      list(APPEND headers <gtest/gtest.h>)
      list(APPEND libs GTest::gtest)
    elseif(test STREQUAL "_qtest")
      # Qt6::Test gives each target its own QT_TESTCASE_BUILDDIR, which a shared
      # header cannot hold: take its headers, not its definitions.
      list(APPEND headers <QtTest>)
      list(APPEND libs Qt6::Widgets)
    endif()
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp)
    target_link_libraries(${name} PRIVATE ${libs})
    if(test STREQUAL "_qtest")
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE QT_TESTLIB_LIB)
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()


# Gives every C++ target of the project its precompiled header; called last.
function(kelvra_precompile_headers)
  if(NOT KELVRA_PCH)
    return()
  endif()
  kelvra_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^kelvra_pch_")
      continue()
    endif()
    # A target starts with its folder's compile options; one that adds its own is left out.
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(folder ${target} SOURCE_DIR)
    get_property(folder_options DIRECTORY ${folder} PROPERTY COMPILE_OPTIONS)
    if(options AND NOT "${options}" STREQUAL "${folder_options}")
      continue()
    endif()
    _kelvra_link_closure(${target} closure)
    if("grid_widget_usage" IN_LIST closure OR target STREQUAL "grid_widget_usage")
      set(kind grid)
    elseif("Qt6::Widgets" IN_LIST closure)
      set(kind widgets)
    elseif("Qt6::Core" IN_LIST closure)
      set(kind core)
    else()
      continue()
    endif()
    set(test "")
    if("Qt6::Test" IN_LIST closure)
      set(test _qtest)
      if(kind STREQUAL "core")
        set(kind widgets)
      endif()
    elseif("GTest::gtest" IN_LIST closure)
      set(test _gtest)
    endif()
    _kelvra_pch_target(${kind} "${test}" pch)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endforeach()
endfunction()
