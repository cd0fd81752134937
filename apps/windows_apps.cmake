# The Windows programs: linequote on the console host (the same entry as on Linux), the
# desktop programs on the Win32 hosts, each with its Windows resources.
taglines_windows_resources(linequote
  DESCRIPTION "linequote: one random saying from tags.dat in the console")
taglines_link_runtime_statically(linequote)

add_executable(deskquote WIN32 deskquote_on_desktop.cpp)
target_link_libraries(deskquote PRIVATE program_deskquote host_win32)
taglines_windows_resources(deskquote
  DESCRIPTION "deskquote: one random saying in a 640x480 applet window"
  ICON ${PROJECT_SOURCE_DIR}/programs/deskquote/deskquote.ico)

add_executable(graphics_demo WIN32 graphics_demo_on_desktop.cpp)
target_link_libraries(graphics_demo PRIVATE program_graphics_demo host_win32)
taglines_windows_resources(graphics_demo
  DESCRIPTION "graphics_demo: one screen drawn through the emulated VGA's graphics library")

add_executable(saylet WIN32 saylet_on_desktop.cpp)
target_link_libraries(saylet PRIVATE program_saylet host_win32_windows)
taglines_windows_resources(saylet
  DESCRIPTION "saylet: one random saying in a small dialog that closes itself"
  ICON ${PROJECT_SOURCE_DIR}/programs/saylet/saylet.ico)

foreach(program deskquote graphics_demo saylet)
  taglines_link_runtime_statically(${program})
endforeach()
