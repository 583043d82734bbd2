list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/snapshot_report.cpp)
