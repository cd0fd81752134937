# Run by CPack on its staging tree just before it packs it, after CPACK_STRIP_FILES has stripped
# the programs: takes out of every ELF file the sections Debian's dh_strip takes out and
# lintian asks about (binary-has-unneeded-section), .comment (the compilers' and the static
# C++ run-time's version strings) and .note. The named notes (.note.gnu.build-id, the ABI tag,
# the property note the loader reads) stay.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  message(FATAL_ERROR "no staging folder '${CPACK_TEMPORARY_INSTALL_DIRECTORY}'")
endif()
if(NOT EXISTS "${CPACK_TAGLINES_OBJCOPY}")
  message(FATAL_ERROR "no objcopy ('${CPACK_TAGLINES_OBJCOPY}') to take sections out with")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_TAGLINES_OBJCOPY}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objcopy could not take .comment and .note out of ${file}")
  endif()
endforeach()
