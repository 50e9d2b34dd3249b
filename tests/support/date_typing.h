// Typing into a date field as a user does: a click into the date's text at a character
// position (of "yyyy-MM-dd": 2 inside the year, 6 inside the month, 9 inside the day), then
// the keys.
#pragma once
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace pk::test {

// The point of the field's text whose click puts the cursor at `position`; a null point
// when no point does.
inline QPoint DateTextPoint(const QDateEdit* field, int position) {
  QLineEdit* text = field->findChild<QLineEdit*>();
  if (text == nullptr) return {};
  for (int x = 0; x < text->width(); ++x)
    if (text->cursorPositionAt({x, text->height() / 2}) == position) return {x + 1, text->height() / 2};
  return {};
}

// Clicks at `position` of the date's text and types `keys`; false when there was no such
// point to click.
inline bool ClickAndTypeDate(QDateEdit* field, int position, const QString& keys) {
  const QPoint at = DateTextPoint(field, position);
  if (at.isNull()) return false;
  QTest::mouseClick(field->findChild<QLineEdit*>(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::keyClicks(field, keys);
  return true;
}

}  // namespace pk::test
