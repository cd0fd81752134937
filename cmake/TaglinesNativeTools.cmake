# The build-time tools of a cross build (the Windows programs', the web page's).
#
# Builds taglines_rc for the machine that builds, in a folder of this build, from this same
# source: a cross build's compiled resources come from the very tool a Linux build uses. It
# builds there too the program that writes tagtool's code page tables from iconv
# (TAGLINES_CODE_PAGE_TABLES), for neither Windows nor the browser has glibc's; and for the
# Windows build with the tests the native program that drives the Windows desktop programs
# under Wine in an X server (TAGLINES_WINE_DESKTOP_TESTS, tests/windows) and the Linux tagtool
# that the Windows one is compared with (TAGLINES_NATIVE_TAGTOOL).
# Sets TAGLINES_RC and TAGLINES_RC_DEPENDS for tools/resource_compiler/TaglinesResources.cmake,
# and TAGLINES_CODE_PAGE_TABLES for tools/tagtool.
function(taglines_native_resource_compiler)
  include(ExternalProject)
  set(native_dir ${CMAKE_BINARY_DIR}/native-tools)
  set(rc ${native_dir}/bin/taglines_rc)
  set(tables_tool ${native_dir}/bin/taglines_code_page_tables)
  set(targets taglines_rc taglines_code_page_tables)
  set(byproducts ${rc} ${tables_tool})
  set(native_tests OFF)
  if(WIN32 AND TAGLINES_TESTS)
    set(native_tests ON)
    list(APPEND targets taglines_wine_desktop_tests tagtool)
    set(TAGLINES_WINE_DESKTOP_TESTS ${native_dir}/bin/taglines_wine_desktop_tests PARENT_SCOPE)
    set(TAGLINES_NATIVE_TAGTOOL ${native_dir}/bin/tagtool PARENT_SCOPE)
  endif()
  ExternalProject_Add(native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTAGLINES_TESTS=${native_tests}
               -DTAGLINES_BENCHMARKS=${native_tests}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j8 --target ${targets}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${byproducts}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(TAGLINES_RC ${rc} PARENT_SCOPE)
  set(TAGLINES_RC_DEPENDS native_tools ${rc} PARENT_SCOPE)
  # tagtool's conversions as tables, from the native build's iconv (tools/tagtool).
  set(tables ${CMAKE_BINARY_DIR}/generated/code_page_tables.cpp)
  add_custom_command(OUTPUT ${tables}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${tables_tool} > ${tables}.new
    COMMAND ${CMAKE_COMMAND} -E rename ${tables}.new ${tables}
    DEPENDS native_tools ${tables_tool}
    COMMENT "Writing tagtool's code page tables from iconv")
  add_custom_target(code_page_tables DEPENDS ${tables})
  set(TAGLINES_CODE_PAGE_TABLES ${tables} PARENT_SCOPE)
endfunction()
