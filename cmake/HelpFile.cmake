# The help file dusktender.chm.
#
# The sources in docs/help are kept in UTF-8 (pages, contents, index, project)
# but CHM viewers read Japanese pages in Shift_JIS: each source is converted to
# CP932 with iconv into the build tree, compiled there with chmcmd (Debian
# package fp-utils) and the result is copied into the release folder ${DT_DIST}.
# A character that has no Shift_JIS form stops the build at the conversion.
# Pages first go through HelpSearchWords.pl, which keeps their Latin words
# whole for the full-text search index that chmcmd builds.
#
# Included by the top-level CMakeLists.txt after DT_DIST is set.

if(NOT DEFINED DT_DIST)
  message(FATAL_ERROR "HelpFile.cmake: DT_DIST (the release folder) must be set before it is included")
endif()

find_program(DT_CHMCMD chmcmd REQUIRED)
find_program(DT_ICONV iconv REQUIRED)
find_program(DT_PERL perl REQUIRED)
set(DT_HELP_WORDS "${CMAKE_CURRENT_LIST_DIR}/HelpSearchWords.pl")

get_filename_component(DT_HELP_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../docs/help" ABSOLUTE)
set(DT_HELP_BUILD_DIR "${CMAKE_BINARY_DIR}/help")
set(DT_HELP_CHM "${DT_HELP_BUILD_DIR}/dusktender.chm")

file(GLOB DT_HELP_SOURCES CONFIGURE_DEPENDS
     "${DT_HELP_SOURCE_DIR}/*.htm"
     "${DT_HELP_SOURCE_DIR}/*.css"
     "${DT_HELP_SOURCE_DIR}/*.hhp"
     "${DT_HELP_SOURCE_DIR}/*.hhc"
     "${DT_HELP_SOURCE_DIR}/*.hhk")

set(DT_HELP_CONVERTED "")
foreach(src IN LISTS DT_HELP_SOURCES)
  get_filename_component(name "${src}" NAME)
  set(out "${DT_HELP_BUILD_DIR}/${name}")
  if(name MATCHES "\\.htm$")
    set(utf8 "${out}.utf8")
    set(words COMMAND "${DT_PERL}" "${DT_HELP_WORDS}" "${src}" "${utf8}")
  else()
    set(utf8 "${src}")
    set(words "")
  endif()
  # Written to a temporary name first, so that a failed conversion leaves no
  # half-written file that a later build would take as up to date.
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DT_HELP_BUILD_DIR}"
    ${words}
    COMMAND "${DT_ICONV}" -f UTF-8 -t CP932 -o "${out}.tmp" "${utf8}"
    COMMAND ${CMAKE_COMMAND} -E rename "${out}.tmp" "${out}"
    DEPENDS "${src}" "${DT_HELP_WORDS}"
    COMMENT "Converting help source ${name} to Shift_JIS"
    VERBATIM)
  list(APPEND DT_HELP_CONVERTED "${out}")
endforeach()

# chmcmd leaves an empty file behind when it fails (a file listed in the
# project is missing, for example): the build fails and the file is removed,
# so that the next build tries again.
add_custom_command(
  OUTPUT "${DT_HELP_CHM}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${DT_HELP_CHM}"
  COMMAND sh -c "\"$0\" dusktender.hhp && test -s dusktender.chm || { rm -f dusktender.chm; exit 1; }" "${DT_CHMCMD}"
  DEPENDS ${DT_HELP_CONVERTED}
  WORKING_DIRECTORY "${DT_HELP_BUILD_DIR}"
  COMMENT "Compiling dusktender.chm"
  VERBATIM)

add_custom_command(
  OUTPUT "${DT_DIST}/dusktender.chm"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${DT_DIST}"
  COMMAND ${CMAKE_COMMAND} -E copy "${DT_HELP_CHM}" "${DT_DIST}/dusktender.chm"
  DEPENDS "${DT_HELP_CHM}"
  COMMENT "Copying dusktender.chm into the release folder"
  VERBATIM)

add_custom_target(DusktenderHelp ALL DEPENDS "${DT_DIST}/dusktender.chm")
