# What `make install` and the .deb put on a machine:
#   bin/fretolux            the program
#   bin/fretolux-library    the library tool (text <-> library files)
#   bin/fretolux-seed       copies the shipped library into a directory
#   share/fretolux/         the shipped library: scalefil, arpegfil, tuningfi
#                           and the text they are built from
#   share/man/man1/         fretolux.1
#   share/doc/fretolux/     README.md
# The program reads its library from the current directory, so nothing
# installed is ever written by it; fretolux-seed gives a user a copy to edit.

include(GNUInstallDirs)

set(FRETOLUX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/fretolux)

foreach(program fretolux fretolux-library)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/fretolux-seed DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES
    ${PROJECT_BINARY_DIR}/library/scalefil
    ${PROJECT_BINARY_DIR}/library/arpegfil
    ${PROJECT_BINARY_DIR}/library/tuningfi
    ${PROJECT_SOURCE_DIR}/library/data/scales.txt
    ${PROJECT_SOURCE_DIR}/library/data/arpeggios.txt
    ${PROJECT_SOURCE_DIR}/library/data/tunings.txt
  DESTINATION ${FRETOLUX_SHARE_DIR})

# Man pages go compressed where gzip is at hand, as Debian expects them;
# man reads either form.
find_program(FRETOLUX_GZIP gzip)
set(FRETOLUX_MAN_SOURCE ${PROJECT_SOURCE_DIR}/doc/fretolux.1)
if(FRETOLUX_GZIP)
  set(FRETOLUX_MAN_PAGE ${PROJECT_BINARY_DIR}/doc/fretolux.1.gz)
  add_custom_command(
    OUTPUT ${FRETOLUX_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${FRETOLUX_MAN_SOURCE} ${PROJECT_BINARY_DIR}/doc/fretolux.1
    COMMAND ${FRETOLUX_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/doc/fretolux.1
    DEPENDS ${FRETOLUX_MAN_SOURCE}
    COMMENT "Compressing the man page"
    VERBATIM)
  add_custom_target(fretolux_man_page ALL DEPENDS ${FRETOLUX_MAN_PAGE})
else()
  set(FRETOLUX_MAN_PAGE ${FRETOLUX_MAN_SOURCE})
endif()
install(FILES ${FRETOLUX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: `cpack -G DEB` in the build directory, or the `package` target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fretolux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Fretolux developers <fretolux@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fretboard diagrams of scales and arpeggios in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Fretolux draws fretboard diagrams of scales and arpeggios for a six-string
instrument on an 80 by 25 text screen. It names the notes of a scale or an
arpeggio in any key, marks them on six strings by thirteen frets in any
tuning, plays them as a run of tones through ALSA, and edits its own library
of scales, arpeggios and tunings.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries come from what the binaries are linked against
# (ncursesw, tinfo, ALSA, the C and C++ runtimes), with the versions this
# machine's packages demand; without dpkg-shlibdeps, the Debian 12 names.
find_program(FRETOLUX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FRETOLUX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # ALSA is loaded at the first tone, so the binary does not name it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libasound2")
endif()
include(CPack)
