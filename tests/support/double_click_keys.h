// The keys that do what a double click on a grid's row or cell does, as rows of a Qt Test
// data table: columns "key" and "modifiers".
#pragma once
#include <QTest>

namespace pk::test {

inline void AddDoubleClickKeyRows() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::addRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
}

}  // namespace pk::test
