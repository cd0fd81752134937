# The build-time tools of a cross build (the Windows programs', the web page's).
#
# Builds taglines_rc for the machine that builds, in a folder of this build, from this same
# source: a cross build's compiled resources come from the very tool a Linux build uses.
# Sets TAGLINES_RC and TAGLINES_RC_DEPENDS for tools/resource_compiler/TaglinesResources.cmake.
function(taglines_native_resource_compiler)
  include(ExternalProject)
  set(native_dir ${CMAKE_BINARY_DIR}/native-tools)
  set(rc ${native_dir}/bin/taglines_rc)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTAGLINES_TESTS=OFF -DTAGLINES_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target taglines_rc
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${rc}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(TAGLINES_RC ${rc} PARENT_SCOPE)
  set(TAGLINES_RC_DEPENDS native_tools ${rc} PARENT_SCOPE)
endfunction()
