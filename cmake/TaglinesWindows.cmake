# The Windows build (cmake/windows-x64-toolchain.cmake, the `windows` preset): how its programs
# are linked and hardened, each program's Windows resources, and Wine to run the tests. Its
# resource compiler is built for the machine that builds (cmake/TaglinesNativeTools.cmake).
enable_language(RC)

# Every program stands alone: the compiler's run-time (libstdc++, libgcc, winpthread) is linked
# in, so nothing but Windows' own DLLs is loaded. Address-space layout randomisation over the
# whole 64-bit space, no executable data, and a guard on every function with a local array.
add_compile_options(-fstack-protector-strong)
add_link_options(-static -fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat
                 -Wl,--high-entropy-va)
# The Win32 API of Windows 10 and later, in its UTF-16 spelling; <windows.h> without the parts
# (min and max macros, winsock 1) that would collide with the C++ library.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX
                        WIN32_LEAN_AND_MEAN)

# taglines_windows_resources(<target> DESCRIPTION <text> [ICON <file.ico>])
#
# Gives the program <target> its Windows resources: the icon Explorer, the Start menu and the
# window show, the manifest (packaging/windows/program.manifest.in) and the version block,
# from a resource script that the build writes and windres compiles.
function(taglines_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;ICON" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR
      "usage: taglines_windows_resources(<target> DESCRIPTION <text> [ICON <file.ico>])")
  endif()
  set(TAGLINES_PROGRAM ${target})
  set(TAGLINES_DESCRIPTION "${arg_DESCRIPTION}")
  set(TAGLINES_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  string(REPLACE "." "," TAGLINES_VERSION_COMMAS "${TAGLINES_FILE_VERSION}")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(TAGLINES_MANIFEST ${folder}/${target}.manifest)
  set(TAGLINES_ICON_LINE "")
  if(arg_ICON)
    get_filename_component(icon "${arg_ICON}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(TAGLINES_ICON_LINE "1 ICON \"${icon}\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in
                 ${TAGLINES_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in
                 ${folder}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  set_property(SOURCE ${folder}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${TAGLINES_MANIFEST} ${icon})
endfunction()

# Wine for the tests: one prefix per test run, in this build (tests/windows makes it afresh),
# 64-bit, with no offer to download the .NET and HTML engines it lacks.
find_program(TAGLINES_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT TAGLINES_WINE)
  find_program(TAGLINES_WINE NAMES wine64 wine)
endif()
set(TAGLINES_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(TAGLINES_WINE)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# The benchmarks under Wine (bench/wine_bench.cpp): `cmake --build build/windows --target
# wine_bench` builds the yardsticks and the native driver, and runs it.
function(taglines_wine_bench)
  if(NOT TAGLINES_WINE OR NOT TAGLINES_TESTS)
    return()
  endif()
  find_program(wineserver NAMES wineserver64 wineserver PATHS /usr/lib/wine)
  set(native_dir ${CMAKE_BINARY_DIR}/native-tools)
  add_custom_target(wine_bench
    COMMAND ${CMAKE_COMMAND} --build ${native_dir} -j8 --target taglines_wine_bench
    COMMAND ${CMAKE_COMMAND} -E env TAGLINES_WINE_RUN=${CMAKE_BINARY_DIR}/wine-run
            TAGLINES_WINESERVER=${wineserver} TAGLINES_WINDOWS_BIN=${CMAKE_BINARY_DIR}/bin
            ${native_dir}/bin/taglines_wine_bench
    DEPENDS native_tools deskquote saylet linequote bare_dib_window bare_static_dialog
            bare_console_line
    USES_TERMINAL)
endfunction()
