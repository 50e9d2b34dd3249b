// The report command on the main window.
#include "shell/ui/report_command.h"

#include "portfolio/ui/report_window.h"
#include "shell/ui/main_mdi.h"

namespace pk {

ReportCommand::ReportCommand(MainMDI& main, ShellState& state, MessagePresenter& presenter,
                             std::function<PriceStore()> prices, TodayFunction today)
    : main_(main),
      state_(state),
      presenter_(presenter),
      prices_(std::move(prices)),
      today_(std::move(today)) {
  main_.Commands().Attach(CommandRowOf("OpenReportForm"), [this] { OpenReportForm(); });
}

void ReportCommand::OpenReportForm() {
  // A second request while the window is open returns at once; the QPointer also turns null if the
  // window is deleted.
  if (window_) return;
  const Messenger messenger{&presenter_, &state_.Language()};
  // Without a price function the report gets an empty store.
  const PriceStore store = prices_ ? prices_() : PriceStore{};
  StoredPriceSource prices(store, state_.Objects.Objects, state_.Objects.MetaStockEntries,
                           state_.Startup.MetaStockFolders, messenger);
  // The window and the price source live on this stack frame only while OpenModal runs, so window_
  // is cleared right after to make the other methods do nothing.
  Frm_RepList window({&state_.Portfolio, messenger, today_, &prices}, &main_);
  window_ = &window;
  window.OpenModal();
  window_ = nullptr;
}

Frm_RepList* ReportCommand::Window() const {
  return window_;
}

void ReportCommand::RefreshReport() {
  // Both the open window and ReportListOpen are needed.
  if (window_ && state_.Portfolio.ReportListOpen) window_->RefreshReport();
}

void ReportCommand::ListChanged() {
  if (window_ && state_.Portfolio.ReportListOpen) window_->ListChanged();
}

void ReportCommand::CloseReport() {
  // reject ends the modal loop of OpenReportForm; ReportListOpen falls even when no window was
  // open.
  if (window_) window_->reject();
  state_.Portfolio.ReportListOpen = false;
}

}  // namespace pk
