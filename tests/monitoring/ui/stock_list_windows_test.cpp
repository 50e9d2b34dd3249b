// The day-quotes list window (colours, stale lines, the three pages) and the group
// settings dialog (the boxes, what "Ok" and "Avbryt" store, many groups reachable).
#include "monitoring/ui/stock_list_windows.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTest>
#include <map>

#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "indicators/parameter_form.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The last date the Reader gives by default; a line with an older date is shown as stale.
const double kToday = ToDayNumber(2024, 5, 17);

// Every entry is in group 1, and GroupCount is 1, so flags {false, true} tick them all.
struct Lines {
  Catalogue catalogue;
  std::map<std::int32_t, std::pair<float, double>> last;  // close, date; the day before closes at 10
  void Add(const char* name, float close, double date = kToday) {
    catalogue.InvestmentArray.push_back({name, FixedText(name, 20), 1});
    catalogue.InvestmentCount = static_cast<std::int32_t>(catalogue.InvestmentArray.size()) - 1;
    catalogue.GroupCount = 1;
    last[catalogue.InvestmentCount] = {close, date};
  }
  LastTwoDaysReader Reader() const {
    return [this](std::int32_t i, PriceBar& day, PriceBar& before) {
      // Both days fill their price fields with one value: the last day with `close` and the day
      // before with 10. So "Upp" at 11 changes +1, "Ner" at 9 changes -1 and "Oförändrad" at 10
      // changes nothing.
      day = PriceBar{last.at(i).second, 0, last.at(i).first, last.at(i).first, last.at(i).first, 100, 0};
      before = PriceBar{last.at(i).second - 1, 0, 10, 10, 10, 100, 0};
      return true;
    };
  }
};

}  // namespace

class StockListWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows come in catalogue order. The text is green for a rise, red for a fall and black for no
  // change. The day-old "Gammal" gets a grey background on all seven cells while fresh rows have
  // no brush, and it still leads the winners at +2 before "Upp" at +1.
  void linesAreColouredByTheirChange() {
    Lines l;
    l.Add("Upp", 11);
    l.Add("Ner", 9);
    l.Add("Oförändrad", 10);
    l.Add("Gammal", 12, kToday - 1);
    frmStockList window(l.catalogue, {false, true}, l.Reader());
    QCOMPARE(window.Tabs->count(), 3);
    QCOMPARE(window.Tabs->tabText(1), QString("Dagens vinnare"));
    QTableWidget* all = window.GridBorslista;
    QCOMPARE(all->rowCount(), 4);
    QCOMPARE(all->columnCount(), 7);
    QCOMPARE(all->horizontalHeaderItem(1)->text(), QString("% idag"));
    QCOMPARE(all->horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));
    QCOMPARE(all->item(0, 0)->foreground().color(), QColor(0, 128, 0));
    QCOMPARE(all->item(1, 6)->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(all->item(2, 3)->foreground().color(), QColor(Qt::black));
    QCOMPARE(all->item(2, 1)->text(), QString("0,00"));
    for (int c = 0; c < 7; ++c) {
      QCOMPARE(all->item(3, c)->background().color(), QColor(192, 192, 192));
      QCOMPARE(all->item(0, c)->background().style(), Qt::NoBrush);
    }
    QCOMPARE(window.GridDagensVinnare->rowCount(), 2);
    QCOMPARE(window.GridDagensVinnare->item(0, 0)->text(), QString("Gammal              "));
    QCOMPARE(window.GridDagensVinnare->item(1, 5)->foreground().color(), QColor(0, 128, 0));
    QCOMPARE(window.GridDagensForlorare->rowCount(), 1);
    QCOMPARE(window.GridDagensForlorare->item(0, 2)->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(window.GridDagensForlorare->item(0, 2)->text(), QString("-1,00"));
  }

  // With no ticked group the three grids have no rows, only their headers.
  void nothingTickedGivesHeaderRowsOnly() {
    Lines l;
    l.Add("Upp", 11);
    frmStockList window(l.catalogue, {false, false}, l.Reader());
    for (QTableWidget* grid : {window.GridBorslista, window.GridDagensVinnare, window.GridDagensForlorare})
      QCOMPARE(grid->rowCount(), 0);
  }

  // The context holds the catalogue, catalogue mode, no folders, the flags and the settings. Group
  // 2 has an empty name, so its box is hidden, and '&' shows doubled. Avbryt leaves flags and
  // settings as they were even after a box is unticked. Ok stores every group, and hidden group 2
  // is cleared to False.
  void settingsOkStoresEveryGroupAndCancelNothing() {
    Catalogue catalogue;
    catalogue.GroupNames = {"", "Banker", "", "Verk & Bygg"};
    catalogue.GroupCount = 3;
    std::vector<bool> flags = {false, true, true, true};
    MemoryFileSystem files;
    SettingsStore settings("/config/settings.ini", files);
    StockListSettingsContext context{&catalogue, false, {}, &flags, &settings};

    frmStockListSettings cancel(context);
    QCOMPARE(cancel.chkIncludeCategory.size(), size_t(3));
    QCOMPARE(cancel.chkIncludeCategory[2]->text(), QString("Verk && Bygg"));
    QVERIFY(cancel.chkIncludeCategory[1]->isHidden());
    cancel.chkIncludeCategory[0]->setChecked(false);
    cancel.cmdCancel->click();
    QCOMPARE(flags, (std::vector<bool>{false, true, true, true}));
    QVERIFY(settings.Keys("StockList").empty());

    frmStockListSettings ok(context);
    ok.chkIncludeCategory[0]->setChecked(false);
    ok.cmdOk->click();
    QCOMPARE(flags, (std::vector<bool>{false, false, false, true}));
    QCOMPARE(QString::fromStdString(settings.Get("StockList", "Include1")), QString("False"));
    QCOMPARE(QString::fromStdString(settings.Get("StockList", "Include2")), QString("False"));
    QCOMPARE(QString::fromStdString(settings.Get("StockList", "Include3")), QString("True"));
  }

  // A settings file that cannot be written is told with the program's settings message;
  // the choice still holds for this run.
  void settingsOkThatCannotWriteSaysSo() {
    Catalogue catalogue;
    catalogue.GroupNames = {"", "Banker", "Verk"};
    catalogue.GroupCount = 2;
    std::vector<bool> flags = {false, true, true};
    MemoryFileSystem files;
    files.AddFolder("/config");
    SettingsStore settings("/config/settings.ini", files);
    // Writes fail only after the store is made, so the failure shows up at Ok. The test expects
    // one message and new flags, an accepted dialog and no file.
    files.FailWritesOf("/config/settings.ini");
    RecordingPresenter presenter;
    LanguageState language;
    // The sixth member carries the presenter and language the dialog uses for its message.
    frmStockListSettings dialog({&catalogue, false, {}, &flags, &settings, {&presenter, &language}});
    dialog.chkIncludeCategory[1]->setChecked(false);
    dialog.cmdOk->click();
    QCOMPARE(presenter.shown().size(), size_t(1));
    QCOMPARE(presenter.last().text, std::string(kSettingsWriteFailed));
    QCOMPARE(flags, (std::vector<bool>{false, true, false}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(files.Get("/config/settings.ini") == nullptr);
  }

  // Forty boxes are more than the dialog shows at once. They sit in the scroll area "GroupScroll",
  // and after it scrolls to the last box that box's rectangle, mapped into the viewport, must
  // overlap the viewport.
  void manyGroupsCanAllBeReached() {
    Catalogue catalogue;
    for (int g = 1; g <= 40; ++g) catalogue.GroupNames.push_back("Grupp " + std::to_string(g));
    catalogue.GroupCount = 40;
    std::vector<bool> flags(41, true);
    MemoryFileSystem files;
    SettingsStore settings("/config/settings.ini", files);
    frmStockListSettings dialog({&catalogue, false, {}, &flags, &settings});
    dialog.show();
    auto* scroll = dialog.findChild<QScrollArea*>("GroupScroll");
    QVERIFY(scroll != nullptr);
    QCheckBox* last = dialog.chkIncludeCategory.back();
    scroll->ensureWidgetVisible(last);
    const QRect shown = scroll->viewport()->rect();
    const QRect box(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    QVERIFY2(shown.intersects(box), "the fortieth group's box stays out of reach");
  }

  // In MetaStock mode the dialog sets GroupCount from the two folders and names the boxes after
  // each folder's last part; box 1 follows flag 2, which is false.
  void metaStockGroupsAreTheFolders() {
    Catalogue catalogue;
    std::vector<bool> flags = {false, true, false};
    const std::vector<fs::path> folders = {"/data/Aktier", "/data/Fler/Index"};
    MemoryFileSystem files;
    SettingsStore settings("/config/settings.ini", files);
    frmStockListSettings dialog({&catalogue, true, folders, &flags, &settings});
    QCOMPARE(catalogue.GroupCount, 2);
    QCOMPARE(dialog.chkIncludeCategory[1]->text(), QString("Index"));
    QVERIFY(!dialog.chkIncludeCategory[1]->isChecked());
  }
};

PK_QTEST_REGISTER(StockListWindowsTest)

}  // namespace pk

#include "stock_list_windows_test.moc"
