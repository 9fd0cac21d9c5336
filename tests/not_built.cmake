# Stands in for a test that could not be built, so that CTest reports it as failed instead of
# quietly running without it. Run as: cmake -DREASON=... -P not_built.cmake
message(FATAL_ERROR "${REASON}")
