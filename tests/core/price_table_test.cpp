// The price table's year index, row texts, year change and year steps, on the real ORCL
// series of 2003-2005 and on small hand-made series, in both languages.
#include "core/price_table.h"

#include <gtest/gtest.h>

#include "price_test_helpers.h"
#include "support/testdata.h"

namespace pk {
namespace {

using test::Bar;
using test::Series;

// The three years of this file hold 252 bars each, so its bar numbers run 1..756 across 2003, 2004
// and 2005, as the year index test below checks.
constexpr const char* kOrcl = "prices/backtrader/orcl-2003-2005.txt";

// The table texts of one step, with the messages it showed.
class PriceTableTest : public ::testing::Test {
 protected:
  // Both pointers refer to this fixture's members, so any message a load or step shows is recorded
  // in presenter and worded in language.CurrentLanguage.
  Messenger messenger() { return Messenger{&presenter, &language}; }
  // Goes through the shared state, so later Step calls move on from the year this load leaves in
  // state.PriceTableYear.
  std::optional<PriceTableView> Load(const PriceSeries& prices) {
    return LoadPriceTable(state, prices, messenger());
  }
  // A step of -1 goes back a year and +1 forward; a refused step returns std::nullopt and leaves
  // state.PriceTableYear where it was.
  std::optional<PriceTableView> Step(const PriceSeries& prices, int step) {
    return FillPriceTable(state, prices, step, messenger());
  }

  // Holds the year index and the year shown, shared by every Load and Step of one test.
  PriceTableState state;
  RecordingPresenter presenter;
  // Left at its default, it gives the Swedish message texts that the tests which never set a
  // language expect.
  LanguageState language;
};

TEST_F(PriceTableTest, YearIndexOfARealSeries) {
  PK_REQUIRE_TESTDATA(kOrcl);
  const PriceSeries orcl = test::ReadCsvPrices(test::TestDataDir() / kOrcl);
  // Entries count from 1: each holds the first bar, the last bar and the year, so 252 bars a year
  // give 1..252, 253..504 and 505..756.
  BuildYearIndex(state, orcl);
  ASSERT_EQ(state.YearCount, 3);
  EXPECT_EQ(state.YearIndex[1], (YearIndexEntry{1, 252, 2003}));
  EXPECT_EQ(state.YearIndex[2], (YearIndexEntry{253, 504, 2004}));
  EXPECT_EQ(state.YearIndex[3], (YearIndexEntry{505, 756, 2005}));

  // A rebuild starts afresh; a year without bars has no entry.
  BuildYearIndex(state, Series({Bar(2001, 6, 1, 5), Bar(2003, 1, 2, 6), Bar(2003, 12, 31, 7)}));
  // Bars in 2001 and 2003 give two entries, not three: the count skips 2002, and bar 1 alone makes
  // up 2001.
  ASSERT_EQ(state.YearCount, 2);
  EXPECT_EQ(state.YearIndex[1], (YearIndexEntry{1, 1, 2001}));
  EXPECT_EQ(state.YearIndex[2], (YearIndexEntry{2, 3, 2003}));
  BuildYearIndex(state, EmptyPriceSeries());
  EXPECT_EQ(state.YearCount, 0);
  // Even an empty series keeps the unused slot 0, so the index has size 1 while YearCount is 0.
  EXPECT_EQ(state.YearIndex.size(), 1u);
}

TEST_F(PriceTableTest, RealSeriesOpensOnItsLastYearNewestFirst) {
  PK_REQUIRE_TESTDATA(kOrcl);
  const PriceSeries orcl = test::ReadCsvPrices(test::TestDataDir() / kOrcl);
  const auto view = Load(orcl);
  ASSERT_TRUE(view);
  EXPECT_TRUE(presenter.shown().empty());
  EXPECT_EQ(state.PriceTableYear, 2005);
  EXPECT_EQ(view->YearText, " 2005");
  // The change runs from the year's first close to its last: (12.21 - 13.41) / 13.41 is -8.95 %,
  // shown with a decimal comma.
  EXPECT_EQ(view->YearChange, "-8,9 %");  // 13.41 to 12.21
  ASSERT_EQ(view->Rows.size(), 252u);
  // Columns follow the header: date, high, low, close, change, change in percent and volume; the
  // newest bar comes first.
  EXPECT_EQ(view->Rows.front(),
            (PriceTableRow{"2005-12-30", "12,40", "12,16", "12,21", "-0,08", "-0,7 %", "22598000"}));
  EXPECT_EQ(view->Rows.back()[0], "2005-01-03");

  // The first row of a year compares with the last bar of the year before.
  const auto y2004 = Step(orcl, -1);
  ASSERT_TRUE(y2004);
  // A rise is shown with a blank where a fall shows its minus, while row changes below carry an
  // explicit plus.
  EXPECT_EQ(y2004->YearChange, " 4,4 %");  // 13.14 to 13.72
  EXPECT_EQ(y2004->Rows.back(),
            (PriceTableRow{"2004-01-02", "13,31", "13,11", "13,14", "-0,09", "-0,7 %", "20730800"}));
  EXPECT_EQ(y2004->Rows[y2004->Rows.size() - 2][4], "+0,41");  // 13.14 to 13.55

  // Only the first bar of the whole series shows no change.
  const auto y2003 = Step(orcl, -1);
  ASSERT_TRUE(y2003);
  EXPECT_EQ(y2003->YearChange, " 18 %");
  EXPECT_EQ(y2003->Rows.back(),
            (PriceTableRow{"2003-01-02", "11,25", "10,80", "11,21", "0,00", "0,0 %", "32064900"}));
}

TEST_F(PriceTableTest, RowTexts) {
  // Bar fills a high or low of 0 from the close, so bar 3 has 2 for all three prices and bar 5 has
  // 1.52.
  const PriceSeries prices =
      Series({Bar(2010, 12, 30, 0, 1, 0.5f, 10), Bar(2010, 12, 31, 2, 2.5f, 1.5f, 0),
              Bar(2011, 1, 3, 2, 2, 2, 1234.5f), Bar(2011, 1, 4, 1.5f, 2, 1, 123456789.0f),
              Bar(2011, 1, 5, 1.52f, 0, 0, 7)});
  struct Row {
    int k;
    PriceTableRow text;
  };
  // Bar 4 falls from 2 to 1.5: -0,50 and -25,0 %; bar 5 rises 0.02 on 1.50, +1.33 % cut to +1,3 %.
  // After a close of 0, change and percent both show zero. Volume keeps a fraction (1234,5), and
  // the float 123456789 comes out as 123456800.
  for (const Row& r : std::initializer_list<Row>{
           {1, {"2010-12-30", "1,00", "0,50", "0,00", "0,00", "0,0 %", "10"}},
           {2, {"2010-12-31", "2,50", "1,50", "2,00", "0,00", "0,0 %", "0"}},  // after a close of 0
           {3, {"2011-01-03", "2,00", "2,00", "2,00", "0,00", "0,0 %", "1234,5"}},
           {4, {"2011-01-04", "2,00", "1,00", "1,50", "-0,50", "-25,0 %", "123456800"}},
           {5, {"2011-01-05", "1,52", "1,52", "1,52", "+0,02", "+1,3 %", "7"}},
       })
    EXPECT_EQ(PriceTableRowText(prices, r.k), r.text) << "bar " << r.k;
}

TEST_F(PriceTableTest, YearChangeInTenthsCutTowardZero) {
  struct Row {
    float first, last;
    const char* text;
  };
  // The percent is taken in tenths and cut toward zero: 50 to 56.17 is 123.4 tenths, shown 12,3;
  // 100 to 99.95 is -0.5 tenths, cut to 0 and shown unsigned. In these cases a zero tenths digit
  // drops the decimals, as in " 0 %" and " 200 %", and a first or last price of 0 gives "--".
  for (const Row& r : std::initializer_list<Row>{{50, 56.17f, " 12,3 %"},
                                                 {50, 50, " 0 %"},
                                                 {100, 100.55f, " 0,5 %"},
                                                 {100, 99.95f, " 0 %"},
                                                 {100, 98.76f, "-1,2 %"},  // -12.4 tenths
                                                 {100, 87.66f, "-12,3 %"},
                                                 {2, 6, " 200 %"},
                                                 {100, 99.5f, "-0,5 %"},
                                                 {0, 5, "--"},
                                                 {5, 0, "--"}})
    EXPECT_EQ(YearChangeText(r.first, r.last), r.text) << r.first << " to " << r.last;
}

TEST_F(PriceTableTest, StepsBeyondTheDataShowTheMessageAndKeepTheYear) {
  const PriceSeries prices = Series({Bar(2001, 6, 1, 5), Bar(2003, 1, 2, 6), Bar(2003, 12, 31, 7)});
  struct Case {
    std::uint8_t language;
    const char* after_last;
    const char* before_first;
    const char* title;
  };
  // The Swedish message holds two blanks before the year and the English one.
  for (const Case& c : {Case{kSwedish, "Det finns inga kurser registrerade för  2004.",
                             "Det finns inga kurser registrerade för  2000.", "Meddelande"},
                        Case{kEnglish, "There are no prices registered for 2004.",
                             "There are no prices registered for 2000.", "Message"}}) {
    language.CurrentLanguage = c.language;
    // Cleared for each language, so shown() counts only this pass's messages.
    presenter.Clear();
    ASSERT_TRUE(Load(prices));
    EXPECT_FALSE(Step(prices, +1));
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.after_last);
    EXPECT_EQ(presenter.last().title, c.title);
    EXPECT_EQ(state.PriceTableYear, 2003);

    // 2002 has no bars: the header alone and no change.
    const auto gap = Step(prices, -1);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->YearText, " 2002");
    EXPECT_TRUE(gap->Rows.empty());
    EXPECT_EQ(gap->YearChange, "--");
    EXPECT_EQ(gap->Header, PriceTableHeader(language));

    ASSERT_TRUE(Step(prices, -1));
    // From 2001 no year lies behind, so the step is refused and the year stays 2001.
    EXPECT_FALSE(Step(prices, -1));
    EXPECT_EQ(presenter.last().text, c.before_first);
    EXPECT_EQ(state.PriceTableYear, 2001);
  }
}

TEST_F(PriceTableTest, HeaderFollowsTheLanguage) {
  EXPECT_EQ(PriceTableHeader(LanguageState{kSwedish}),
            (PriceTableRow{"Datum", "Högsta", "Lägsta", "Senast", "+/-", "+/-%", "Omsättning"}));
  const PriceTableRow english = PriceTableHeader(LanguageState{kEnglish});
  EXPECT_EQ(english[0], "Date");
  EXPECT_EQ(english[1], "Highest");
  EXPECT_EQ(english[6], "Turnover");
}

TEST_F(PriceTableTest, AStartBeyondTheLastYearFallsBackAYear) {
  const PriceSeries prices = Series({Bar(2010, 3, 1, 5), Bar(2011, 3, 1, 6)});
  BuildYearIndex(state, prices);
  // A year past the last indexed one, stepped by 0, shows the no-prices message for 2012 and yet
  // draws 2011 rather than refusing.
  state.PriceTableYear = 2012;
  const auto view = Step(prices, 0);
  ASSERT_TRUE(view);
  EXPECT_EQ(presenter.last().text, "Det finns inga kurser registrerade för  2012.");
  EXPECT_EQ(view->YearText, " 2011");
  EXPECT_EQ(view->Rows.size(), 1u);
}

TEST_F(PriceTableTest, NoBarsEmptiesTheTable) {
  // No bars still yields a view, with an empty header and no rows, after an error message.
  const auto view = Load(EmptyPriceSeries());
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->Rows.empty());
  EXPECT_EQ(view->Header, PriceTableRow{});
  EXPECT_EQ(presenter.last().text, "Det finns inga kurser för det aktiva objektet i databasen.");
  EXPECT_EQ(presenter.last().title, "Felmeddelande");
}

}  // namespace
}  // namespace pk
