# The Windows programs: linequote on the console host (the same entry as on Linux), the
# desktop programs on the Win32 hosts, each with its Windows resources.
taglines_windows_resources(linequote
  DESCRIPTION "linequote: one random saying from tags.dat in the console")
taglines_link_runtime_statically(linequote)
