# cmake --install: the five programs, the two shared libraries with the headers of their
# exported classes, the shipped data and documentation, a desktop entry and icon for each
# window program, and the udev rule. Any prefix: the programs find the libraries and the data
# relative to themselves.
include(GNUInstallDirs)

set(QUENDRIX_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Folder of the installed udev rule, relative to the prefix or absolute")

set(q_programs Quendrix Loader Brenvik Lumbrel Fendrix)
# What the installation copies, and so what must be built first (scripts/install builds it).
add_custom_target(deliverables)
add_dependencies(deliverables ${q_programs} downloader Mardock)
set(q_window_icons quendrix quendrix-loader quendrix-brenvik quendrix-lumbrel quendrix-fendrix)
set(q_share_dir ${CMAKE_INSTALL_DATADIR}/quendrix)
set(q_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quendrix)

file(RELATIVE_PATH q_bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
set_target_properties(${q_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${q_bin_to_lib}")
install(TARGETS ${q_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS downloader Mardock LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The headers keep their paths below include/quendrix, as they include each other.
install(FILES engines/downloader/Downloader.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quendrix/engines/downloader)
install(FILES engines/addressbook/AddressBook.h engines/addressbook/Contact.h engines/addressbook/MardockApi.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quendrix/engines/addressbook)
file(RELATIVE_PATH QUENDRIX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" QUENDRIX_PC_TO_PREFIX "${QUENDRIX_PC_TO_PREFIX}")
foreach(pc quendrix-downloader quendrix-mardock)
  configure_file(data/pkgconfig/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# Only the files at the top of data/ are the shipped data (they seed the user's data folder).
install(FILES data/Devices.cfg DESTINATION ${q_share_dir})
install(FILES docs/index.html DESTINATION ${q_doc_dir})
install(DIRECTORY docs/road DESTINATION ${q_doc_dir} FILES_MATCHING PATTERN "*.png")

foreach(icon ${q_window_icons})
  install(FILES data/icons/${icon}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()
# The entries name the programs by their installed path, known only when installing (the
# prefix may be given then). Each install configures them in a folder of its own, so installs
# of one build at once do not trip on each other's files.
install(CODE "
  set(QUENDRIX_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"${PROJECT_BINARY_DIR}/desktop\")
  execute_process(COMMAND mktemp -d \"${PROJECT_BINARY_DIR}/desktop/install-XXXXXX\"
                  OUTPUT_VARIABLE q_entries OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  foreach(entry ${q_window_icons})
    configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/\${entry}.desktop.in\"
                   \"\${q_entries}/\${entry}.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
         FILES \"\${q_entries}/\${entry}.desktop\")
  endforeach()
  file(REMOVE_RECURSE \"\${q_entries}\")
")

install(FILES data/udev/70-quendrix-boot.rules DESTINATION ${QUENDRIX_UDEV_RULES_DIR})
