# cmake -DLICENSE=LICENSE -DCONTACT="..." -DOUTPUT=copyright -P DebianCopyright.cmake
# Writes the package's copyright file in Debian's machine-readable form from
# the LICENSE file, so the two never say different things: the holders from
# its "Copyright (c)" line, the text after that line as the licence body
# (Debian names this MIT text "Expat").
file(READ ${LICENSE} text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n" copyright_line "${text}")
if(NOT copyright_line)
  message(FATAL_ERROR "${LICENSE} has no \"Copyright (c)\" line")
endif()
set(holders "${CMAKE_MATCH_1}")
string(FIND "${text}" "${copyright_line}" at)
string(LENGTH "${copyright_line}" length)
math(EXPR body_start "${at} + ${length}")
string(SUBSTRING "${text}" ${body_start} -1 body)
string(STRIP "${body}" body)
# Each line indented by one space, a blank line as " .".
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
file(WRITE ${OUTPUT}
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Fretolux\n"
  "Upstream-Contact: ${CONTACT}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n"
  " ${body}\n")
