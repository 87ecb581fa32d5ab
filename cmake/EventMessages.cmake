# The event log's message table (src/res/DusktenderEvents.mc), compiled by
# windmc into a resource script and its message files for both widths. The
# program and the Windows tests list DT_EVENTS_RC among their sources and
# find the message files through DT_EVENTS_DIR.
string(REGEX REPLACE "windres$" "windmc" DT_WINDMC "${CMAKE_RC_COMPILER}")
find_program(DT_WINDMC_PROGRAM NAMES ${DT_WINDMC} REQUIRED)
set(DT_EVENTS_DIR ${CMAKE_BINARY_DIR}/events)
set(DT_EVENTS_RC ${DT_EVENTS_DIR}/DusktenderEvents.rc)
add_custom_command(
  OUTPUT ${DT_EVENTS_RC} ${DT_EVENTS_DIR}/DusktenderEvents.h ${DT_EVENTS_DIR}/MSG00411.bin ${DT_EVENTS_DIR}/MSG00409.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DT_EVENTS_DIR}
  # UTF-8 in, UTF-16 messages out: the Japanese texts whatever the system's code page.
  COMMAND ${DT_WINDMC_PROGRAM} -C 65001 -U -h ${DT_EVENTS_DIR} -r ${DT_EVENTS_DIR}
          ${CMAKE_SOURCE_DIR}/src/res/DusktenderEvents.mc
  DEPENDS ${CMAKE_SOURCE_DIR}/src/res/DusktenderEvents.mc
  COMMENT "DusktenderEvents.mc")
set_source_files_properties(${DT_EVENTS_RC} PROPERTIES GENERATED TRUE
  OBJECT_DEPENDS "${DT_EVENTS_DIR}/MSG00411.bin;${DT_EVENTS_DIR}/MSG00409.bin")
add_custom_target(DusktenderEventMessages DEPENDS ${DT_EVENTS_RC})
