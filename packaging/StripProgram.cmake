# Run by CPack on the staged files before it packs them: strips the program as Debian's
# packaging helpers do.
find_program(STRIP strip REQUIRED)
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_BABYBLOOM_PROGRAM}")
if(NOT programs)
  message(FATAL_ERROR "no ${CPACK_BABYBLOOM_PROGRAM} under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
