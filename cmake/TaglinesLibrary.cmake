# taglines_library(<name> [INTERFACE]
#                  [SOURCES <file>...]
#                  [HEADERS <file>...]          what a user of <name> may include
#                  [HOST_HEADERS <file>...]     what only <name>_host offers
#                  [PRIVATE_HEADERS <file>...]  what only <name>'s own sources (and <name>_private) see
#                  [USES <lib>...]              what HEADERS need, passed on to users
#                  [USES_PRIVATELY <lib>...]    what only the sources need
#                  [HOST_USES <lib>...])        what HOST_HEADERS need
#
# A library of one layer with exactly the include paths it is allowed. Each group of headers is
# linked into a folder of its own under ${CMAKE_BINARY_DIR}/include, at the path it has in the
# source tree, so every file keeps including "platform/dos/dos.h" and the like, and a header
# is reachable only through a library that offers it. There is no global include directory:
# an include of a layer a target does not link fails to compile.
#
# Faces of one library:
#   <name>          HEADERS; what programs (or any user) link.
#   <name>_host     (with HOST_HEADERS) HEADERS and HOST_HEADERS: resets, inspection and fault injection that hosts,
#                   tests and the machine's own power-on use, and programs never see.
#   <name>_private  (with PRIVATE_HEADERS) every group: for the unit tests of <name>'s insides.
function(taglines_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" ""
    "SOURCES;HEADERS;HOST_HEADERS;PRIVATE_HEADERS;USES;USES_PRIVATELY;HOST_USES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "taglines_library(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_INTERFACE)
    add_library(${name} INTERFACE)
    set(public INTERFACE)
    set(private INTERFACE)
  else()
    add_library(${name} STATIC ${arg_SOURCES})
    set(public PUBLIC)
    set(private PRIVATE)
  endif()
  _taglines_stage_headers(${name} public_dir ${arg_HEADERS})
  target_include_directories(${name} ${public} ${public_dir})
  target_link_libraries(${name} ${public} ${arg_USES})
  if(arg_USES_PRIVATELY)
    target_link_libraries(${name} ${private} ${arg_USES_PRIVATELY})
  endif()

  if(arg_HOST_HEADERS)
    add_library(${name}_host INTERFACE)
    _taglines_stage_headers(${name}_host host_dir ${arg_HOST_HEADERS})
    target_include_directories(${name}_host INTERFACE ${host_dir})
    target_link_libraries(${name}_host INTERFACE ${name} ${arg_HOST_USES})
  endif()
  if(arg_PRIVATE_HEADERS)
    add_library(${name}_private INTERFACE)
    _taglines_stage_headers(${name}_private private_dir ${arg_PRIVATE_HEADERS})
    target_include_directories(${name}_private INTERFACE ${private_dir})
    target_link_libraries(${name}_private INTERFACE ${name} ${arg_USES_PRIVATELY})
    if(arg_HOST_HEADERS)
      target_link_libraries(${name}_private INTERFACE ${name}_host)
    endif()
  endif()
  if(NOT arg_INTERFACE)
    target_include_directories(${name} PRIVATE ${host_dir} ${private_dir})
    target_link_libraries(${name} PRIVATE ${arg_HOST_USES})
  endif()
endfunction()

# Links each header (relative to the current source folder) into a fresh folder for <face>
# and sets <out_dir> to that folder. The folder is emptied first, so a header taken off a list
# is no longer reachable.
function(_taglines_stage_headers face out_dir)
  set(dir "${CMAKE_BINARY_DIR}/include/${face}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(header IN LISTS ARGN)
    get_filename_component(source "${header}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "${face}: no header ${source}")
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    get_filename_component(parent "${dir}/${relative}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${source}" "${dir}/${relative}" SYMBOLIC)
  endforeach()
  set(${out_dir} "${dir}" PARENT_SCOPE)
endfunction()
