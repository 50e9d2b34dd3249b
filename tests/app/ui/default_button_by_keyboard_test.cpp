// Every dialog of the whole program keeps its default button while the keyboard goes round:
// Tab over another button makes that one the default for as long as it has the focus, and
// once the keyboard is back in a field Enter presses the dialog's own default again.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

QString NameOf(const QWidget* w) {
  return QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
}

bool TakesTab(const QWidget* w, const QWidget* top) {
  return w->window() == top && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// What is wrong with the default button of `dialog`; empty when nothing is.
QStringList DefaultFaults(QDialog* dialog) {
  QPushButton* own = nullptr;
  QList<QPushButton*> others;
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    if (!TakesTab(b, dialog)) continue;
    if (b->isDefault())
      own = b;
    else if (b->autoDefault())
      others << b;
  }
  QWidget* field = nullptr;
  for (QWidget* w : dialog->findChildren<QWidget*>())
    if (TakesTab(w, dialog) && qobject_cast<QAbstractButton*>(w) == nullptr) {
      field = w;
      break;
    }
  if (own == nullptr || field == nullptr) return {};
  QStringList faults;
  for (QPushButton* other : std::as_const(others)) {
    other->setFocus(Qt::TabFocusReason);
    field->setFocus(Qt::TabFocusReason);
    if (!field->hasFocus()) return {};
    if (!own->isDefault())
      faults << QString("%1: after %2, Enter in %3 no longer presses %4")
                    .arg(NameOf(dialog), other->objectName(), NameOf(field), own->objectName());
  }
  return faults;
}

}  // namespace

class DefaultButtonByKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void tabOverButtonsKeepsEachDialogsDefault() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    test::Walk walk(rig);
    QStringList faults;
    int dialogs_with_default = 0;
    walk.look = [&](QWidget* window) {
      auto* dialog = qobject_cast<QDialog*>(window->window());
      if (dialog == nullptr) return;
      dialog->activateWindow();
      if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
        faults << NameOf(dialog) + ": never active";
        return;
      }
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible()) ++dialogs_with_default;
      faults << DefaultFaults(dialog);
    };
    test::WalkEveryWindow(rig, walk);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    QVERIFY(dialogs_with_default > 10);  // the walk came to the dialogs
  }
};

PK_QTEST_REGISTER(DefaultButtonByKeyboardTest)

}  // namespace pk

#include "default_button_by_keyboard_test.moc"
