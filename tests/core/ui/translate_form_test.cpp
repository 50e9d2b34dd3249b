// TranslateForm on a window holding every widget kind, nested in a group box and tabs.
#include "core/ui/translate_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "support/qt_test.h"

namespace pk {

namespace {

// The vertical header is visible only when side_shown is set. The tests show that a hidden side
// header keeps its Swedish labels.
QTableWidget* Grid(QWidget* parent, const QStringList& top, const QStringList& side, bool side_shown) {
  auto* grid = new QTableWidget(static_cast<int>(side.size()), static_cast<int>(top.size()), parent);
  grid->setObjectName(side_shown ? "oneFixedColumn" : "noFixedColumn");
  grid->setHorizontalHeaderLabels(top);
  grid->setVerticalHeaderLabels(side);
  grid->verticalHeader()->setVisible(side_shown);
  return grid;
}

// Every header is read through its item. Grid sets labels on both sides, so each header here has
// an item.
QStringList Headers(QTableWidget* grid, Qt::Orientation o) {
  QStringList texts;
  const int n = o == Qt::Horizontal ? grid->columnCount() : grid->rowCount();
  for (int i = 0; i < n; ++i)
    texts << (o == Qt::Horizontal ? grid->horizontalHeaderItem(i) : grid->verticalHeaderItem(i))->text();
  return texts;
}

// Captions in Swedish, as windows are written.
struct TestWindow {
  QDialog dialog;
  QLabel* price;
  QCheckBox* annual;
  QRadioButton* week;
  QComboBox* periods;
  QGroupBox* colours;
  QTabWidget* tabs;
  QPushButton* cancel;
  QTableWidget* with_side;
  QTableWidget* without_side;
  QLineEdit* edit;
  QListWidget* list;
  QStandardItemModel model;

  // The captions include ones with no translation ("Bollinger", "Okänd text", "OK"), an empty
  // label, numeric and padded combo items, and the text "Dag" in widgets that are expected to be
  // left untranslated.
  TestWindow() {
    dialog.setWindowTitle("Diagraminställningar");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(price = new QLabel("Kurs"));
    layout->addWidget(new QLabel("Bollinger"));
    layout->addWidget(new QLabel(""));
    layout->addWidget(colours = new QGroupBox("Färger"));
    auto* inner = new QVBoxLayout(colours);
    // "&&" puts a literal ampersand into the caption.
    inner->addWidget(annual = new QCheckBox("Årlig köp && behåll avk."));
    inner->addWidget(week = new QRadioButton("Vecka"));
    inner->addWidget(periods = new QComboBox);
    periods->addItems({"5", "10", "Dag", " 20 ", ""});
    inner->addWidget(new QLabel("Okänd text"));
    layout->addWidget(tabs = new QTabWidget);
    auto* general = new QWidget;
    auto* page = new QVBoxLayout(general);
    page->addWidget(cancel = new QPushButton("Avbryt"));
    // The header "10" is a number and is expected to stay unchanged.
    page->addWidget(with_side = Grid(general, {"Datum", "Kurs", "10"}, {"Köp", "Sälj"}, true));
    page->addWidget(edit = new QLineEdit("Dag"));
    tabs->addTab(general, "Allmänt");
    auto* signals_page = new QWidget;
    auto* page2 = new QVBoxLayout(signals_page);
    page2->addWidget(without_side = Grid(signals_page, {"Datum", ""}, {"Köp"}, false));
    page2->addWidget(list = new QListWidget);
    list->addItem("Dag");
    auto* view = new QTableView;
    model.setHorizontalHeaderLabels({"Dag"});
    view->setModel(&model);
    page2->addWidget(view);
    tabs->addTab(signals_page, "Signaler");
    layout->addWidget(new QPushButton("OK"));
  }
};

}  // namespace

class TranslateFormTest : public QObject {
  Q_OBJECT

 private slots:
  void englishTranslatesEveryKindAndListsTheUnchanged() {
    TestWindow w;
    // The result is a comma-separated list, ending with a comma, of the captions that did not
    // change, in window order. The empty label, the combo items, the headers and the tab texts do
    // not appear in it.
    const QString unchanged = TranslateForm(&w.dialog, LanguageState{kEnglish});
    QCOMPARE(unchanged, QString("Bollinger,Okänd text,OK,"));
    QCOMPARE(w.dialog.windowTitle(), QString("Chart Settings"));
    QCOMPARE(w.price->text(), QString("Price"));
    QCOMPARE(w.colours->title(), QString("Colors"));
    QCOMPARE(w.annual->text(), QString("Annual buy && keep distr."));  // shows one "&"
    QCOMPARE(w.week->text(), QString("Week"));
    QCOMPARE(w.cancel->text(), QString("Cancel"));
    QStringList items;
    for (int i = 0; i < w.periods->count(); ++i) items << w.periods->itemText(i);
    QCOMPARE(items, (QStringList{"5", "10", "Day", " 20 ", ""}));
    QCOMPARE(Headers(w.with_side, Qt::Horizontal), (QStringList{"Date", "Price", "10"}));
    QCOMPARE(Headers(w.with_side, Qt::Vertical), (QStringList{"Buy", "Sell"}));
    QCOMPARE(Headers(w.without_side, Qt::Horizontal), (QStringList{"Date", ""}));
    // The hidden side header keeps its label.
    QCOMPARE(Headers(w.without_side, Qt::Vertical), (QStringList{"Köp"}));
    QCOMPARE(w.tabs->tabText(0), QString("General"));
    QCOMPARE(w.tabs->tabText(1), QString("Signals"));
    // Entry fields, lists and model-based grids are left alone.
    QCOMPARE(w.edit->text(), QString("Dag"));
    QCOMPARE(w.list->item(0)->text(), QString("Dag"));
    QCOMPARE(w.model.horizontalHeaderItem(0)->text(), QString("Dag"));
  }

  void swedishKeepsSwedishCaptionsAndListsThemAll() {
    TestWindow w;
    const QString unchanged = TranslateForm(&w.dialog, LanguageState{kSwedish});
    // In Swedish every text caption stays, so all of them are listed, with "&&" written as a
    // single "&". The title, tab texts, headers and combo items are not listed.
    QCOMPARE(unchanged, QString("Kurs,Bollinger,Färger,Årlig köp & behåll avk.,Vecka,Okänd text,Avbryt,OK,"));
    QCOMPARE(w.annual->text(), QString("Årlig köp && behåll avk."));
    QCOMPARE(w.dialog.windowTitle(), QString("Diagraminställningar"));
  }

  void englishCaptionsTranslateBackToSwedish() {
    QDialog dialog;
    dialog.setWindowTitle("Chart Settings");
    auto* layout = new QVBoxLayout(&dialog);
    // This label has no buddy, so its single "&" is shown literally and has to come out the same
    // way after translation.
    auto* label = new QLabel("Annual buy & keep distr.");
    // With a buddy the label reads "&&" as a literal ampersand, and the translation has to keep
    // the doubled form.
    auto* with_buddy = new QLabel("Annual buy && keep distr.");
    auto* button = new QPushButton("Annual buy && keep distr.");
    layout->addWidget(label);
    layout->addWidget(with_buddy);
    layout->addWidget(button);
    with_buddy->setBuddy(button);
    // Every caption changes: nothing is listed.
    QCOMPARE(TranslateForm(&dialog, LanguageState{kSwedish}), QString());
    QCOMPARE(dialog.windowTitle(), QString("Diagraminställningar"));
    QCOMPARE(label->text(), QString("Årlig köp & behåll avk."));  // no access keys without a buddy
    QCOMPARE(with_buddy->text(), QString("Årlig köp && behåll avk."));
    QCOMPARE(button->text(), QString("Årlig köp && behåll avk."));
  }

  void captionsWithAccessKeys_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("translated");
    // A marker is dropped once its caption is translated ("&Verktyg" becomes "Tools"). A caption
    // with no pair keeps its marker, and an empty caption stays empty.
    QTest::addRow("marker read") << "&Verktyg" << int(kEnglish) << "Tools";
    QTest::addRow("literal & doubled")
        << "Annual buy && keep distr." << int(kSwedish) << "Årlig köp && behåll avk.";
    QTest::addRow("no pair keeps the marker") << "&1 Okänd" << int(kEnglish) << "&1 Okänd";
    QTest::addRow("separator") << "" << int(kEnglish) << "";
  }
  void captionsWithAccessKeys() {
    QFETCH(QString, caption);
    QFETCH(int, language);
    // QTEST compares the result with the row's "translated" column.
    QTEST(TranslateCaption(caption, LanguageState{static_cast<std::uint8_t>(language)}), "translated");
  }
};

}  // namespace pk

using pk::TranslateFormTest;
PK_QTEST_REGISTER(TranslateFormTest)
#include "translate_form_test.moc"
