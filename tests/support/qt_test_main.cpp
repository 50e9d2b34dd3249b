// Runs every registered Qt Test class, or the one named as the first argument.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>

#include "support/qt_test.h"

namespace pk::test {
// A function-local static, so the map exists on first use even when a PK_QTEST_REGISTER
// initializer in another file runs first; as a std::map it runs the classes in name order.
static std::map<std::string, QtTestFactory>& Registry() {
  static std::map<std::string, QtTestFactory> registry;
  return registry;
}
// A second registration under the same name replaces the first.
bool RegisterQtTest(const char* name, QtTestFactory factory) {
  Registry()[name] = std::move(factory);
  return true;
}
static QObject* current_test = nullptr;
QObject* CurrentTestObject() {
  return current_test ? current_test : qApp;
}
}  // namespace pk::test

int main(int argc, char** argv) {
  // Keeps a platform the caller set; otherwise offscreen, so windows open without a display.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const std::string only = argc > 1 ? argv[1] : "";
  int failures = 0;
  bool found = false;
  for (auto& [name, make] : pk::test::Registry()) {
    if (!only.empty() && name != only) continue;
    found = true;
    auto object = make();
    pk::test::current_test = object.get();
    // Qt Test gets only the program name, so a class name given as the first argument is not read
    // as a Qt Test option.
    char* args[] = {argv[0]};
    failures += QTest::qExec(object.get(), 1, args);
    pk::test::current_test = nullptr;
  }
  // Also reached when nothing is registered; exit code 2 keeps this apart from failed tests, which
  // give 1.
  if (!found) {
    std::fprintf(stderr, "no Qt test class named '%s'\n", only.c_str());
    return 2;
  }
  return failures == 0 ? 0 : 1;
}
