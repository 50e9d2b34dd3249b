// The one widget application of the benchmark program, made by the first benchmark that
// needs fonts or windows, offscreen unless QT_QPA_PLATFORM says otherwise; never destroyed.
#pragma once
#include <QApplication>

namespace pk::bench {

inline void EnsureWidgetApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pk_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace pk::bench
