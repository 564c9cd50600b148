# What `cmake --install` puts where, and the Debian package made from it (`make package`).
include(GNUInstallDirs)

set(ORVE_DIST ${PROJECT_SOURCE_DIR}/dist)
set(ORVE_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
set(ORVE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orve-spectra)
set(ORVE_ICON_SIZES 16 22 24 32 48 64 128 256)
# Two packages: the program for every machine, and the instructor's answer key and guide for the
# instructor's machine only (students have every file of the program's package).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
set(ORVE_INSTRUCTOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orve-spectra-instructor)

install(TARGETS orve-spectra orve-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The bundled exercise data, copied into a user's exercise directory at the first start. The
# answer key stays in the source tree: students have the installed files too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orve-spectra/data
        PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${ORVE_DOC_DIR} RENAME data.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${ORVE_DIST}/copyright DESTINATION ${ORVE_DOC_DIR})

install(FILES ${ORVE_DIST}/org.orve.Spectra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${ORVE_DIST}/org.orve.Spectra.metainfo.xml ${ORVE_DIST_OUT}/org.orve.Spectra.metainfo.xml @ONLY)
install(FILES ${ORVE_DIST_OUT}/org.orve.Spectra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog go compressed, as Debian wants them; -n keeps the bytes reproducible.
set(compressed)
foreach(page orve-spectra.1 orve-data.1 changelog)
  configure_file(${ORVE_DIST}/${page} ${ORVE_DIST_OUT}/${page} @ONLY)
  add_custom_command(OUTPUT ${ORVE_DIST_OUT}/${page}.gz
                     COMMAND gzip -n -9 -c ${ORVE_DIST_OUT}/${page} > ${ORVE_DIST_OUT}/${page}.gz
                     DEPENDS ${ORVE_DIST_OUT}/${page})
  list(APPEND compressed ${ORVE_DIST_OUT}/${page}.gz)
endforeach()
install(FILES ${ORVE_DIST_OUT}/orve-spectra.1.gz ${ORVE_DIST_OUT}/orve-data.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ORVE_DIST_OUT}/changelog.gz DESTINATION ${ORVE_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/answer-key.md ${PROJECT_SOURCE_DIR}/docs/instructor-guide.md
              ${ORVE_DIST}/copyright ${ORVE_DIST_OUT}/changelog.gz
        DESTINATION ${ORVE_INSTRUCTOR_DOC_DIR} COMPONENT instructor)

set(icons)
foreach(size ${ORVE_ICON_SIZES})
  list(APPEND icons ${ORVE_DIST_OUT}/orve-spectra-${size}.png)
  install(FILES ${ORVE_DIST_OUT}/orve-spectra-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orve-spectra.png)
endforeach()
add_custom_command(OUTPUT ${icons} COMMAND orve-icons ${ORVE_DIST_OUT} ${ORVE_ICON_SIZES} DEPENDS orve-icons)
add_custom_target(orve-dist ALL DEPENDS ${icons} ${compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orve-spectra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ORVE Stellar Spectra developers <orve-spectra@example.org>")
# Each package's first line is its own synopsis: no package-wide summary is put before it.
string(CONCAT CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "stellar spectra laboratory exercise for astronomy courses\n"
    "Students point a simulated telescope at real star fields, take spectra\n"
    "with a simulated photon-counting spectrometer and classify unknown spectra\n"
    "against the standards of a spectral atlas. An instructor configures the\n"
    "exercise through a password-protected options dialog.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows and the exported figures are drawn in DejaVu Sans, so that they look alike everywhere;
# the libraries found by shlibdeps are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program instructor)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME orve-spectra)
set(CPACK_DEBIAN_INSTRUCTOR_PACKAGE_NAME orve-spectra-instructor)
set(CPACK_DEBIAN_INSTRUCTOR_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_INSTRUCTOR_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_INSTRUCTOR_PACKAGE_DEPENDS "orve-spectra (= ${PROJECT_VERSION})")
string(CONCAT CPACK_COMPONENT_INSTRUCTOR_DESCRIPTION
    "instructor's answer key and guide for the stellar spectra exercise\n"
    "The types of the exercise's unknown spectra, and a guide for teachers to\n"
    "the options, the pace of readings and the set-up of a room of machines.\n"
    "For the instructor's machine only: students should not have it.")
include(CPack)
