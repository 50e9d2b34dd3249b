// The date field of the dialogs, offscreen: a click selects the part of the date under the
// pointer, so that digits typed next replace it; a drag keeps the text it selected.
#include "core/ui/date_field.h"

#include <QLineEdit>
#include <QTest>

#include "core/ui/qt_dates.h"
#include "support/date_typing.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// A shown date field on 2024-03-12 with focus elsewhere, as a dialog opens it.
struct Field {
  Field() {
    window.resize(300, 60);
    other->setGeometry(10, 30, 100, 24);
    date->setGeometry(10, 2, 160, 24);
    date->setDate(QDate(2024, 3, 12));
    window.show();
    other->setFocus();
    QCoreApplication::processEvents();
  }
  QLineEdit* Text() const { return date->findChild<QLineEdit*>(); }
  QPoint At(int position) const { return test::DateTextPoint(date, position); }

  QWidget window;
  QDateEdit* date = NewDatePicker("DTPicker1", &window);
  QLineEdit* other = new QLineEdit(&window);
};

}  // namespace

class DateFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void aClickSelectsThePartUnderThePointer_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored");
    QTest::addRow("year") << 2 << "2025" << QDate(2025, 3, 12);
    QTest::addRow("month") << 6 << "07" << QDate(2024, 7, 12);
    QTest::addRow("day") << 9 << "28" << QDate(2024, 3, 28);
  }
  void aClickSelectsThePartUnderThePointer() {
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    Field field;
    QVERIFY(dynamic_cast<DateField*>(field.date));
    QVERIFY(test::ClickAndTypeDate(field.date, position, typed));
    QVERIFY(field.date->hasFocus());
    QCOMPARE(field.date->date(), stored);
  }

  // A drag over the text selects what it passed over, as in any text field.
  void aDragKeepsItsOwnSelection() {
    Field field;
    QLineEdit* text = field.Text();
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, field.At(1));
    QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, field.At(1));
    QMouseEvent move(QEvent::MouseMove, QPointF(field.At(7)), text->mapToGlobal(QPointF(field.At(7))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(text, &move);
    QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, field.At(7));
    QCOMPARE(text->selectedText(), QString("024-03"));
  }
};

}  // namespace pk

using pk::DateFieldTest;
PK_QTEST_REGISTER(DateFieldTest)
#include "date_field_test.moc"
