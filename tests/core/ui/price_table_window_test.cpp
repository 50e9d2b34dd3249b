// The price table window: opening on the last year, the year steps and their messages,
// the header in the language in force, and the object selectors while it is open.
#include "core/ui/price_table_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include "core/day_numbers.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// All four prices equal the close, so every change the window shows is a change between closes.
// Volume defaults to 1000.
PriceBar Day(int y, int m, int d, float close, float volume = 1000) {
  PriceBar bar;
  bar.Date = ToDayNumber(y, m, d);
  bar.Open = bar.High = bar.Low = bar.Close = close;
  bar.Volume = volume;
  return bar;
}

// Two years: 2010 with two bars, 2011 with three.
PriceSeries TwoYears() {
  // An empty bar comes first, followed by the five dated ones. The window shows three rows for
  // 2011 and two for 2010.
  return {PriceBar{},          Day(2010, 12, 30, 50), Day(2010, 12, 31, 40),
          Day(2011, 1, 3, 50), Day(2011, 6, 1, 52),   Day(2011, 12, 30, 56.17f)};
}

struct Fixture {
  PriceSeries prices = TwoYears();
  PriceTableState state;
  RecordingPresenter presenter;
  LanguageState language;
  std::vector<bool> selector_calls;
  MainWindowControls controls;

  Fixture() {
    // Each call is recorded in order, so the tests can check sequences such as {false, true}.
    controls.set_object_selectors_enabled = [this](bool on) { selector_calls.push_back(on); };
  }
  Messenger messenger() { return Messenger{&presenter, &language}; }
};

QStringList Column(const QAbstractItemModel* model, int column) {
  QStringList texts;
  for (int r = 0; r < model->rowCount(); ++r) texts << model->index(r, column).data().toString();
  return texts;
}

QStringList Header(const QAbstractItemModel* model) {
  QStringList texts;
  for (int c = 0; c < model->columnCount(); ++c) texts << model->headerData(c, Qt::Horizontal).toString();
  return texts;
}

}  // namespace

class PriceTableWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheLastYearNewestFirst() {
    Fixture f;
    Frm_Prices window(f.state, f.prices, f.controls, f.messenger());
    // The year change runs from the year's first close to its last: 50 to 56.17 gives 12.34 %,
    // shown as " 12,3 %".
    QCOMPARE(window.yearField->text(), QString(" 2011"));
    QCOMPARE(window.yearChangeField->text(), QString(" 12,3 %"));
    const QAbstractItemModel* model = window.G_Price->model();
    QCOMPARE(Column(model, 0), (QStringList{"2011-12-30", "2011-06-01", "2011-01-03"}));
    // The oldest 2011 row is compared with the last 2010 close: 50 − 40 = +10,00, which is 25 % of
    // 40. The others give 56.17 − 52 = +4,17 (8,0 %) and 52 − 50 = +2,00 (4,0 %).
    QCOMPARE(Column(model, 4), (QStringList{"+4,17", "+2,00", "+10,00"}));
    QCOMPARE(Column(model, 5), (QStringList{"+8,0 %", "+4,0 %", "+25,0 %"}));
    // A default language state gives the Swedish header.
    QCOMPARE(Header(model),
             (QStringList{"Datum", "Högsta", "Lägsta", "Senast", "+/-", "+/-%", "Omsättning"}));
    // Dates are aligned left and volume is aligned right. Only the horizontal bits of the
    // alignment are compared.
    QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    QCOMPARE(model->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QVERIFY(!window.G_Price->showGrid());
    QVERIFY(f.presenter.shown().empty());
  }

  void stepsAndTheirMessages() {
    Fixture f;
    f.language.CurrentLanguage = kEnglish;
    Frm_Prices window(f.state, f.prices, f.controls, f.messenger());
    // Stepping past the last year only shows a message. The year and its three rows stay as they
    // were.
    window.nextYearButton->click();  // after the last year
    QCOMPARE(QString::fromStdString(f.presenter.last().text),
             QString("There are no prices registered for 2012."));
    QCOMPARE(window.yearField->text(), QString(" 2011"));
    QCOMPARE(window.G_Price->model()->rowCount(), 3);

    window.previousYearButton->click();
    QCOMPARE(window.yearField->text(), QString(" 2010"));
    // 2010 is also listed newest first. Its year change, 50 to 40, is shown as "-20 %".
    QCOMPARE(Column(window.G_Price->model(), 3), (QStringList{"40,00", "50,00"}));
    QCOMPARE(window.yearChangeField->text(), QString("-20 %"));
    QCOMPARE(Header(window.G_Price->model()).first(), QString("Date"));  // also after a step

    // The count is taken beforehand, so the check proves that exactly one more message was shown.
    const size_t shown = f.presenter.shown().size();
    window.previousYearButton->click();  // before the first year
    QCOMPARE(f.presenter.shown().size(), shown + 1);
    QCOMPARE(QString::fromStdString(f.presenter.last().text),
             QString("There are no prices registered for 2009."));
    QCOMPARE(window.yearField->text(), QString(" 2010"));
    QCOMPARE(window.G_Price->model()->rowCount(), 2);
  }

  // Case 3 never closes the window; it is only destroyed when its scope ends.
  void selectorsDisabledWhileOpenEnabledAfterAnyClose_data() {
    QTest::addColumn<int>("how");
    QTest::addRow("escape") << 0;
    QTest::addRow("close box") << 1;
    QTest::addRow("accept") << 2;
    QTest::addRow("destroyed") << 3;
  }
  void selectorsDisabledWhileOpenEnabledAfterAnyClose() {
    QFETCH(int, how);
    Fixture f;
    {
      Frm_Prices window(f.state, f.prices, f.controls, f.messenger());
      window.show();
      QCOMPARE(f.selector_calls, std::vector<bool>{false});
      if (how == 0) QTest::keyClick(&window, Qt::Key_Escape);
      if (how == 1) window.close();
      if (how == 2) window.accept();
    }
    QCOMPARE(f.selector_calls, (std::vector<bool>{false, true}));
  }

  // With no prices the window never opens, so the selectors are not touched. The expected text is
  // Swedish even though the state is English.
  void openerWithoutPricesShowsTheInformation() {
    Fixture f;
    f.prices = EmptyPriceSeries();
    f.language.CurrentLanguage = kEnglish;
    OpenPricesForm(f.state, f.prices, f.controls, f.messenger());
    QCOMPARE(f.presenter.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.presenter.last().text), QString("Det finns inga kurser för objektet"));
    QCOMPARE(f.presenter.last().icon, MessageIcon::Information);
    QVERIFY(f.selector_calls.empty());
  }

  void openerTranslatesAndShowsModally() {
    Fixture f;
    f.language.CurrentLanguage = kEnglish;
    QString next_caption;
    bool modal = false;
    // The zero-delay timer is queued before the modal call and fires inside its event loop. reject
    // then lets OpenPricesForm return.
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<Frm_Prices*>(QApplication::activeModalWidget());
      QVERIFY(window != nullptr);
      next_caption = window->nextYearButton->text();
      modal = window->isModal();
      window->reject();
    });
    OpenPricesForm(f.state, f.prices, f.controls, f.messenger());
    QCOMPARE(next_caption, QString("Next year"));
    QVERIFY(modal);
    QCOMPARE(f.selector_calls, (std::vector<bool>{false, true}));
  }
};

PK_QTEST_REGISTER(PriceTableWindowTest)

}  // namespace pk

#include "price_table_window_test.moc"
