# The web build's own settings: emscripten's compiler and linker run with the system cache in
# this build's folder (Debian's is frozen and holds no libraries) and with node's acorn, which
# its optimiser needs, found through NODE_PATH; the cache's first build takes at most 8 cores.
# They are given to every compile and link, so a plain `cmake --build build/web` works as well
# as the preset.
set(TAGLINES_EMSCRIPTEN_CACHE "${CMAKE_BINARY_DIR}/emscripten-cache")
set(_web_environment env "EM_CACHE=${TAGLINES_EMSCRIPTEN_CACHE}" "EM_FROZEN_CACHE="
                     "NODE_PATH=/usr/share/nodejs" "EMCC_CORES=8")
set(CMAKE_CXX_COMPILER_LAUNCHER ${_web_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${_web_environment})

# taglines_web_exceptions(<target>)
#
# Builds <target> with C++ exceptions, which emscripten leaves out by default: tagtool reports
# its errors by them. Only tagtool's own code is, as no exception of it passes through the
# libraries it shares with the programs, which never throw: emscripten's exceptions make a
# call that may throw one a call through JavaScript, thousands of them before deskquote's
# first picture.
function(taglines_web_exceptions target)
  target_compile_options(${target} PRIVATE -fexceptions)
  target_link_options(${target} PRIVATE -fexceptions)
endfunction()

# taglines_link_web_module(<target> <factory> [WAITS] [FILES] [AT_ONCE])
#
# Links <target> as an ES module (<target>.js beside <target>.wasm) whose default export
# <factory> makes one instance of the program: each run on the page is a fresh instance, so
# every run starts with the machine and the program at their start values, as a process does.
# The page gives each instance its arguments and environment (ENV) before it starts, and hears
# its end (onExit). With FILES, the program has emscripten's file system in memory (FS), in
# which the page puts its files and finds what it wrote. Without, it has none, which would be
# half of its script and a millisecond of its start: the web host's DOS serves the page's
# collection from memory, and the C library's calls for other files fail as for a missing
# file (platform/host/web/web_no_files.js). With WAITS, the program's waits yield to the browser
# through Asyncify (which a program that never waits, tagtool, is spared: it costs size). With
# AT_ONCE, the browser is asked to compile the whole script as it comes, for a module whose
# start calls most of it (platform/host/web/web_compile_at_once.js). No port is named, so
# nothing is downloaded.
function(taglines_link_web_module target factory)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WAITS;FILES;AT_ONCE" "" "")
  set(runtime_methods ENV)
  if(arg_FILES)
    set(runtime_methods ENV,FS)
  else()
    set(no_files "${PROJECT_SOURCE_DIR}/platform/host/web/web_no_files.js")
    target_link_options(${target} PRIVATE "SHELL:-s FILESYSTEM=0" "SHELL:--js-library ${no_files}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${no_files}")
  endif()
  target_link_options(${target} PRIVATE
    "SHELL:-s MODULARIZE=1" "SHELL:-s EXPORT_ES6=1" "SHELL:-s EXPORT_NAME=${factory}"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXPORTED_RUNTIME_METHODS=[${runtime_methods}]")
  if(arg_WAITS)
    target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY=1" "SHELL:-s ASYNCIFY_STACK_SIZE=65536")
  endif()
  if(arg_AT_ONCE)
    set(at_once "${PROJECT_SOURCE_DIR}/platform/host/web/web_compile_at_once.js")
    target_link_options(${target} PRIVATE "SHELL:--extern-pre-js ${at_once}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${at_once}")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
