# Fills in lumenfall-dist's template (cmake -P): its --help text, its version, and where the
# engine, the packer, the icon helper and the engine's licence lie.
file(READ ${HELP_FILE} DIST_HELP)
string(REGEX REPLACE "\n$" "" DIST_HELP "${DIST_HELP}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
