// The search dialog and the window half of a search.
#include "screening/ui/search_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/progress_window.h"
#include "core/ui/translate_form.h"
#include "platform/ui/opener_focus.h"
#include "platform/ui/qt_text.h"
#include "screening/ui/search_result_window.h"

namespace pk {
namespace {

// The check boxes' names, in the dialog's order of SearchCriteria().
constexpr std::array<const char*, kCriterionCount> kBoxNames = {
    "chEaseOfMovement", "Check_MAV",        "Check_MACD",    "Check_MOM",        "Check_MFI",
    "chParabolic",      "Check_PriceOsc",   "chROC",         "Check_RSI",        "Check_STO",
    "chTRIX",           "CheckkeyReversal", "chReversalDay", "chTwoDayReversal", "chOneDayReversal",
    "chPatternGap",     "chReversalGap"};
// The first eleven criteria are indicators; a sunken line is drawn above the box at this position,
// so the pattern criteria that follow sit below it.
constexpr int kIndicatorBoxes = 11;

// Shown by the validation of the minimum field when its text is not a whole number; message and
// title are translated only when shown.
constexpr std::string_view kWholeNumberMessage = "Du måste ange ett korrekt heltal.";
constexpr std::string_view kWholeNumberTitle = "Felmeddelande";

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// A search's hold on the two windows: both disabled from the start, the main window's busy
// pointer once the result window is on its way, and both back whatever happens, the keyboard
// in the dialog where it was.
class SearchRunGuard {
 public:
  // The main window is held by QPointer, so if it is destroyed during the run the destructor finds
  // null and leaves its cursor alone.
  SearchRunGuard(QWidget* main_window, QWidget* dialog) : main_(main_window), hold_({dialog, main_window}) {}
  // The cursor is unset only when Busy ran, so a run that failed or found nothing never touches a
  // cursor it did not set.
  ~SearchRunGuard() {
    if (main_ && busy_) main_->unsetCursor();
  }
  SearchRunGuard(const SearchRunGuard&) = delete;
  SearchRunGuard& operator=(const SearchRunGuard&) = delete;

  // Called only once results exist and the result window is about to be built, so the wait cursor
  // covers that build and not the screen itself.
  void Busy() {
    if (main_) main_->setCursor(Qt::WaitCursor);
    busy_ = true;
  }

 private:
  QPointer<QWidget> main_;
  DisabledForRun hold_;
  bool busy_ = false;
};

}  // namespace

frmSearch::frmSearch(const SearchContext& context, QWidget* main_window)
    : context_(context), main_window_(main_window) {
  setObjectName("frmSearch");
  setWindowTitle("Sökning");
  // A fixed frame with a close box only.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Closing destroys the dialog; RunStockSearch keeps a QPointer to itself for that reason.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* body = new QWidget(this);
  body->setObjectName("frmSearchBody");
  auto* layout = new QVBoxLayout(body);
  auto* strip = Named(new QLabel(body), "Picture1");
  strip->setFixedHeight(TwipsY(this, 300));
  strip->setStyleSheet("background-color: #1f3f7f;");
  layout->addWidget(strip);

  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  auto* indicators = Named(new QGroupBox("Indikatorer", body), "Frame1");
  auto* boxes = new QVBoxLayout(indicators);
  const std::span<const CriterionInfo> criteria = SearchCriteria();
  // Box k, kBoxNames[k] and SearchCriteria()[k] describe the same criterion; ToggleSearchCriterion
  // finds a key's box by this shared position.
  for (int k = 0; k < kCriterionCount; ++k) {
    const CriterionInfo& c = criteria[static_cast<std::size_t>(k)];
    if (k == kIndicatorBoxes) {
      auto* line = Named(new QFrame(indicators), "Line1");
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      boxes->addWidget(line);
    }
    auto* box = Named(new QCheckBox(Q(c.caption), indicators), kBoxNames[static_cast<std::size_t>(k)]);
    CriterionBoxes[static_cast<std::size_t>(k)] = box;
    boxes->addWidget(box);
    // clicked, not toggled: a box set by code changes nothing.
    const std::string key(c.key);
    // The key is copied into the lambda, so each box reports its own criterion whenever it is
    // clicked.
    connect(box, &QCheckBox::clicked, this, [this, key] { ToggleSearchCriterion(key); });
  }
  boxes->addStretch();
  // The criteria are one stop of the keyboard, as a list is: the arrows move from box to box,
  // Tab and Shift+Tab go on to the controls beside them.
  for (QCheckBox* box : CriterionBoxes) box->installEventFilter(this);
  columns->addWidget(indicators);

  auto* right = new QVBoxLayout;
  columns->addLayout(right);

  auto* days = Named(new QGroupBox("Antal dagar som genomsöks", body), "Frame2");
  auto* days_layout = new QHBoxLayout(days);
  daysCaption = Named(new QLabel("Antal dagar", days), "Label2");
  daysCombo = Named(new QComboBox(days), "Combo1");
  daysCombo->setEditable(false);
  // The items are the texts "1" up to kMaxSearchDays, and Request turns the current text back into
  // the day count; index 0 means one day.
  for (int d = 1; d <= kMaxSearchDays; ++d) daysCombo->addItem(QString::number(d));
  daysCombo->setCurrentIndex(0);
  days_layout->addWidget(daysCaption);
  days_layout->addWidget(daysCombo);
  right->addWidget(days);

  auto* kinds = Named(new QGroupBox("Vilka signaler skall sökas", body), "Frame3");
  auto* kinds_layout = new QVBoxLayout(kinds);
  OptionOnlyBuy = Named(new QRadioButton("Endast Köpsignaler", kinds), "OptionOnlyBuy");
  OptionOnlySell = Named(new QRadioButton("Endast Säljsignaler", kinds), "OptionOnlySell");
  OptionBoth = Named(new QRadioButton("Både Köp och Sälj", kinds), "OptionBoth");
  // With "Både Köp och Sälj" as the default, a fresh dialog asks for both buy and sell signals.
  OptionBoth->setChecked(true);
  for (QRadioButton* option : {OptionOnlyBuy, OptionOnlySell, OptionBoth}) kinds_layout->addWidget(option);
  right->addWidget(kinds);

  auto* combine = Named(new QGroupBox("Kombinera signaler", body), "Frame4");
  auto* combine_layout = new QVBoxLayout(combine);
  criteriaCountCaption = Named(new QLabel("Antal ingående indikatorer:", combine), "Label1");
  // This text is the running count of ticked criteria: ToggleSearchCriterion parses and rewrites
  // it, and the result grid reads it as the criteria count.
  criteriaCountLabel = Named(new QLabel("0", combine), "Label3");
  QFont bold = criteriaCountLabel->font();
  bold.setBold(true);
  criteriaCountLabel->setFont(bold);
  criteriaCountLabel->setAlignment(Qt::AlignCenter);
  minimumCaption = Named(
      new QLabel("Minsta antal signaler som skall samspela för att signal skall ges:", combine), "Label4");
  minimumCaption->setWordWrap(true);
  // The minimum number of coinciding signals, passed as raw text to the result grid, where
  // SearchMinimum parses it.
  txtKrav = Named(new QLineEdit("1", combine), "txtKrav");
  txtKrav->setAlignment(Qt::AlignCenter);
  for (QWidget* w :
       std::initializer_list<QWidget*>{criteriaCountCaption, criteriaCountLabel, minimumCaption, txtKrav})
    combine_layout->addWidget(w);
  right->addWidget(combine);
  right->addStretch();

  auto* buttons = new QHBoxLayout;
  searchButton = Named(new QPushButton("Sök", body), "Command1");
  cancelButton = Named(new QPushButton("Avbryt", body), "Command2");
  searchButton->setDefault(true);
  for (QPushButton* b : {searchButton, cancelButton})
    b->setAutoDefault(true);  // Enter presses the focused one
  buttons->addWidget(searchButton);
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  setWidget(body);

  validation_ = new FieldValidation(body);
  validation_->addField(txtKrav, [this](Flag16& cancel) {
    Flag16 refused = kFlagFalse;
    CheckIntegerText(txtKrav, refused);
    // An accepted field leaves cancel as it was and shows nothing.
    if (refused == kFlagFalse) return;
    cancel = refused;
    const LanguageState& language = LanguageOf(context_.Messages);
    if (context_.Messages.presenter != nullptr)
      context_.Messages.presenter->Show({TranslateText(kWholeNumberMessage, language),
                                         TranslateText(kWholeNumberTitle, language), MessageIcon::None,
                                         MessageButtons::Ok});
  });
  // Exempt so that "Avbryt" still closes the dialog while the field holds an invalid number.
  validation_->exempt(cancelButton);
  SelectAllOnFocus(body);

  connect(searchButton, &QPushButton::clicked, this, &frmSearch::SearchClicked);
  connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

// Works from the box's state after the click: with the label at "2", ticking a box adds its key to
// selected_ and shows "3", and unticking it removes the key and shows "1". An unknown key changes
// nothing.
void frmSearch::ToggleSearchCriterion(const std::string& key) {
  const std::span<const CriterionInfo> criteria = SearchCriteria();
  const auto at =
      std::find_if(criteria.begin(), criteria.end(), [&](const CriterionInfo& c) { return c.key == key; });
  if (at == criteria.end()) return;
  const QCheckBox* box = CriterionBoxes[static_cast<std::size_t>(at - criteria.begin())];
  std::int64_t n = static_cast<std::int64_t>(Val(criteriaCountLabel->text().toStdString()));
  if (box->isChecked()) {
    selected_.Toggle(key, true);
    ++n;
  } else {
    selected_.Toggle(key, false);
    --n;
  }
  criteriaCountLabel->setText(QString::number(n));
}

void frmSearch::SearchClicked() {
  // A refused minimum keeps the dialog as it is and runs no search.
  if (!validation_->validateFocusedField()) return;
  // With no box ticked, "Sök" does nothing and shows no message.
  if (std::none_of(CriterionBoxes.begin(), CriterionBoxes.end(),
                   [](const QCheckBox* b) { return b->isChecked(); }))
    return;
  RunStockSearch();
}

SearchRequest frmSearch::Request() const {
  // Without a main-window callback the request lists no objects, so the engine finds no hits.
  SearchRequest request = context_.MainWindowRequest ? context_.MainWindowRequest() : SearchRequest{};
  request.criteria = selected_.Keys();
  // The clamp keeps the day count between 1 and kMaxSearchDays even if the combo text does not
  // parse.
  request.days = std::clamp(daysCombo->currentText().toInt(), 1, kMaxSearchDays);
  // "Endast Köpsignaler" gives buy only, "Endast Säljsignaler" sell only, and "Både Köp och Sälj"
  // sets both flags.
  request.buyWanted = OptionOnlyBuy->isChecked() || OptionBoth->isChecked();
  request.sellWanted = OptionOnlySell->isChecked() || OptionBoth->isChecked();
  return request;
}

void frmSearch::RunStockSearch() {
  const SearchRequest request = Request();
  // The services point at these locals (prices, fallback), which live until this function returns,
  // past the engine call.
  const PriceStore prices = context_.Prices ? context_.Prices() : PriceStore{};
  SearchServices services;
  services.prices = &prices;
  ParameterState fallback;
  services.parameters = context_.Parameters != nullptr ? context_.Parameters : &fallback;
  services.workspace = context_.Workspace;
  services.catalogue = context_.Objects;
  if (context_.MetaStockEntries != nullptr) services.metaStockEntries = *context_.MetaStockEntries;
  if (context_.MetaStockFolders != nullptr) services.metaStockFolders = *context_.MetaStockFolders;
  services.messenger = context_.Messages;
  // The user waits for the screen: every core computes (the calling thread mostly waits).
  services.workers = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
  const LanguageState& language = LanguageOf(context_.Messages);

  QPointer<frmSearch> self(this);
  // The error text is held until the guard has given both windows back, and shown only if the
  // dialog still exists.
  std::optional<std::string> failure;
  {
    SearchRunGuard guard(main_window_, this);
    std::optional<SearchResult> result;
    {
      // The progress window is scoped so that it is gone before the result window appears.
      Frm_Progress progress(main_window_, language);
      progress.setWindowTitle(Q(TranslateText("Söker", language)) + "...");
      progress.setProgress(0);
      progress.show();
      // Starting at 0 skips the event loop for a first report of 0 percent. With 200 objects the
      // reports run 0, 1, 1, 2 and so on, and only each new figure repaints, so there are at most
      // 100 repaints.
      int shown = 0;
      services.afterObject = [&progress, &shown](int percent) {
        percent = std::clamp(percent, 0, 100);
        if (percent == shown) return;  // the event loop only for a new figure
        shown = percent;
        progress.setProgress(percent);
        // Paint only: user input waits, so nothing changes under the search.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      };
      // Reset for the run and afterwards set to the last pass's index: three criteria give 2, and
      // none gives 0.
      pass_index_ = 0;
      try {
        result = context_.Engine(request, services);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      pass_index_ = static_cast<std::int16_t>(std::max(selected_.Count() - 1, 0));
      // The bar reaches 100 only when the engine returned a result.
      if (result) progress.setProgress(100);
    }
    if (result) {
      // The hit names are stored before the grid is built, and in the main window's storage before
      // the busy cursor appears.
      if (context_.StoreResultNames) context_.StoreResultNames(result->names, result->ResultCount());
      guard.Busy();
      ShowSearchResults(result->hits, txtKrav->text().toStdString(), criteriaCountLabel->text().toStdString(),
                        language, main_window_);
    }
  }
  // Told once both windows take input again.
  if (failure && self) ShowErrorMessage(context_.Messages, *failure);
}

// The base class decides first; a refused close keeps the selection and count as they are.
void frmSearch::closeEvent(QCloseEvent* event) {
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  // A closed dialog forgets its criteria and pass index and marks itself unloaded.
  selected_.Clear();
  pass_index_ = 0;
  unloaded_ = true;
}

// Tab pressed in any criterion box leaves the whole list: focus moves to the list's last box, or
// its first for Shift+Tab, and from there one step on. Shift and keypad modifiers are ignored; any
// other modifier leaves the key to the base class.
bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      std::find(CriterionBoxes.begin(), CriterionBoxes.end(), watched) != CriterionBoxes.end()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (others == Qt::NoModifier && (back || key->key() == Qt::Key_Tab)) {
      // One step on from the box at that end of the list.
      (back ? CriterionBoxes.front() : CriterionBoxes.back())
          ->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      focusNextPrevChild(!back);
      return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

// Enter and Escape act only while the dialog is enabled, so a keypress during a run (when the
// guard disables it) neither starts a second search nor closes it.
void frmSearch::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
    SearchClicked();
    return;
  }
  if (event->matches(QKeySequence::Cancel) && isEnabled()) {
    cancelButton->click();
    return;
  }
  QMdiSubWindow::keyPressEvent(event);
}

}  // namespace pk
