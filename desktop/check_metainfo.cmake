# Checks one AppStream metainfo file the build wrote: `appstreamcli validate --pedantic --no-net`
# finds nothing to say of it, not even a pedantic note (it passes a file with those), and it
# has a screenshot at IMAGE_URL when that is given, and no screenshots element when it is
# empty.
#
#   cmake -DAPPSTREAMCLI=... -DMETAINFO=FILE [-DIMAGE_URL=URL] -P check_metainfo.cmake
if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli is not installed (Debian: appstream)")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --no-color ${METAINFO}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT result EQUAL 0 OR report MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "appstreamcli finds fault with ${METAINFO}")
endif()

file(READ ${METAINFO} metainfo)
if(IMAGE_URL)
  string(FIND "${metainfo}" "<image>${IMAGE_URL}</image>" at)
  if(at LESS 0)
    message(FATAL_ERROR "${METAINFO} has no screenshot <image>${IMAGE_URL}</image>")
  endif()
elseif(metainfo MATCHES "<screenshots")
  message(FATAL_ERROR "${METAINFO} has screenshots, with no address to publish them under")
endif()
