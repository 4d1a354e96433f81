# Run by cpack between the install into its staging folder and the packing: strips
# the programs as Debian's own tools do, dropping the debug information and the
# compiler's .comment and .note sections that nothing at run time reads.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_TARVELON_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
