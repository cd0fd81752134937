# The build-time tools of a cross build (the Windows programs', the web page's).
#
# Builds taglines_rc for the machine that builds, in a folder of this build, from this same
# source: a cross build's compiled resources come from the very tool a Linux build uses. For
# the Windows build, with the tests, it builds there too the native program that drives the
# Windows desktop programs under Wine in an X server (TAGLINES_WINE_DESKTOP_TESTS,
# tests/windows).
# Sets TAGLINES_RC and TAGLINES_RC_DEPENDS for tools/resource_compiler/TaglinesResources.cmake.
function(taglines_native_resource_compiler)
  include(ExternalProject)
  set(native_dir ${CMAKE_BINARY_DIR}/native-tools)
  set(rc ${native_dir}/bin/taglines_rc)
  set(targets taglines_rc)
  set(native_tests OFF)
  if(WIN32 AND TAGLINES_TESTS)
    set(native_tests ON)
    list(APPEND targets taglines_wine_desktop_tests)
    set(TAGLINES_WINE_DESKTOP_TESTS ${native_dir}/bin/taglines_wine_desktop_tests PARENT_SCOPE)
  endif()
  ExternalProject_Add(native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTAGLINES_TESTS=${native_tests}
               -DTAGLINES_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j8 --target ${targets}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${rc}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(TAGLINES_RC ${rc} PARENT_SCOPE)
  set(TAGLINES_RC_DEPENDS native_tools ${rc} PARENT_SCOPE)
endfunction()
