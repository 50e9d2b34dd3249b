// frmIndicatortestResult "Resultat indikatortest": the profit test's trades and statistics
// on two tabs, and ShowTestResults, which fills a fresh one and shows it modally.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "backtest/test_result_texts.h"
#include "core/messages.h"

namespace pk {

class frmIndicatortestResult : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTradesTab = 0;
  static constexpr int kStatisticsTab = 1;
  // The least height of the window, on either tab.
  static constexpr int kHeightTwips = 7500;

  // `open_help` opens the help file (may be empty).
  frmIndicatortestResult(std::function<void()> open_help, QWidget* parent = nullptr);

  // Fills both grids from the run; the window stays hidden.
  void Fill(const BacktestState& run, std::int32_t end, const LanguageState& language);

  QTabWidget* resultTabs = nullptr;
  QTableWidget* TradesGrid = nullptr;
  QTableWidget* StatisticsGrid = nullptr;
  std::array<QWidget*, 2> tabFrames{};
  std::array<QPushButton*, 2> cmdOK{};
  std::array<QPushButton*, 2> cmdHelp{};
  QLabel* cellTextLabel = nullptr;

  // Sizes the columns and the window to the filled, translated texts. A size the user gives
  // the window later stays, on either tab.
  void FitToTexts();

 private:
  void ShowTab(int tab);

  std::function<void()> open_help_;
};

// Fills a fresh window hidden from the run (its trades, figures, settings and test
// prices, `end` the range's last bar), translates it and shows it modally over
// `parent`; a run without a trade shows "No share transactions found" instead.
void ShowTestResults(const BacktestState& run, std::int32_t end, const Messenger& messages,
                     const std::function<void()>& open_help, QWidget* parent);

}  // namespace pk
