# What `make install` and the .deb put on a machine:
#   bin/fretolux            the program
#   bin/fretolux-library    the library tool (text <-> library files)
#   bin/fretolux-seed       copies the shipped library into a directory
#   bin/fretolux-print      prints diagrams as text, ansi, svg or json
#   bin/fretolux-identify   names the chord of notes or a fret shape
#   bin/fretolux-chords     a chord's voicings in any tuning, the chords of a key
#   bin/fretolux-practice   a practice screen in time: metronome, drills, quiz
#   share/fretolux/         the shipped library: scalefil, arpegfil, tuningfi
#                           and the text they are built from
#   share/man/man1/         fretolux.1, fretolux-library.1, fretolux-seed.1,
#                           fretolux-print.1, fretolux-identify.1,
#                           fretolux-practice.1, fretolux-chords.1
#   share/doc/fretolux/     README.md for users and the two pictures it shows,
#                           copyright (from LICENSE), changelog.Debian.gz
#   share/bash-completion/completions/
#                           the completion of every command, by its name
#   share/zsh/vendor-completions/_fretolux, share/fish/vendor_completions.d/
#                           zsh's and fish's, with the words of bash's
#   share/lintian/overrides/fretolux
#                           what lintian reports that is meant so
# The program reads its library from the current directory or the folder an
# option names, so nothing installed is ever written by it; fretolux-seed
# gives a user a copy to edit.

include(GNUInstallDirs)

set(FRETOLUX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/fretolux)

foreach(program fretolux fretolux-library fretolux-print fretolux-identify fretolux-chords fretolux-practice)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# A stripped install (the package's) also drops the compilers' .comment
# section, as Debian's own packages are stripped.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program fretolux fretolux-library fretolux-print fretolux-identify fretolux-chords fretolux-practice)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${file}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note \"\${file}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")
install(PROGRAMS ${PROJECT_BINARY_DIR}/fretolux-seed DESTINATION ${CMAKE_INSTALL_BINDIR})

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
set(FRETOLUX_MAN_PAGES)
foreach(page fretolux fretolux-library fretolux-seed fretolux-print fretolux-identify fretolux-chords fretolux-practice)
  set(source ${PROJECT_SOURCE_DIR}/doc/${page}.1)
  if(FRETOLUX_GZIP)
    set(installed ${PROJECT_BINARY_DIR}/doc/${page}.1.gz)
    add_custom_command(
      OUTPUT ${installed}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/doc/${page}.1
      COMMAND ${FRETOLUX_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/doc/${page}.1
      DEPENDS ${source}
      VERBATIM)
  else()
    set(installed ${source})
  endif()
  list(APPEND FRETOLUX_MAN_PAGES ${installed})
endforeach()
add_custom_target(fretolux_man_pages ALL DEPENDS ${FRETOLUX_MAN_PAGES})
install(FILES ${FRETOLUX_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file, made from LICENSE during the build.
set(FRETOLUX_CONTACT "The Fretolux developers <maintainers@fretolux.org>")
set(FRETOLUX_COPYRIGHT ${PROJECT_BINARY_DIR}/doc/copyright)
add_custom_command(
  OUTPUT ${FRETOLUX_COPYRIGHT}
  COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DCONTACT=${FRETOLUX_CONTACT}
          -DOUTPUT=${FRETOLUX_COPYRIGHT} -P ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
  VERBATIM)
add_custom_target(fretolux_copyright ALL DEPENDS ${FRETOLUX_COPYRIGHT})

# The README for users: the developers' one without what is about the
# source (tools/user-readme.awk), with the two pictures it shows beside it.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
set(FRETOLUX_USER_README ${PROJECT_BINARY_DIR}/doc/README.md)
add_custom_command(
  OUTPUT ${FRETOLUX_USER_README}
  COMMAND awk -f ${PROJECT_SOURCE_DIR}/tools/user-readme.awk ${PROJECT_SOURCE_DIR}/README.md > ${FRETOLUX_USER_README}
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/tools/user-readme.awk
  VERBATIM)
install(FILES ${PROJECT_SOURCE_DIR}/doc/fretolux-print-example.png ${PROJECT_SOURCE_DIR}/doc/fretolux-print-handout.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(fretolux_user_readme ALL DEPENDS ${FRETOLUX_USER_README})

# The Debian changelog, compressed as Debian keeps it.
set(FRETOLUX_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${FRETOLUX_CHANGELOG}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian > ${FRETOLUX_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
  VERBATIM)
add_custom_target(fretolux_changelog ALL DEPENDS ${FRETOLUX_CHANGELOG})
install(FILES ${FRETOLUX_USER_README} ${FRETOLUX_COPYRIGHT} ${FRETOLUX_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# One completion script for all the commands, under each command's name,
# where bash-completion looks for it.
foreach(command fretolux fretolux-print fretolux-library fretolux-seed fretolux-identify fretolux-chords fretolux-practice)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/fretolux.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${command})
endforeach()
# zsh's and fish's completions take their words from that script, run by
# bash from where it is installed: one source of the words for each shell.
set(FRETOLUX_BASH_COMPLETION ${CMAKE_INSTALL_FULL_DATADIR}/bash-completion/completions/fretolux)
configure_file(${PROJECT_SOURCE_DIR}/completion/fretolux.zsh.in ${PROJECT_BINARY_DIR}/completion/_fretolux @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/completion/fretolux.fish.in ${PROJECT_BINARY_DIR}/completion/fretolux.fish @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/completion/_fretolux DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
foreach(command fretolux fretolux-print fretolux-library fretolux-seed fretolux-identify fretolux-chords fretolux-practice)
  install(FILES ${PROJECT_BINARY_DIR}/completion/fretolux.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d RENAME ${command}.fish)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fretolux)

# The .deb: `cpack -G DEB` in a build directory configured with
# -DCMAKE_INSTALL_PREFIX=/usr (the README's recipe adds Debian's build
# flags), so the paths compiled into the binaries are the package's.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(FRETOLUX_CPACK_CHECK ${PROJECT_BINARY_DIR}/FretoluxCPackCheck.cmake)
file(WRITE ${FRETOLUX_CPACK_CHECK}
     "if(NOT \"${CMAKE_INSTALL_PREFIX}\" STREQUAL \"/usr\")\n"
     "  message(FATAL_ERROR \"the package needs a build configured with -DCMAKE_INSTALL_PREFIX=/usr (this one: ${CMAKE_INSTALL_PREFIX})\")\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${FRETOLUX_CPACK_CHECK})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fretolux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FRETOLUX_CONTACT})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FRETOLUX_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fretboard diagrams of scales and arpeggios in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Fretolux draws fretboard diagrams of scales and arpeggios for a six-string
instrument on an 80 by 25 text screen. It names the notes of a scale or an
arpeggio in any key, marks them on six strings by thirteen frets in any
tuning, plays them as a run of tones through ALSA, and edits its own library
of scales, arpeggios and tunings.
.
Companion commands work from the same library: fretolux-print prints the
diagrams, whole or position by position (notes per string, CAGED or a fret
window), with the notes spelled for the key, as text, ANSI colour, SVG,
JSON, PNG, PDF or an HTML page; fretolux-identify names the chord of a set
of notes or a fret shape, with its inversion, and the scales and arpeggios
that hold it; fretolux-chords shows a chord's playable voicings in any
tuning as chord boxes, fingered and ranked, its drop, triad and CAGED
shapes, and the chords of a key with the scales over each;
fretolux-practice is a practice screen in time (a metronome with accents
and a tempo trainer, drills of the library's items in their positions, a
neck quiz, ear training, and the progress over days); fretolux-library
turns the library into text and back; fretolux-seed gives a user a copy
of the shipped library to edit.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries come from what the binaries are linked against
# (ncursesw, tinfo, the C and C++ runtimes), with the versions this
# machine's packages demand; without dpkg-shlibdeps, the Debian 12 names.
# librsvg and cairo are opened at fretolux-print's first PNG or PDF
# (dlopen), which no binary's links show, so they are named here: PNG and
# PDF are part of the command. ALSA is opened at the first tone (dlopen)
# and the program runs silent without it, so it is recommended, not
# required.
find_program(FRETOLUX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FRETOLUX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # dpkg-shlibdeps' findings are added to these.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "librsvg2-2, libcairo2")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, librsvg2-2, libcairo2, libglib2.0-0, libgdk-pixbuf-2.0-0")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2t64 | libasound2")
include(CPack)
