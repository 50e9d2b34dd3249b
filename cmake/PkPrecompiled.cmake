# Headers that nearly every file of a kind includes, parsed once per target instead of once
# per file: the standard library for the domain code, Qt's widgets for the windows, and the
# test frameworks for the tests. (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them,
# which shows a file that leans on them for an include of its own.)
set(PK_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <optional> <span> <string>
    <string_view> <utility> <vector>)
set(PK_PCH_QT ${PK_PCH_STD} <memory> <QApplication> <QComboBox> <QDialog> <QEvent> <QHBoxLayout>
    <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton> <QString> <QVBoxLayout>
    <QWidget>)
set(PK_PCH_GTEST ${PK_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
set(PK_PCH_QTEST ${PK_PCH_QT} <QTest> <QSignalSpy>)

# pk_precompile(<target> STD|QT|GTEST|QTEST)
function(pk_precompile target kind)
  target_precompile_headers(${target} PRIVATE ${PK_PCH_${kind}})
endfunction()
