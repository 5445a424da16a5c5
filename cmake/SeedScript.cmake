# fretolux-seed with the version and the shipped library's place written in:
# the library as installed under DATADIR, and the same place relative to
# BINDIR, so that a staged or moved tree (DESTDIR, a package being built)
# finds its own. Any layout works, -DCMAKE_INSTALL_BINDIR=games included.
#
#   fretolux_seed_script(OUTPUT BINDIR DATADIR VERSION)     from CMakeLists
#   cmake -DOUTPUT=.. -DBINDIR=.. -DDATADIR=.. -DVERSION=.. -P SeedScript.cmake
# BINDIR and DATADIR are absolute.
set(FRETOLUX_SEED_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../tools/fretolux-seed)

function(fretolux_seed_script output bindir datadir version)
  set(FRETOLUX_VERSION ${version})
  set(FRETOLUX_SEED_SHIPPED_INSTALLED ${datadir}/fretolux)
  file(RELATIVE_PATH FRETOLUX_SEED_SHIPPED_BESIDE ${bindir} ${datadir}/fretolux)
  configure_file(${FRETOLUX_SEED_TEMPLATE} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  fretolux_seed_script(${OUTPUT} ${BINDIR} ${DATADIR} ${VERSION})
endif()
