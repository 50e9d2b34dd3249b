// The record printers for QCOMPARE: Qt Test finds these toString overloads by argument.
#pragma once
#include <QTest>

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

}  // namespace pk
