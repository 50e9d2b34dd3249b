// The portfolio's report command: Portfölj › "Rapport" opens the report window over the
// main window; while it is open, the portfolio's changes and opens refresh or close it.
#pragma once
#include <QPointer>
#include <functional>

#include "core/price_files.h"
#include "core/today.h"
#include "platform/message_presenter.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;
class Frm_RepList;

class ReportCommand {
 public:
  // Attaches ID_Report of `main`'s command table. `prices` gives the price store of the
  // mode in force. Everything handed in must outlive this object. The window opens on
  // `today` (empty: the machine's date).
  ReportCommand(MainMDI& main, ShellState& state, MessagePresenter& presenter,
                std::function<PriceStore()> prices, TodayFunction today = {});

  // Shows the report window modally; returns when it closes.
  void OpenReportForm();
  // Refreshes the window when it is open (ReportListOpen).
  void RefreshReport();
  // The portfolio's change notification: the same, but a change the window makes itself
  // refreshes once, when it is done.
  void ListChanged();
  // Closes the window when it is open; ReportListOpen falls.
  void CloseReport();

  // The open window; null when none is open.
  Frm_RepList* Window() const;

 private:
  MainMDI& main_;
  ShellState& state_;
  MessagePresenter& presenter_;
  std::function<PriceStore()> prices_;
  TodayFunction today_;
  QPointer<Frm_RepList> window_;
};

}  // namespace pk
