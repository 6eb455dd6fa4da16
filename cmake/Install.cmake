# `cmake --install`: the programs in bin/, the shipped data in share/tinkerbay/, the archive
# tool and the companion (started by a compile, not by a person) in lib/tinkerbay/MakeKVA/, and
# what a Linux desktop expects: a desktop entry, icons, AppStream metainfo, MIME types for
# projects and archives, manual pages and bash completion. CPack makes a .deb of the same.
set(TINKERBAY_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)

install(TARGETS kvtb RUNTIME DESTINATION bin)
install(PROGRAMS $<TARGET_FILE:makekva> DESTINATION lib/tinkerbay/MakeKVA RENAME MakeKVA)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/tinkerbay)
install(FILES ${TINKERBAY_PACKAGING}/kvtb.bash-completion
  DESTINATION share/bash-completion/completions RENAME kvtb)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/tinkerbay)

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TINKERBAY_MAN_PAGES kvtb)
if(TARGET tinkerbay)
  list(APPEND TINKERBAY_MAN_PAGES tinkerbay)
endif()
foreach(page ${TINKERBAY_MAN_PAGES})
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${TINKERBAY_PACKAGING}/${page}.1 > ${compressed}
    DEPENDS ${TINKERBAY_PACKAGING}/${page}.1
    VERBATIM)
  list(APPEND TINKERBAY_MAN_OUTPUTS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${TINKERBAY_MAN_OUTPUTS})

install(FILES ${TINKERBAY_PACKAGING}/tinkerbay-mime.xml
  DESTINATION share/mime/packages RENAME tinkerbay.xml)

if(TARGET tinkerbay)
  install(TARGETS tinkerbay RUNTIME DESTINATION bin)
  install(FILES ${TINKERBAY_PACKAGING}/tinkerbay.desktop DESTINATION share/applications)
  install(FILES ${TINKERBAY_PACKAGING}/org.tinkerbay.Tinkerbay.metainfo.xml
    DESTINATION share/metainfo)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${TINKERBAY_PACKAGING}/icons/tinkerbay-${size}.png
      DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tinkerbay.png)
  endforeach()
endif()
if(TARGET shellkva)
  install(TARGETS shellkva RUNTIME DESTINATION lib/tinkerbay/MakeKVA)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinkerbay)
set(CPACK_PACKAGE_VENDOR "Tinkerbay")
set(CPACK_PACKAGE_CONTACT "Tinkerbay developers <developers@tinkerbay.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for mods of the strategy game Kervane")
set(CPACK_PACKAGE_DESCRIPTION
  "Tinkerbay changes the component data of the real-time strategy game Kervane (weapons, \
chassis, propulsion, sensors, structures, research, ...) next to the game's stock data and \
compiles it into a mod archive that the game loads. The package holds the program tinkerbay, \
the command line kvtb, the archive tool MakeKVA and its companion ShellKVA.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link (Qt 6, the C++ runtime) are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
