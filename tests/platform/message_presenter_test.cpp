// The recording presenter that window and domain tests use in place of message boxes.
#include "platform/message_presenter.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(RecordingPresenter, RecordsAndAnswersFromScriptThenDefaults) {
  RecordingPresenter p;
  p.Answer(kAnswerCancel);
  EXPECT_EQ(p.Question("Spara?", "Meddelande", MessageButtons::YesNoCancel), kAnswerCancel);
  EXPECT_EQ(p.Question("Spara?", "Meddelande", MessageButtons::YesNo), kAnswerYes);
  EXPECT_EQ(p.Error("Fel", "Felmeddelande"), kAnswerOk);
  ASSERT_EQ(p.shown().size(), 3u);
  EXPECT_EQ(p.last().icon, MessageIcon::Exclamation);
  EXPECT_EQ(p.last().title, "Felmeddelande");
  p.AnswerAlways(kAnswerNo);
  EXPECT_EQ(p.Information("x", "Information"), kAnswerNo);
}

// Escape answers the way out, a lone OK, or "No" where it keeps everything; nothing in a
// question whose both answers act, which a box closed unanswered answers with Cancel.
TEST(MessageBoxRule, EscapeAndAnUnansweredBox) {
  using B = MessageButtons;
  struct Row {
    const char* name;
    B buttons;
    int escape;
    int unanswered;
  };
  for (const Row& row :
       {Row{"OK", B::Ok, kAnswerOk, kAnswerOk}, Row{"OK Cancel", B::OkCancel, kAnswerCancel, kAnswerCancel},
        Row{"Abort Retry Ignore", B::AbortRetryIgnore, kAnswerAbort, kAnswerAbort},
        Row{"Yes No Cancel", B::YesNoCancel, kAnswerCancel, kAnswerCancel},
        Row{"Yes No", B::YesNo, kAnswerNo, kAnswerNo},
        Row{"Retry Cancel", B::RetryCancel, kAnswerCancel, kAnswerCancel},
        Row{"Yes No, both acting", B::YesNoBothAct, 0, kAnswerCancel}}) {
    EXPECT_EQ(EscapeAnswer(row.buttons), row.escape) << row.name;
    EXPECT_EQ(UnansweredAnswer(row.buttons), row.unanswered) << row.name;
    EXPECT_EQ(SilentPresenter().Show({"?", "Meddelande", MessageIcon::None, row.buttons}), row.unanswered)
        << row.name;
  }
}

// A scripted Escape answers as the box would; where it leaves the box up, the next answer
// scripted answers it.
TEST(RecordingPresenter, EscapeAnswersAsTheBoxDoes) {
  RecordingPresenter p;
  p.AnswerEscape();
  EXPECT_EQ(p.Question("Ta bort?", "Radera", MessageButtons::YesNo), kAnswerNo);
  EXPECT_FALSE(p.EscapeLeftABoxUp());
  p.AnswerEscape();
  p.Answer(kAnswerYes);
  EXPECT_EQ(p.Question("Spara?", "Meddelande", MessageButtons::YesNoBothAct), kAnswerYes);
  EXPECT_TRUE(p.EscapeLeftABoxUp());
  p.Clear();
  EXPECT_FALSE(p.EscapeLeftABoxUp());
}

}  // namespace
}  // namespace pk
