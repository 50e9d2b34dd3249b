// The option analysis window and its input dialog: which double-click opens what, a
// result written into its column with the cell colours, the fields carried back, the
// field checks and the refusals that keep the dialog open.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/today.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "options/ui/frm_options.h"
#include "options/ui/frm_options_input.h"
#include "platform/ui/qt_text.h"
#include "support/awkward_floats.h"
#include "support/date_typing.h"
#include "support/double_click_keys.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Runs `act` once on the input dialog when it is shown modally, then closes it unless
// `act` did; `opened` tells whether it was shown at all.
struct InputDriver {
  bool opened = false;
  void Arm(std::function<void(frmOptionsInput*)> act) {
    opened = false;
    QTimer::singleShot(0, [this, act] {
      auto* input = qobject_cast<frmOptionsInput*>(QApplication::activeModalWidget());
      if (input == nullptr) return;
      opened = true;
      if (act) act(input);
      if (input->isVisible()) input->reject();
    });
  }
};

// A shown, translated option window over a recording presenter.
struct Fixture {
  RecordingPresenter presenter;
  LanguageState language;
  frmOptions window;
  InputDriver driver;

  explicit Fixture(std::uint8_t language_code = kSwedish, QWidget* parent = nullptr)
      : language{language_code}, window(Messenger{&presenter, &language}, parent) {
    TranslateForm(&window, language);
    window.show();
  }
};

// A user's double-click on `target` at `at`: press, release, double-click, release,
// delivered directly so that no timing decides what Qt makes of them.
void DoubleClick(QWidget* target, QPoint at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

void DoubleClickColumn(frmOptions& window, int column) {
  QTableView* grid = window.resultGrid;
  if (column == 0) {
    QHeaderView* labels = grid->verticalHeader();
    DoubleClick(labels->viewport(),
                QPoint(labels->width() / 2, labels->sectionViewportPosition(0) + labels->sectionSize(0) / 2));
    return;
  }
  DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, column - 1)).center());
}

// The at-the-money example: S = K = 100, rate 5 %, volatility 20 %, 90 days.
void TypeExample(frmOptionsInput* d, const QString& type = "Köp") {
  d->txtObjectName->setText(" Alfa ");
  d->txtOptionName->setText("Alfa C100");
  d->txtInterestRate->setText("5");
  d->calculationDate->setDate(QDate(2024, 1, 10));
  d->expiryDate->setDate(QDate(2024, 4, 9));
  d->txtStrikePrice->setText("100");
  d->txtObjectPrice->setText("100");
  d->optionTypeCombo->setEditText(type);
  d->txtVolatility->setText("20");
}

QStringList Rows(const frmOptions& window, int column) {
  QStringList texts;
  const QAbstractItemModel* model = window.resultGrid->model();
  for (int row = 0; row < kOptionRows; ++row) texts << model->index(row, column - 1).data().toString();
  return texts;
}

QString LastText(const RecordingPresenter& p) {
  return QString::fromStdString(p.last().text);
}

}  // namespace

class OptionWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void labelColumnOpensNothing() {
    Fixture f;
    f.driver.Arm({});
    DoubleClickColumn(f.window, 0);
    QVERIFY(!f.driver.opened);
    QVERIFY(f.window.findChildren<frmOptionsInput*>().isEmpty());
    QApplication::processEvents();  // the armed check finds no dialog and ends
  }

  // A click into the expiry date's month and "07" typed move the expiry to July.
  void aDateTypedAfterAClickReachesTheGrid() {
    Fixture f;
    bool typed = false;
    f.driver.Arm([&typed](frmOptionsInput* d) {
      TypeExample(d);
      typed = test::ClickAndTypeDate(d->expiryDate, 6, "07");
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 3);
    QVERIFY(f.driver.opened);
    QVERIFY(typed);
    QCOMPARE(Rows(f.window, 3).at(4), QString("2024-07-09"));
  }

  void okWritesTheColumnWithItsColours() {
    Fixture f;
    f.driver.Arm([](frmOptionsInput* d) {
      TypeExample(d);
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 3);
    QVERIFY(f.driver.opened);
    QCOMPARE(Rows(f.window, 3),
             (QStringList{"Alfa", "Alfa C100", "5,00", "2024-01-10", "2024-04-09", "100,00", "100,00", "Köp",
                          "", "4,61", "20,00", "0,5695", "0,0393", "-0,0287", "0,1964", "90"}));
    QVERIFY(Rows(f.window, 2).join("").isEmpty());
    const QAbstractItemModel* model = f.window.resultGrid->model();
    QCOMPARE(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model->index(9, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    QCOMPARE(model->index(15, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    QCOMPARE(model->index(8, 2).data(Qt::BackgroundRole), QVariant());
    QCOMPARE(model->index(4, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    QVERIFY(f.presenter.shown().empty());
  }

  // Enter and F2 on a cell open its column's input as a double click does, and the result
  // goes to that column; the window's "Ok" is not pressed, so the window stays.
  void keysOnACellEnterItsColumn_data() { test::AddDoubleClickKeyRows(); }
  void keysOnACellEnterItsColumn() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    QTableView* grid = f.window.resultGrid;
    grid->setCurrentIndex(grid->model()->index(6, 1));
    QTest::keyClick(grid, Qt::Key_Right);
    f.driver.Arm([](frmOptionsInput* d) {
      TypeExample(d);
      d->okButton->click();
    });
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(f.driver.opened);
    QCOMPARE(Rows(f.window, 3).at(0), QString("Alfa"));
    QVERIFY(f.window.isVisible());
  }

  // The results are not kept: each way out asks first once a column holds one, and "Nej"
  // (its default button, and Escape) keeps the window with its results. An empty grid closes without a word.
  void closingOverResultsAsksFirst_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Ok", "Avbryt", "Escape", "close box"}) QTest::addRow("%s", way) << way;
  }
  void closingOverResultsAsksFirst() {
    QFETCH(QString, way);
    const auto close = [&way](frmOptions& window) {
      if (way == "Ok")
        window.okButton->click();
      else if (way == "Avbryt")
        window.cancelButton->click();
      else if (way == "Escape")
        QTest::keyClick(&window, Qt::Key_Escape);
      else
        window.close();
    };
    {
      Fixture empty;
      close(empty.window);
      QVERIFY(!empty.window.isVisible());
      QVERIFY(empty.presenter.shown().empty());
    }
    Fixture f;
    f.driver.Arm([](frmOptionsInput* d) {
      TypeExample(d);
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 2);
    f.presenter.Answer(kAnswerNo);
    close(f.window);
    QCOMPARE(f.presenter.shown().size(), size_t(1));
    QCOMPARE(
        LastText(f.presenter),
        QString("De beräknade optionerna sparas inte när fönstret stängs. Vill du stänga Optionsanalys?"));
    QCOMPARE(f.presenter.last().buttons, MessageButtons::YesNo);
    // Enter on the question keeps the results too.
    QCOMPARE(f.presenter.last().default_answer, int(kAnswerNo));
    QVERIFY(f.window.isVisible());
    QCOMPARE(Rows(f.window, 2).at(0), QString("Alfa"));
    // Escape on the question is "Nej".
    f.presenter.AnswerEscape();
    close(f.window);
    QCOMPARE(f.presenter.shown().size(), size_t(2));
    QVERIFY(f.window.isVisible());
    QCOMPARE(Rows(f.window, 2).at(0), QString("Alfa"));
    f.presenter.Answer(kAnswerYes);
    close(f.window);
    QVERIFY(!f.window.isVisible());
  }

  // Closed over its results, the window gives the keyboard back to the window it was opened
  // from: after the question box in between, the desktop would leave no window active and
  // the keyboard would reach nothing.
  void closingOverResultsGivesTheKeyboardBack() {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    Fixture f(kSwedish, &owner);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.driver.Arm([](frmOptionsInput* d) {
      TypeExample(d);
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 2);
    f.presenter.Answer(kAnswerYes);
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QVERIFY(!f.window.isVisible());
    QVERIFY(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
  }

  // Reopening carries rows 1-8, not price or volatility: OK alone is incomplete.
  void reopeningCarriesTheInputsButNotPriceOrVolatility_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("entry");
    QTest::addRow("call") << "Köp" << 0;
    QTest::addRow("put") << "Sälj" << 1;
    QTest::addRow("any other text is a put") << "köp" << 1;
  }
  void reopeningCarriesTheInputsButNotPriceOrVolatility() {
    QFETCH(QString, type);
    QFETCH(int, entry);
    Fixture f(kEnglish);
    f.driver.Arm([&](frmOptionsInput* d) {
      TypeExample(d, type);
      d->txtStrikePrice->setText("1250");
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 3);
    QCOMPARE(Rows(f.window, 3).at(5), QString("1 250,00"));

    QStringList carried;
    int combo_index = -2;
    QString refusal, volatility;
    bool stayed = false;
    f.driver.Arm([&](frmOptionsInput* d) {
      carried = QStringList{
          d->txtObjectName->text(),  d->txtInterestRate->text(), d->expiryDate->date().toString(Qt::ISODate),
          d->txtStrikePrice->text(), d->txtObjectPrice->text(),  d->txtOptionPrice->text()};
      volatility = d->txtVolatility->text();
      combo_index = d->optionTypeCombo->currentIndex();
      d->okButton->click();
      refusal = LastText(f.presenter);
      stayed = d->isVisible();
    });
    DoubleClickColumn(f.window, 3);
    QCOMPARE(carried, (QStringList{"Alfa", "5", "2024-04-09", "1250", "100", ""}));
    QVERIFY(volatility.isEmpty());
    QCOMPARE(combo_index, entry);
    QCOMPARE(refusal,
             QString("Dates are wrong or missing data for the calculation to be carried out. Complement."));
    QCOMPARE(QString::fromStdString(f.presenter.last().title), QString("Error Message"));
    QCOMPARE(f.presenter.last().icon, MessageIcon::None);
    QVERIFY(stayed);
    QCOMPARE(Rows(f.window, 3).at(5), QString("1 250,00"));  // unchanged by the refusal
  }

  // The rate, strike and underlying a column carries back read as the column's own floats:
  // the same volatility typed again, OK stores the column it came from bit for bit.
  void untouchedCarriedFieldsGiveTheSameColumn_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    for (const char* field : {"txtInterestRate", "txtStrikePrice", "txtObjectPrice"})
      for (const test::AwkwardFloat& a : test::kAwkwardFloats)
        QTest::addRow("%s %s", field, a.name) << QString(field) << a.value;
  }
  void untouchedCarriedFieldsGiveTheSameColumn() {
    QFETCH(QString, field);
    QFETCH(float, value);
    Fixture f;
    f.driver.Arm([&](frmOptionsInput* d) {
      TypeExample(d);
      d->txtObjectName->setText("Alfa");  // as the column carries it back: trimmed
      d->findChild<QLineEdit*>(field)->setText(Q(FormatShortestFloat(value)));
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 3);
    if (!f.window.Grid().Column(3)) QSKIP("no option of these inputs: nothing stored");
    const OptionResult before = *f.window.Grid().Column(3);
    QString shown;
    bool stayed = true;
    f.driver.Arm([&](frmOptionsInput* d) {
      shown =
          d->txtInterestRate->text() + " / " + d->txtStrikePrice->text() + " / " + d->txtObjectPrice->text();
      d->txtVolatility->setText("20");
      d->okButton->click();
      stayed = d->isVisible();
    });
    DoubleClickColumn(f.window, 3);
    QVERIFY2(!stayed, qPrintable("refused what the dialog showed: " + shown));
    const OptionResult& after = *f.window.Grid().Column(3);
    bool same = after.ObjectName == before.ObjectName && after.Days == before.Days &&
                test::SameBits(after.CalculationDay, before.CalculationDay) &&
                test::SameBits(after.ExpiryDay, before.ExpiryDay);
    for (float OptionResult::*figure : {&OptionResult::Rate, &OptionResult::Strike, &OptionResult::Underlying,
                                        &OptionResult::Price, &OptionResult::Volatility, &OptionResult::Delta,
                                        &OptionResult::Gamma, &OptionResult::Theta, &OptionResult::Vega})
      same = same && test::SameBits(after.*figure, before.*figure);
    QVERIFY2(same, qPrintable("the dialog showed " + shown));
  }

  void translatedLabelsKeepTheColumnNumbers() {
    Fixture f(kEnglish);
    const QAbstractItemModel* model = f.window.resultGrid->model();
    QCOMPARE(model->headerData(15, Qt::Vertical).toString(), QString("Days left"));
    QCOMPARE(model->headerData(8, Qt::Vertical).toString(), QString());
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("1"));
    QCOMPARE(model->headerData(19, Qt::Horizontal).toString(), QString("20"));
    QCOMPARE(f.window.windowTitle(), QString("Option analysis"));
    QCOMPARE(model->columnCount(), 20);
    QCOMPARE(model->rowCount(), 16);
  }

  // The field check on leaving a number field, and the same message at OK.
  void letterInANumberFieldKeepsTheFocus_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addRow("rate") << "txtInterestRate"
                          << "Räntan du matat in är inget korrekt tal.";
    QTest::addRow("underlying") << "txtObjectPrice"
                                << "Aktiekursen du matat in är inget korrekt tal.";
    QTest::addRow("option price") << "txtOptionPrice"
                                  << "Optionspriset du matat in är inget korrekt tal.";
    QTest::addRow("strike") << "txtStrikePrice"
                            << "Lösenpriset du matat in är inget korrekt tal.";
    QTest::addRow("volatility") << "txtVolatility"
                                << "Volatiliteten du matat in är inget korrekt tal.";
  }
  void letterInANumberFieldKeepsTheFocus() {
    QFETCH(QString, field);
    QFETCH(QString, message);
    Fixture f;
    QString text;
    bool focused = false, stayed = false;
    f.driver.Arm([&](frmOptionsInput* d) {
      TypeExample(d);
      auto* edit = d->findChild<QLineEdit*>(field);
      edit->setFocus();
      edit->setText("12a");
      d->okButton->click();
      text = edit->text();
      focused = d->focusWidget() == edit;
      stayed = d->isVisible();
    });
    DoubleClickColumn(f.window, 1);
    QCOMPARE(f.presenter.shown().size(), size_t(1));
    QCOMPARE(LastText(f.presenter), message);
    QCOMPARE(QString::fromStdString(f.presenter.last().title), QString("Felmeddelande"));
    QCOMPARE(f.presenter.last().icon, MessageIcon::None);
    QCOMPARE(text, QString("12a"));
    QVERIFY(focused);
    QVERIFY(stayed);
    QVERIFY(Rows(f.window, 1).join("").isEmpty());
  }

  void rateWithAPointStaysAsTyped() {
    Fixture f;
    QString kept;
    f.driver.Arm([&](frmOptionsInput* d) {
      TypeExample(d);
      d->txtInterestRate->setFocus();
      d->txtInterestRate->setText("5.5");
      d->txtStrikePrice->setFocus();
      QApplication::processEvents();  // the field check of the left field
      kept = d->txtInterestRate->text();
      d->okButton->click();
    });
    DoubleClickColumn(f.window, 2);
    QCOMPARE(kept, QString("5.5"));
    QCOMPARE(Rows(f.window, 2).at(2), QString("5,50"));
    QVERIFY(f.presenter.shown().empty());
  }

  // Implied mode: a reachable price keeps the quoted price in row 10; an unreachable
  // one or an input outside the model gets its field's message and writes nothing.
  void impliedModeAndRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addRow("implied") << "txtOptionPrice"
                             << "4.615"
                             << "";
    const QString no_volatility =
        "Optionspriset du matat in motsvarar ingen entydig volatilitet mellan 1 % och 99 %.";
    QTest::addRow("price above every volatility") << "txtOptionPrice"
                                                  << "60" << no_volatility;
    QTest::addRow("price below every volatility") << "txtOptionPrice"
                                                  << "0,5" << no_volatility;
    QTest::addRow("underlying 0") << "txtObjectPrice"
                                  << "0"
                                  << "Aktiekursen du matat in är inget korrekt tal.";
    QTest::addRow("strike below 0") << "txtStrikePrice"
                                    << "-5"
                                    << "Lösenpriset du matat in är inget korrekt tal.";
    QTest::addRow("volatility 0") << "txtVolatility"
                                  << "0"
                                  << "Volatiliteten du matat in är inget korrekt tal.";
    QTest::addRow("rate of blanks") << "txtInterestRate"
                                    << "  "
                                    << "Räntan du matat in är inget korrekt tal.";
  }
  void impliedModeAndRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Fixture f;
    bool stayed = false;
    f.driver.Arm([&](frmOptionsInput* d) {
      TypeExample(d);
      d->txtObjectName->setText("Alfa");  // as the column carries it back: trimmed
      d->findChild<QLineEdit*>(field)->setText(value);
      d->okButton->click();
      stayed = d->isVisible();
    });
    DoubleClickColumn(f.window, 5);
    if (message.isEmpty()) {
      QVERIFY(!stayed);
      QCOMPARE(Rows(f.window, 5).at(9), QString("4,61"));
      QCOMPARE(Rows(f.window, 5).at(10), QString("20,00"));
      QVERIFY(f.presenter.shown().empty());
    } else {
      QVERIFY(stayed);
      QCOMPARE(LastText(f.presenter), message);
      QVERIFY(Rows(f.window, 5).join("").isEmpty());
    }
  }

  // The starting type text, no list entry, is in the language in force as the entries are.
  void cancelWritesNothingAndTheDialogStartsFresh() {
    const double kToday = ToDayNumber(2024, 3, 15);
    const FixedToday fixed(kToday);
    Fixture f(kEnglish);
    QStringList fresh;
    f.driver.Arm([&](frmOptionsInput* d) {
      const QDate day = d->calculationDate->date();
      const bool today = day == d->expiryDate->date() && day == ToQDate(kToday);
      fresh =
          QStringList{d->txtObjectName->text(), d->txtInterestRate->text(), d->optionTypeCombo->currentText(),
                      d->optionTypeCombo->itemText(0), today ? "today" : "other"};
      TypeExample(d);
      d->cancelButton->click();
    });
    DoubleClickColumn(f.window, 4);
    QCOMPARE(fresh, (QStringList{"", "", "Buy", "Buy", "today"}));
    QVERIFY(Rows(f.window, 4).join("").isEmpty());
  }
};

PK_QTEST_REGISTER(OptionWindowsTest)

}  // namespace pk

#include "option_windows_test.moc"
