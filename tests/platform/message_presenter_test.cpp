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

}  // namespace
}  // namespace pk
