# The resource compiler the build runs: this build's own, or in a cross build the one built
# for the building machine (cmake/TaglinesNativeTools.cmake), with what a command must wait for.
if(NOT DEFINED TAGLINES_RC)
  set(TAGLINES_RC taglines_rc)
  set(TAGLINES_RC_DEPENDS taglines_rc)
endif()

# taglines_add_resources(<target> SCRIPT <file.rc> MODULE <file.def> SYMBOL <name>)
#
# Compiles the resource script and module-definition file into
# ${CMAKE_CURRENT_BINARY_DIR}/<target>_resources.cpp, which defines
# `const win::ModuleResources <name>`, and adds that file to <target>. The tool writes a
# depfile naming the icon files the script uses, so changing an icon recompiles as well.
function(taglines_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT;MODULE;SYMBOL" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SCRIPT OR NOT arg_MODULE OR NOT arg_SYMBOL)
    message(FATAL_ERROR
      "usage: taglines_add_resources(<target> SCRIPT <file.rc> MODULE <file.def> SYMBOL <name>)")
  endif()
  get_filename_component(script "${arg_SCRIPT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(module "${arg_MODULE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${TAGLINES_RC} --script "${script}" --module "${module}" --symbol "${arg_SYMBOL}"
            --output "${output}" --depfile "${output}.d"
    DEPENDS ${TAGLINES_RC_DEPENDS} "${script}" "${module}"
    DEPFILE "${output}.d"
    COMMENT "Compiling the resources of ${arg_SCRIPT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

# taglines_add_icon(<target> ICON <file.ico> SYMBOL <name>)
#
# Compiles the 32×32 16-colour image of the icon file into
# ${CMAKE_CURRENT_BINARY_DIR}/<target>_icon.cpp, which defines
# `const machine::IconImage <name>`, and adds that file to <target>, which must see
# platform/machine/icon_image.h (link machine_icon).
function(taglines_add_icon target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;SYMBOL" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_ICON OR NOT arg_SYMBOL)
    message(FATAL_ERROR "usage: taglines_add_icon(<target> ICON <file.ico> SYMBOL <name>)")
  endif()
  get_filename_component(icon "${arg_ICON}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${TAGLINES_RC} --icon "${icon}" --symbol "${arg_SYMBOL}" --output "${output}"
    DEPENDS ${TAGLINES_RC_DEPENDS} "${icon}"
    COMMENT "Compiling the icon ${arg_ICON}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
