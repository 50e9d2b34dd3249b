// The program's message boxes as QMessageBox: translated button captions, each answering
// to its letter.
#include "platform/ui/qt_message_presenter.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/ui/dialog_owner.h"

namespace pk {

namespace {

// Each caption with its access key marked: its first letter that no button before it in
// the box has taken ("&Ja", "&Nej", "&Avbryt"), so that the letter answers the box, with
// or without Alt, as on any desktop. An "&" of the caption itself is shown as it is.
std::vector<QString> WithAccessKeys(const std::vector<QString>& captions) {
  std::vector<QString> marked;
  QString taken;
  for (QString caption : captions) {
    caption.replace('&', "&&");
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i];
      if (c == '&') {
        ++i;
        continue;
      }
      if (!c.isLetterOrNumber() || taken.contains(c, Qt::CaseInsensitive)) continue;
      taken += c;
      caption.insert(i, '&');
      break;
    }
    marked.push_back(caption);
  }
  return marked;
}

// Keeps a box up on Esc and on its close box.
class HoldsItsAnswer : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
      return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int QtMessagePresenter::Show(const MessageRequest& request) {
  // Above the dialog it speaks of, when one is in front.
  QMessageBox box(DialogOwner(parent_));
  box.setWindowTitle(QString::fromStdString(request.title));
  box.setText(QString::fromStdString(request.text));
  switch (request.icon) {
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  struct Choice {
    const char* caption;
    QMessageBox::ButtonRole role;
    int answer;
  };
  std::vector<Choice> choices;
  switch (request.buttons) {
    case MessageButtons::Ok:
      choices = {{"OK", QMessageBox::AcceptRole, kAnswerOk}};
      break;
    case MessageButtons::OkCancel:
      choices = {{"OK", QMessageBox::AcceptRole, kAnswerOk},
                 {"Cancel", QMessageBox::RejectRole, kAnswerCancel}};
      break;
    case MessageButtons::AbortRetryIgnore:
      choices = {{"Abort", QMessageBox::RejectRole, kAnswerAbort},
                 {"Retry", QMessageBox::AcceptRole, kAnswerRetry},
                 {"Ignore", QMessageBox::AcceptRole, kAnswerIgnore}};
      break;
    case MessageButtons::YesNoCancel:
      choices = {{"Yes", QMessageBox::YesRole, kAnswerYes},
                 {"No", QMessageBox::NoRole, kAnswerNo},
                 {"Cancel", QMessageBox::RejectRole, kAnswerCancel}};
      break;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoBothAct:
      choices = {{"Yes", QMessageBox::YesRole, kAnswerYes}, {"No", QMessageBox::NoRole, kAnswerNo}};
      break;
    case MessageButtons::RetryCancel:
      choices = {{"Retry", QMessageBox::AcceptRole, kAnswerRetry},
                 {"Cancel", QMessageBox::RejectRole, kAnswerCancel}};
      break;
  }
  std::vector<QString> captions;
  for (const Choice& c : choices)
    captions.push_back(
        QString::fromStdString(button_text_ ? button_text_(c.caption) : std::string(c.caption)));
  captions = WithAccessKeys(captions);
  std::vector<std::pair<QPushButton*, int>> made;
  QPushButton* escape = nullptr;
  QPushButton* default_button = nullptr;
  const int escape_answer = EscapeAnswer(request.buttons);
  for (size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    QPushButton* b = box.addButton(captions[i], c.role);
    made.emplace_back(b, c.answer);
    if (c.answer == escape_answer) escape = b;
    if (c.answer == request.default_answer || (i == 0 && request.default_answer == 0)) default_button = b;
  }
  box.setDefaultButton(default_button != nullptr ? default_button : made.front().first);
  // Where Escape answers nothing, Qt would take No, which there throws work away: Escape and
  // the close box do nothing, and the user answers.
  HoldsItsAnswer hold;
  if (escape != nullptr)
    box.setEscapeButton(escape);
  else
    box.installEventFilter(&hold);
  if (around_) around_(true);
  struct AfterBox {
    const std::function<void(bool)>& around;
    ~AfterBox() {
      if (around) around(false);
    }
  } after_box{around_};
  box.exec();
  // A box the program ended without a click gives no answer that acts.
  for (const auto& [button, answer] : made)
    if (button == box.clickedButton()) return answer;
  return UnansweredAnswer(request.buttons);
}

}  // namespace pk
