# Qt's meta-object compiler for every target with AUTOMOC, through a wrapper that
# drops the include folders (cmake/moc_own_file_only.sh.in says why).
get_target_property(KELVRA_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_own_file_only.sh.in
               ${PROJECT_BINARY_DIR}/moc_own_file_only.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)

# Called last, once every target is known.
function(kelvra_moc_own_file_only)
  kelvra_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc_own_file_only.sh)
    endif()
  endforeach()
endfunction()
