// Answers a modal message box from a test: acts on the next visible QMessageBox. The wait
// gives up as WhenModal's does. Also the texts of the boxes a recording presenter was shown.
#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <functional>

#include "platform/message_presenter.h"
#include "support/modal_window.h"

namespace pk::test {

inline QStringList ShownTexts(const RecordingPresenter& presenter) {
  QStringList texts;
  for (const MessageRequest& m : presenter.shown()) texts << QString::fromStdString(m.text);
  return texts;
}

inline void WhenMessageBoxShown(QObject* context, std::function<void(QMessageBox*)> act) {
  detail::Poll(context, detail::StartWait("QMessageBox"), [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        act(box);
        return true;
      }
    return false;
  });
}

inline void WhenMessageBoxShown(std::function<void(QMessageBox*)> act) {
  WhenMessageBoxShown(CurrentTestObject(), std::move(act));
}

}  // namespace pk::test
