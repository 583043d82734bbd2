list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/report_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_block.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snapshot_report.cpp)
