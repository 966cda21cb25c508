# Read by cpack before it stages anything (CPACK_PROJECT_CONFIG_FILE): the
# time of the archive's entries (source-date.cmake).

set(velmarok_sources "${CPACK_VELMAROK_SOURCE_DIR}")
include("${CPACK_VELMAROK_SOURCE_DIR}/packaging/source-date.cmake")
