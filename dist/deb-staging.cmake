# Run by CPack on the staged tree before it packs the .deb: Debian's compressed manual page,
# copyright file and changelog. gzip -n keeps the package the same from build to build.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY ${CPACK_PEBBLORAMA_DEB_DOC}/copyright DESTINATION ${doc})
file(COPY ${CPACK_PEBBLORAMA_DEB_DOC}/changelog DESTINATION ${doc})
foreach(file ${root}/share/man/man6/pebblorama.6 ${doc}/changelog)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
