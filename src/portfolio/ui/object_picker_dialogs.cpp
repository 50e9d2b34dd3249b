// The portfolio object pickers: two lists side by side, the move buttons and the commit,
// all rules taken from the picker functions of the portfolio model.
#include "portfolio/ui/object_picker_dialogs.h"

#include <QEvent>
#include <QStyle>
#include <algorithm>
#include <string_view>

#include "core/translation.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"
#include "portfolio/object_pickers.h"
#include "portfolio/ui/transaction_dialogs.h"

namespace pk {

namespace {

// The captions are Swedish. TranslateForm or Retranslate replaces them when another language is in
// force.
constexpr std::string_view kAddInvestCaption = "Lägg till objekt i portföljen";
constexpr std::string_view kAddDeleteCaption = "Lägg till eller ta bort objekt för portfölj";
// Retranslate uses this title directly for English instead of looking it up in the text table.
constexpr std::string_view kAddDeleteCaptionEnglish = "Add or remove items for portfolio";
constexpr const char* kAvailableCaption = "Tillgänliga objekt";
constexpr const char* kInPortfolioCaption = "Objekt i portfölj";
constexpr const char* kCancelCaption = "Avbryt";

// Window sizes in twips.
constexpr double kAddInvestWidth = 6315, kAddInvestHeight = 4515;
constexpr double kAddDeleteWidth = 6330, kAddDeleteHeight = 4545;

// The fixed-size dialog is for the add picker. The add/delete picker gets a resizable window that
// can be minimised and maximised.
constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kSizeableDialog = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// Places `widget` at the given twips inside its parent.
void Place(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsX(widget, left), TwipsY(widget, top), TwipsX(widget, width),
                      TwipsY(widget, height));
}

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QListWidget* NewList(const char* name, QWidget* parent) {
  auto* list = Named(new QListWidget(parent), name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  UseDialogKeys(list);
  return list;
}

// An entry shows its name without the blanks that fill it to the catalogue's width; the
// entry keeps the whole text, which the picker functions compare.
constexpr int kWholeText = Qt::UserRole;

// Returns the whole, blank-padded texts kept in kWholeText, not the trimmed texts the entries
// show.
std::vector<std::string> Texts(const QListWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i)
    texts.push_back(list->item(i)->data(kWholeText).toString().toStdString());
  return texts;
}

// Clearing the list also drops its current row and selection, so callers set those again after a
// refill.
void SetTexts(QListWidget* list, const std::vector<std::string>& texts) {
  list->clear();
  for (const std::string& text : texts) {
    auto* item = new QListWidgetItem(Q(std::string(TrimBlanks(text))), list);
    item->setData(kWholeText, Q(text));
  }
}

// The width a list needs to show `entries` whole beside its vertical scroll bar.
int ListWidthFor(const QListWidget* list, const std::vector<std::string>& entries) {
  // The margin is the focus frame's margin plus one pixel, counted on both sides. For example, a
  // widest entry of 150 px with a margin of 3, a frame of 1 and a 16 px scroll bar gives 150 + 6 +
  // 2 + 16 = 174.
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  int widest = 0;
  for (const std::string& entry : entries)
    widest = std::max(widest, list->fontMetrics().horizontalAdvance(Q(std::string(TrimBlanks(entry)))));
  return widest + 2 * margin + 2 * list->frameWidth() +
         list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

}  // namespace

ObjectPickerDialog::ObjectPickerDialog(const ObjectPickerContext& context, const char* caption,
                                       Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent, flags), context_(context) {
  setWindowTitle(caption);
  availableFrame = Named(new QGroupBox(kAvailableCaption, this), "Frame1");
  List_Invest = NewList("List_Invest", availableFrame);
  moveFrame = Named(new QGroupBox(this), "Frame3");
  moveButtons = Named(new QWidget(moveFrame), "Picture1");
  addButton = Named(new QPushButton(">>", moveButtons), "Command1");
  removeButton = Named(new QPushButton("<<", moveButtons), "Command2");
  portfolioFrame = Named(new QGroupBox(kInPortfolioCaption, this), "Frame2");
  List_Port = NewList("List_Port", portfolioFrame);
  buttonFrame = Named(new QGroupBox(this), "Frame4");
  buttonStrip = Named(new QWidget(buttonFrame), "Picture2");
  CB_Ok = Named(new QPushButton("OK", buttonStrip), "CB_Ok");
  CB_Cancel = Named(new QPushButton(kCancelCaption, buttonStrip), "CB_Cancel");
  // OK is the default button. Enter inside a list is taken by ActOnEnter for the move instead.
  CB_Ok->setDefault(true);

  Place(availableFrame, 25, 0, 2415, 3735);
  Place(List_Invest, 240, 360, 1935, 2985);
  Place(moveFrame, 2520, 0, 1215, 3735);
  Place(moveButtons, 240, 1440, 735, 615);
  Place(addButton, 0, 0, 735, 255);
  Place(removeButton, 0, 360, 735, 255);
  Place(portfolioFrame, 3840, 0, 2415, 3735);
  Place(List_Port, 240, 360, 1935, 2985);
  Place(buttonFrame, 25, 3720, 6255, 735);
  Place(buttonStrip, 600, 240, 5175, 420);
  Place(CB_Ok, 0, 0, 975, 375);
  Place(CB_Cancel, 3840, 0, 1095, 375);

  // The buttons and Enter go through MoveAndSelect, which refocuses the source list and selects
  // its next entry. Double-clicks call AddSelected or RemoveSelected, which only move.
  connect(addButton, &QPushButton::clicked, this, [this] { MoveAndSelect(List_Invest, List_Port); });
  connect(removeButton, &QPushButton::clicked, this, [this] { MoveAndSelect(List_Port, List_Invest); });
  connect(List_Invest, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
  connect(List_Port, &QListWidget::itemDoubleClicked, this, [this] { RemoveSelected(); });
  // Enter on a highlighted entry moves it as the button beside the lists does, not OK.
  ActOnEnter(List_Invest, [this](const QModelIndex&) { MoveAndSelect(List_Invest, List_Port); });
  ActOnEnter(List_Port, [this](const QModelIndex&) { MoveAndSelect(List_Port, List_Invest); });
  connect(CB_Ok, &QPushButton::clicked, this, [this] { Commit(); });
  connect(CB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// In MetaStock mode a missing reader or folder list gives NotFound, and a failed fill passes its
// own status on. On either error the lists stay empty.
Status ObjectPickerDialog::Load() {
  PlaceOnMainWindow(this, 500, 200);
  PickerLists lists;
  if (context_.MetaStockMode) {
    if (context_.Reader == nullptr || context_.MetaStockFolders == nullptr)
      return Status(ErrorCode::NotFound, "MetaStock");
    auto filled = FillMetaStockPickerLists(*context_.Reader, *context_.MetaStockFolders, *context_.Portfolio,
                                           *context_.Objects);
    if (!filled.ok()) return filled.status();
    lists = std::move(*filled);
  } else {
    // Outside MetaStock mode the lists come from the catalogue's object list and the open
    // portfolio.
    lists = FillOwnFilePickerLists(context_.Objects->Objects, *context_.Portfolio);
  }
  SetTexts(List_Invest, lists.Available);
  SetTexts(List_Port, lists.InPortfolio);
  // The fit runs after both lists are filled, because it measures their entries.
  FitLists();
  // A negative selection leaves no row current.
  if (lists.AvailableSelection >= 0) List_Invest->setCurrentRow(lists.AvailableSelection);
  List_Invest->setToolTip(Q(lists.AvailableToolTip));
  return Status();
}

// Entries from both lists are measured because any entry can move either way. For example, 200 px
// needed against a 170 px list gives more = 30. Each list and its frame widen by 30, and the right
// frame also shifts 30, so its right edge moves 60. The button frame widens by 60, and Cancel
// moves 60.
void ObjectPickerDialog::FitLists() {
  std::vector<std::string> entries = Texts(List_Invest);
  const std::vector<std::string> held = Texts(List_Port);
  entries.insert(entries.end(), held.begin(), held.end());
  const int more = ListWidthFor(List_Invest, entries) - List_Invest->width();
  // Lists never narrow below the design width.
  if (more <= 0) return;
  const auto wider = [](QWidget* w, int by) { w->resize(w->width() + by, w->height()); };
  const auto right = [](QWidget* w, int by) { w->move(w->x() + by, w->y()); };
  wider(List_Invest, more);
  wider(availableFrame, more);
  right(moveFrame, more);
  right(portfolioFrame, more);
  wider(portfolioFrame, more);
  wider(List_Port, more);
  wider(buttonFrame, 2 * more);
  wider(buttonStrip, 2 * more);
  right(CB_Cancel, 2 * more);
  // Tells the layout that the size hint changed, since it is derived from the button frame's new
  // edge.
  updateGeometry();
}

// Takes the button frame's right and bottom edges plus 35 twips, so the widened layout keeps the
// design's outer margin.
QSize ObjectPickerDialog::sizeHint() const {
  // The frames below and beside the lists end a little inside the design size: keep that
  // margin.
  const int margin = TwipsX(this, 35);
  return QSize(buttonFrame->geometry().right() + 1 + margin, buttonFrame->geometry().bottom() + 1 + margin);
}

int ObjectPickerDialog::Move(QListWidget* from, QListWidget* to) {
  std::vector<std::string> source = Texts(from);
  std::vector<std::string> target = Texts(to);
  // A list can have a current row with nothing selected. That case counts as no selection (-1), so
  // the lists are not rewritten.
  const int selected = from->selectedItems().isEmpty() ? -1 : from->currentRow();
  // Which entries move, and which entry comes next, are decided by MovePickerEntry against the
  // portfolio.
  const int next = MovePickerEntry(source, target, selected, *context_.Portfolio);
  if (selected >= 0) {
    SetTexts(from, source);
    SetTexts(to, target);
  }
  return next;
}

void ObjectPickerDialog::AddSelected() {
  Move(List_Invest, List_Port);
}
void ObjectPickerDialog::RemoveSelected() {
  Move(List_Port, List_Invest);
}

// Focus returns to the source list even when nothing moved.
void ObjectPickerDialog::MoveAndSelect(QListWidget* from, QListWidget* to) {
  const int next = Move(from, to);
  from->setFocus(Qt::OtherFocusReason);
  // Nothing selected stays nothing selected: only a move has a place to follow.
  if (next >= 0) from->setCurrentRow(next);
}

// Writes the portfolio first, then the status text and the change hook, then closes. Committed
// runs last, after the dialog is already hidden.
void ObjectPickerDialog::Commit() {
  PortfolioState& portfolio = *context_.Portfolio;
  CommitPickerList(Texts(List_Port), context_.Objects->Objects, context_.MetaStockMode, portfolio);
  if (context_.ShowPortfolioStatus)
    context_.ShowPortfolioStatus(
        TranslateText(PortfolioFileName::kUntitledStatus, LanguageOf(context_.Messages)));
  if (context_.PortfolioObjectsChanged) context_.PortfolioObjectsChanged();
  accept();
  Committed();
}

Frm_AddInvestToPort::Frm_AddInvestToPort(const ObjectPickerContext& context, QWidget* parent)
    : ObjectPickerDialog(context, kAddInvestCaption.data(), kFixedDialog, parent) {}

void Frm_AddInvestToPort::Committed() {
  PortfolioState& portfolio = *context_.Portfolio;
  // The flag is cleared before the deposit form opens, so a later OK does not open it again.
  if (portfolio.NewPortfolioPending) {
    portfolio.NewPortfolioPending = false;
    ShowCashDepositForm({&portfolio, context_.Messages, context_.Today}, parentWidget());
  }
  // Runs after ShowCashDepositForm returns, on every commit, whether or not a new portfolio was
  // pending.
  if (context_.AddInvestCommitted) context_.AddInvestCommitted();
}

frm_AddDeleteItem::frm_AddDeleteItem(const ObjectPickerContext& context, QWidget* parent)
    : ObjectPickerDialog(context, kAddDeleteCaption.data(), kSizeableDialog, parent) {}

// Only the Cancel caption, the two frame titles and the window title are retranslated. The title
// is picked by CurrentLanguage, not looked up.
void frm_AddDeleteItem::Retranslate() {
  const LanguageState& language = LanguageOf(context_.Messages);
  CB_Cancel->setText(Q(TranslateText(kCancelCaption, language)));
  availableFrame->setTitle(Q(TranslateText(kAvailableCaption, language)));
  portfolioFrame->setTitle(Q(TranslateText(kInPortfolioCaption, language)));
  setWindowTitle(Q(language.CurrentLanguage == kEnglish ? kAddDeleteCaptionEnglish : kAddDeleteCaption));
}

void frm_AddDeleteItem::changeEvent(QEvent* event) {
  // Retranslates each time the window becomes active, so a language change made elsewhere shows on
  // return.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Retranslate();
  ObjectPickerDialog::changeEvent(event);
}

// The first show also needs translating, since no TranslateForm is run for this dialog.
void frm_AddDeleteItem::showEvent(QShowEvent* event) {
  Retranslate();
  ObjectPickerDialog::showEvent(event);
}

Status ShowAddInvestToPortForm(const ObjectPickerContext& context, QWidget* parent) {
  Frm_AddInvestToPort dialog(context, parent);
  TranslateForm(&dialog, LanguageOf(context.Messages));
  // Translated before loading. On a load error the function returns before exec, so the dialog is
  // never shown.
  if (Status loaded = dialog.Load(); !loaded.ok()) return loaded;
  // The size is fixed after Load, because Load's FitLists may have widened the layout.
  FixWindowSize(&dialog, kAddInvestWidth, kAddInvestHeight);
  dialog.exec();
  return Status();
}

Status ShowAddDeleteItemDialog(const ObjectPickerContext& context, QWidget* parent) {
  frm_AddDeleteItem dialog(context, parent);
  if (Status loaded = dialog.Load(); !loaded.ok()) return loaded;
  // expandedTo takes the larger of the design size and the size hint in each direction. For
  // example, a hint wider than 6330 twips but shorter than 4545 keeps the design height and takes
  // the hint's width.
  dialog.resize(QSize(TwipsX(&dialog, kAddDeleteWidth), TwipsY(&dialog, kAddDeleteHeight))
                    .expandedTo(dialog.sizeHint()));
  dialog.exec();
  return Status();
}

}  // namespace pk
