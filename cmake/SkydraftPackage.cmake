# The Debian package: `cpack -G DEB` in the build directory makes
# skydraft_VERSION_ARCH.deb from the install rules, under /usr, with its
# shared-library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME skydraft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "SKYDRAFT developers")
set(CPACK_PACKAGE_CONTACT "SKYDRAFT developers <developers@skydraft.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereographic sky-chart plotter")
set(CPACK_PACKAGE_DESCRIPTION
    "SKYDRAFT reads a small star catalogue and its star names, constellation\n\
names and figures, and draws a stereographic map of the sky around a chosen\n\
field centre on a 640x480, 16-colour screen: in a window, headless from key\n\
scripts (writing PNG screenshots), or printed as a PCL raster job through\n\
CUPS. The Bright Star Catalogue and d3-celestial's names and figures come\n\
bundled.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The vector pages' typeface, read at run time (cairo's own sans-serif face
# stands in without it); lp is used when it is there, printing to a file or
# a PNG needs nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
# Directories as Debian wants them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
