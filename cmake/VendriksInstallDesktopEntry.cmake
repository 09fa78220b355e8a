# Run by `cmake --install` (and CPack): writes the menu entry with the full
# path of the launcher under the prefix of this install, and installs it.
# Set by the caller: VENDRIKS_APP_ID, VENDRIKS_BINDIR, VENDRIKS_DATADIR,
# VENDRIKS_ENTRY_SOURCE, VENDRIKS_ENTRY_WORK_DIR.

if(IS_ABSOLUTE "${VENDRIKS_BINDIR}")
  set(VENDRIKS_LAUNCHER "${VENDRIKS_BINDIR}/vendriks")
else()
  set(VENDRIKS_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${VENDRIKS_BINDIR}/vendriks")
endif()
if(IS_ABSOLUTE "${VENDRIKS_DATADIR}")
  set(entry_dir "${VENDRIKS_DATADIR}/applications")
else()
  set(entry_dir "${CMAKE_INSTALL_PREFIX}/${VENDRIKS_DATADIR}/applications")
endif()

# Installs running side by side each write their own copy.
string(MD5 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(entry "${VENDRIKS_ENTRY_WORK_DIR}/${install_key}/${VENDRIKS_APP_ID}.desktop")
configure_file("${VENDRIKS_ENTRY_SOURCE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${entry_dir}" TYPE FILE FILES "${entry}")
