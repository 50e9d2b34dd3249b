// Registration of Qt Test classes into the one window-test program.
#pragma once
#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace pk::test {
using QtTestFactory = std::function<std::unique_ptr<QObject>()>;
bool RegisterQtTest(const char* name, QtTestFactory factory);
}  // namespace pk::test

// Put at file scope, at the start of a line, after the class definition.
#define PK_QTEST_REGISTER(Class)            \
  static const bool pk_registered_##Class = \
      ::pk::test::RegisterQtTest(#Class, [] { return std::make_unique<Class>(); });
