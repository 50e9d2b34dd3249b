// The information window.
#include "core/ui/information_window.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "core/translation.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/settings_store.h"

namespace pk {

// Builds the two boxes, the count label above and the list of new names below it, which takes the
// extra height. It then fills them from `content`. Because this runs before the window is shown, a
// missing table's message appears before the window does.
frmInformation::frmInformation(const InformationContent& content, const Messenger& m, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmInformation");
  setWindowTitle("Information");
  auto* layout = new QVBoxLayout(this);
  auto* objects = new QGroupBox("Antal objekt", this);
  auto* objects_layout = new QVBoxLayout(objects);
  lblObjects = new QLabel(objects);
  lblObjects->setObjectName("lblObjects");
  objects_layout->addWidget(lblObjects);
  auto* added = new QGroupBox("Nya objekt", this);
  auto* added_layout = new QVBoxLayout(added);
  lstNewObjects = new QListWidget(added);
  lstNewObjects->setObjectName("lstNewObjects");
  // The list widget already has its model here, so the list starts without focus. It takes focus
  // again as the names added at the end of the constructor insert rows.
  UseDialogKeys(lstNewObjects);
  added_layout->addWidget(lstNewObjects);
  layout->addWidget(objects);
  layout->addWidget(added, 1);

  const auto not_found = [&m] {
    m.presenter->Show({TranslateText("The requested items not found", LanguageOf(m)),
                       std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
  };
  // With no count, the label stays blank and the list stays empty. With a count but no list of
  // names, only the label is filled.
  if (!content.ObjectCount) {
    not_found();
    return;
  }
  lblObjects->setText(QString::number(*content.ObjectCount));
  if (!content.NewObjects) {
    not_found();
    return;
  }
  for (const std::string& name : *content.NewObjects) lstNewObjects->addItem(QString::fromStdString(name));
}

void frmInformation::showEvent(QShowEvent* event) {
  // Sized at each show, after TranslateForm has set the captions: 2655 by 3390 twips, or the
  // translated layout's size hint where that is larger.
  FixWindowSize(this, 2655, 3390);
  QDialog::showEvent(event);
}

// The form lives on the stack and exec blocks until it closes. Translation comes before exec, so
// showEvent measures the translated texts.
void OpenInformationForm(QWidget* main_window, const InformationContent& content, const Messenger& m) {
  frmInformation form(content, m, main_window);
  TranslateForm(&form, LanguageOf(m));
  form.exec();
}

}  // namespace pk
