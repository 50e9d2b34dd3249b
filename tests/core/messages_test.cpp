// The three message boxes: translated texts and titles, icons, buttons and answers.
#include "core/messages.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// The four fields that each recorded request is checked against.
struct Shown {
  const char* text;
  const char* title;
  MessageIcon icon;
  MessageButtons buttons;
};

void ExpectShown(const MessageRequest& r, const Shown& s) {
  EXPECT_EQ(r.text, s.text);
  EXPECT_EQ(r.title, s.title);
  EXPECT_EQ(r.icon, s.icon);
  EXPECT_EQ(r.buttons, s.buttons);
}

// Callers pass the Swedish text and title; with English selected, the messenger shows the English
// wording instead. Each kind of box keeps its own icon and buttons. The error and info boxes
// supply their own titles, while the question and critical boxes show the caller's title.
TEST(Messages, EachBoxInBothLanguages) {
  struct Row {
    std::uint8_t language;
    Shown error, info, question, critical;
  };
  using enum MessageIcon;
  const MessageButtons ok = MessageButtons::Ok, ync = MessageButtons::YesNoCancel;
  for (const Row& r :
       std::initializer_list<Row>{{kSwedish,
                                   {"Felaktig sökväg.", "Felmeddelande", Exclamation, ok},
                                   {"Uppdatering pågår", "Information", Information, ok},
                                   {"Vill du uppdatera?", "Meddelande", Question, ync},
                                   {"Du måste mata in ett korrekt heltal.", "Inget Heltal", Critical, ok}},
                                  {kEnglish,
                                   {"Incorrect path.", "Error Message", Exclamation, ok},
                                   {"Updating in progress", "Information", Information, ok},
                                   {"Do you want to update?", "Message", Question, ync},
                                   {"You must enter a correct integer.", "Not an integer", Critical, ok}}}) {
    // A fresh presenter for each language keeps the four recorded requests of one pass apart from
    // the other's.
    RecordingPresenter presenter;
    LanguageState language{r.language};
    const Messenger m{&presenter, &language};
    ShowErrorMessage(m, "Felaktig sökväg.");
    ShowInfoMessage(m, "Uppdatering pågår");
    AskYesNoCancel(m, "Vill du uppdatera?", "Meddelande");
    ShowCriticalMessage(m, "Du måste mata in ett korrekt heltal.", "Inget Heltal");
    ASSERT_EQ(presenter.shown().size(), 4u);
    ExpectShown(presenter.shown()[0], r.error);
    ExpectShown(presenter.shown()[1], r.info);
    ExpectShown(presenter.shown()[2], r.question);
    ExpectShown(presenter.shown()[3], r.critical);
  }
}

// The presenter hands out its queued answers in order. Yes, no and cancel come back unchanged, and
// any other answer, here OK, is reported as cancel. The caller's title is shown as given.
TEST(Messages, AskYesNoCancelAnswersSixSevenOrTwo) {
  RecordingPresenter presenter;
  const Messenger m{&presenter, nullptr};  // no language given: Swedish
  for (int answer : {kAnswerYes, kAnswerNo, kAnswerCancel, kAnswerOk}) presenter.Answer(answer);
  EXPECT_EQ(AskYesNoCancel(m, "Spara?", "Spara"), kAnswerYes);
  EXPECT_EQ(AskYesNoCancel(m, "Spara?", "Spara"), kAnswerNo);
  EXPECT_EQ(AskYesNoCancel(m, "Spara?", "Spara"), kAnswerCancel);
  EXPECT_EQ(AskYesNoCancel(m, "Spara?", "Spara"), kAnswerCancel);  // the box closed some other way
  EXPECT_EQ(presenter.last().title, "Spara");
}

}  // namespace
}  // namespace pk
