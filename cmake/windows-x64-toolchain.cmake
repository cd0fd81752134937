# Cross-building for 64-bit Windows on Debian with mingw-w64, in its posix thread model (the
# one whose C++ run-time has std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAGLINES_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAGLINES_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAGLINES_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAGLINES_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TAGLINES_MINGW_TRIPLET})
# The build's own tools (gzip, the native resource compiler) come from the machine that builds;
# libraries and headers only from the target's root, so nothing of Linux is linked by mistake.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
