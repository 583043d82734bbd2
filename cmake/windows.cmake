# The Windows program; with TW_WINE_TESTS also its fixtures and Wine-run tests.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
option(TW_WINE_TESTS "Build the fixtures and the tests that run under Wine" ON)

# Target every 32-bit Windows from 95 and NT 4.0 on; comctl32 5.80 interfaces.
add_compile_definitions(WINVER=0x0400 _WIN32_WINNT=0x0400 _WIN32_WINDOWS=0x0410 _WIN32_IE=0x0500)
# One thread: no locking around function-local statics.
add_compile_options(-fno-threadsafe-statics)
set(TW_WIN_LIBS comctl32 comdlg32 shell32 version gdi32 user32 kernel32)
set(TW_LINK_FLAGS -static -static-libgcc -static-libstdc++
    -Wl,--major-os-version,4 -Wl,--minor-os-version,0
    -Wl,--major-subsystem-version,4 -Wl,--minor-subsystem-version,0)

add_library(tarnwick_win STATIC ${TW_WIN_SOURCES})
target_include_directories(tarnwick_win PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tarnwick_win PUBLIC tarnwick_pure ${TW_WIN_LIBS})

# The program: tarnwick.exe for 32-bit Windows, tarnwick64.exe for 64-bit Windows.
add_executable(tarnwick WIN32 ${CMAKE_SOURCE_DIR}/src/app/main.cpp
               ${CMAKE_SOURCE_DIR}/src/app/runtime_support.cpp ${TW_RESOURCES})
target_link_libraries(tarnwick PRIVATE tarnwick_win)
target_link_options(tarnwick PRIVATE ${TW_LINK_FLAGS} -s)
set(TW_IMPORT_LISTS ${CMAKE_SOURCE_DIR}/tests/imports/allowed_imports.txt)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set_target_properties(tarnwick PROPERTIES OUTPUT_NAME tarnwick64)
  list(APPEND TW_IMPORT_LISTS ${CMAKE_SOURCE_DIR}/tests/imports/allowed_imports_xp64.txt)
endif()
# The 32-bit exe loads on Windows 98 and NT 4.0, the 64-bit one on Windows XP x64.
add_test(NAME imports
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/imports/check_imports.sh ${CMAKE_OBJDUMP}
          $<TARGET_FILE:tarnwick> ${TW_IMPORT_LISTS})

if(NOT TW_WINE_TESTS)
  return()
endif()

# The program again under a second name (tarnwick_9x.exe, tarnwick64_9x.exe)
# that the test script sets to Windows 98.
add_custom_command(TARGET tarnwick POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tarnwick>
          $<TARGET_FILE_DIR:tarnwick>/$<TARGET_FILE_BASE_NAME:tarnwick>_9x.exe)

# Fixture programs: one exe per tests/fixtures/NAME.cpp, with NAME.rc when present.
file(GLOB TW_FIXTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/*.cpp)
set(TW_FIXTURE_TARGETS)
foreach(src ${TW_FIXTURES})
  get_filename_component(name ${src} NAME_WE)
  set(extra)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/fixtures/${name}.rc)
    set(extra ${CMAKE_SOURCE_DIR}/tests/fixtures/${name}.rc)
  endif()
  add_executable(${name} WIN32 ${src} ${extra})
  target_link_libraries(${name} PRIVATE tarnwick_win)
  target_link_options(${name} PRIVATE ${TW_LINK_FLAGS})
  list(APPEND TW_FIXTURE_TARGETS ${name})
endforeach()

# Fixture DLLs: one NAME.dll per tests/fixtures/dll/NAME.cpp, beside the fixtures.
file(GLOB TW_FIXTURE_DLLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/dll/*.cpp)
foreach(src ${TW_FIXTURE_DLLS})
  get_filename_component(name ${src} NAME_WE)
  add_library(${name} SHARED ${src})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE ${TW_WIN_LIBS})
  target_link_options(${name} PRIVATE ${TW_LINK_FLAGS})
  list(APPEND TW_FIXTURE_TARGETS ${name})
endforeach()

# Fixtures that load at a known address (tests/fixtures/fixture_bases.h):
# the fixture, then its image base in the 64-bit and in the 32-bit build.
# Without the dynamic-base flag the loader keeps them there.
set(TW_FIXTURE_IMAGE_BASES
  fixture_bases      0x152340000   0x52340000
  fixture_base_high  0x7A123400000 0x23400000
  fixture_base_low   0x6A120000    0x6A120000)
while(TW_FIXTURE_IMAGE_BASES)
  list(POP_FRONT TW_FIXTURE_IMAGE_BASES name base64 base32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(base ${base64})
  else()
    set(base ${base32})
  endif()
  target_link_options(${name} PRIVATE -Wl,--image-base,${base} -Wl,--disable-dynamicbase)
endwhile()

# The harness that drives the real main window inside a test process.
file(GLOB TW_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(tw_test_support STATIC ${TW_SUPPORT})
target_include_directories(tw_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(tw_test_support PUBLIC tarnwick_win GTest::gtest)

# The pure tests run under Wine as well: the same code built by the product's compiler.
add_executable(pure_tests ${TW_PURE_TESTS})
target_link_libraries(pure_tests PRIVATE tarnwick_pure GTest::gtest_main)
target_link_options(pure_tests PRIVATE ${TW_LINK_FLAGS})
add_test(NAME pure_wine COMMAND pure_tests)
set_tests_properties(pure_wine PROPERTIES TIMEOUT 120)

# One test exe per area, run twice: as the NT family (Wine's default) and as
# the 9x family (a copy named *_9x.exe that the test script registers as win98).
foreach(area app process window report smoke soak dpi)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT srcs)
    continue()
  endif()
  add_executable(${area}_tests ${srcs} ${TW_RESOURCES})
  target_link_libraries(${area}_tests PRIVATE tw_test_support GTest::gtest)
  target_link_options(${area}_tests PRIVATE ${TW_LINK_FLAGS})
  add_dependencies(${area}_tests tarnwick ${TW_FIXTURE_TARGETS})
  add_custom_command(TARGET ${area}_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${area}_tests>
            $<TARGET_FILE_DIR:${area}_tests>/${area}_tests_9x.exe)
  add_test(NAME ${area}_nt COMMAND ${area}_tests)
  add_test(NAME ${area}_9x COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
           $<TARGET_FILE_DIR:${area}_tests>/${area}_tests_9x.exe)
  set_tests_properties(${area}_nt ${area}_9x PROPERTIES TIMEOUT 900)
endforeach()

# The NT family on a system whose ANSI code page is 1252 (Wine takes it from
# LANG): the program's own texts, read back wide, are the Chinese texts
# (with the process list's right-click menu, the properties button's tooltip
# and the module finder's window).
add_test(NAME app_nt_1252 COMMAND app_tests --gtest_filter=CodePage*:MainWindow.*)
add_test(NAME process_nt_1252 COMMAND process_tests
         --gtest_filter=ProcessList.ColumnsAndDetailButtonsPerFamily:Actions.TheRightButtonOpensTheMenuOnTheRowUnderTheMouse:Properties.TheButtonAfterTheLastShowsTheViewWithATooltip:ModuleFinder.TheWindowSearchesKeepsPaintingAndCancelStops)
set_tests_properties(app_nt_1252 process_nt_1252 PROPERTIES TIMEOUT 900
                     ENVIRONMENT "LANG=en_US.UTF-8;TW_EXPECT_CODE_PAGE=1252")

# The benchmark: the program's views against the system calls they cannot
# avoid (scripts/bench.sh runs it as the NT and as the 9x family).
add_executable(bench ${CMAKE_SOURCE_DIR}/tests/bench/bench.cpp ${TW_RESOURCES})
target_link_libraries(bench PRIVATE tw_test_support tarnwick_win)
target_link_options(bench PRIVATE ${TW_LINK_FLAGS})
add_dependencies(bench tarnwick fixture_many_windows fixture_bad_version fixture_many_processes fixture_idle)
add_custom_command(TARGET bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:bench> $<TARGET_FILE_DIR:bench>/bench_9x.exe)
