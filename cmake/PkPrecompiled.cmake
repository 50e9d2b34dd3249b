# Headers that nearly every file of a kind includes, parsed once instead of once per file: the
# standard library for the domain code, Qt's widgets for the windows, and the test frameworks
# for the tests. The libraries of one kind share one precompiled header, made with the first
# of them. (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, which shows a file
# that leans on them for an include of its own.)
set(PK_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <optional> <span> <string>
    <string_view> <utility> <vector>)
set(PK_PCH_QT ${PK_PCH_STD} <memory> <QApplication> <QComboBox> <QDialog> <QEvent> <QHBoxLayout>
    <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton> <QString> <QVBoxLayout>
    <QWidget>)
set(PK_PCH_GTEST ${PK_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
set(PK_PCH_QTEST ${PK_PCH_QT} <QTest> <QSignalSpy>)

# pk_precompile(<target> STD|QT|GTEST|QTEST [SHARED]): SHARED reuses the header of the first
# target of that kind that asked for a shared one.
function(pk_precompile target kind)
  cmake_parse_arguments(ARG "SHARED" "" "" ${ARGN})
  get_property(first GLOBAL PROPERTY PK_PCH_FIRST_${kind})
  if(ARG_SHARED AND first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${PK_PCH_${kind}})
    if(ARG_SHARED)
      set_property(GLOBAL PROPERTY PK_PCH_FIRST_${kind} ${target})
    endif()
  endif()
endfunction()
