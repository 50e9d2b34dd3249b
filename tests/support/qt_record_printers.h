// The record printers for QCOMPARE: Qt Test finds these toString overloads by argument.
#pragma once
#include <QList>
#include <QTest>
#include <cstdint>
#include <vector>

#include "support/record_printers.h"

namespace pk {

inline char* toString(const Transaction& record) {
  return qstrdup(Printed(record).c_str());
}
inline char* toString(const std::vector<Transaction>& records) {
  return qstrdup(Printed(records).c_str());
}
inline char* toString(const TrendLine& record) {
  return qstrdup(Printed(record).c_str());
}
inline char* toString(const ChartSettings& record) {
  return qstrdup(Printed(record).c_str());
}
inline char* toString(const TradeList& trades) {
  return qstrdup(Printed(trades).c_str());
}
inline char* toString(const ParameterSet& record) {
  return qstrdup(Printed(record).c_str());
}

namespace test {

// A table as a QList, which QCOMPARE compares item by item: a failure names the first index
// that differs and shows both items there (a trend line through its printer, a byte as its
// number), where QVERIFY(a == b) shows nothing.
template <class T>
QList<T> Listed(const std::vector<T>& items) {
  return QList<T>(items.begin(), items.end());
}
inline QList<int> Listed(const std::vector<std::uint8_t>& bytes) {
  return QList<int>(bytes.begin(), bytes.end());
}

}  // namespace test

}  // namespace pk
