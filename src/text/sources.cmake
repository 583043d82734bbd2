list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_text.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/priority_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_api.cpp)
list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/version_kinds.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/version_reader.cpp)
