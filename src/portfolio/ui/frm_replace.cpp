// The replace dialog of the portfolio's missing-object check.
#include "portfolio/ui/frm_replace.h"

#include <QCloseEvent>

#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// Sizes and places in twips.
constexpr double kWidth = 3165, kHeight = 4020;

// Converts the twips to pixels with horizontal values through TwipsX and vertical ones through
// TwipsY, then sets the widget's geometry.
void Place(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsX(widget, left), TwipsY(widget, top), TwipsX(widget, width),
                      TwipsY(widget, height));
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint gives a caption without the system close button,
// which matches the refusal of closing below.
frmReplace::frmReplace(const std::vector<std::string>& entries, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmReplace");
  setWindowTitle("Ersätt/ta bort portföljobjekt");
  setModal(true);
  objectFrame = new QGroupBox("Objekt", this);
  objectFrame->setObjectName("Frame1");
  List_Investments = new QListWidget(objectFrame);
  List_Investments->setObjectName("List_Investments");
  // Extended selection is allowed, but Choose reads only the current item.
  List_Investments->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const std::string& entry : entries) List_Investments->addItem(QString::fromStdString(entry));
  // No row is current at the start, so "Välj" begins disabled until the first currentItemChanged.
  List_Investments->setCurrentRow(-1);
  cbChoose = new QPushButton("Välj", this);
  cbChoose->setObjectName("cbChoose");
  cbChoose->setAutoDefault(false);
  cbChoose->setEnabled(false);
  cbDelete = new QPushButton("Ta bort", this);
  cbDelete->setObjectName("cbDelete");
  // As the default button, "Ta bort" is what Enter presses when no other button has focus.
  cbDelete->setDefault(true);
  Place(objectFrame, 120, 60, 2895, 3015);
  Place(List_Investments, 120, 240, 2655, 2655);
  Place(cbChoose, 120, 3180, 1335, 375);
  Place(cbDelete, 1680, 3180, 1335, 375);
  connect(List_Investments, &QListWidget::currentItemChanged,
          [this](QListWidgetItem* current) { cbChoose->setEnabled(current != nullptr); });
  connect(cbChoose, &QPushButton::clicked, this, &frmReplace::Choose);
  connect(cbDelete, &QPushButton::clicked, this, &frmReplace::Delete);
}

// Refuses every close until Choose or Delete has set answered_, so the window manager's close does
// nothing before a button is pressed.
void frmReplace::closeEvent(QCloseEvent* event) {
  if (!answered_) event->ignore();
}

void frmReplace::Choose() {
  const QListWidgetItem* current = List_Investments->currentItem();
  // With no current entry there is nothing to choose, and the dialog stays open.
  if (current == nullptr) return;
  // A false first value marks a replacement and Delete's true marks a removal; the chosen entry's
  // text goes with the replacement.
  answer_ = {false, current->text().toStdString()};
  answered_ = true;
  accept();
}

void frmReplace::Delete() {
  answer_ = {true, {}};
  answered_ = true;
  accept();
}

// Only Choose and Delete call accept, and reject does nothing, so when exec returns Answer holds
// the pressed button's answer.
ReplaceAnswer ShowReplaceDialog(const std::vector<std::string>& entries, const LanguageState& language,
                                QWidget* main_window) {
  frmReplace dialog(entries, main_window);
  TranslateForm(&dialog, language);
  FixWindowSize(&dialog, kWidth, kHeight);
  PlaceOnMainWindow(&dialog, OpeningPlace{.across = 0.5, .down = 0.25});
  dialog.exec();
  return dialog.Answer();
}

}  // namespace pk
