// TranslateForm: every caption-like text of a window through the text table, called on
// a window just before it is shown.
#pragma once
#include <QByteArray>
#include <QString>

#include "core/language.h"

class QObject;
class QWidget;

namespace pk {

// TranslateText for Qt texts, into the language in force.
QString TranslateQString(const QString& text, const LanguageState& state);

// A caption in which "&" marks an access key (a menu item, a button): the text as Qt shows
// it is looked up, and a "&" of the translation is doubled so that it shows. A caption
// without a pair comes back exactly as it was, its access key included.
QString TranslateCaption(const QString& caption, const LanguageState& state);

// For a text that is translated again at each change of language: the text `holder` had
// before its first translation (kept in its property `key`) is translated, not the last
// translation, since the table pairs some texts more than once ("Kurser" and "Kurs" both
// with "Price"), so a change and its way back would not end where they began. A text set
// since the last translation is the new source.
QString RetranslateQString(QObject* holder, const char* key, const QString& text, const LanguageState& state);
QString RetranslateCaption(QObject* holder, const char* key, const QString& caption,
                           const LanguageState& state);
// The key (RetranslateQString) under which a combo box keeps the source of its entry
// `index`, for TranslateForm and for a window that translates its entries itself.
QByteArray ComboItemKey(int index);

// Translates the window title, then visits every child widget once, depth-first in
// creation order (nested ones included, separate windows such as popups left out):
//   QLabel, QGroupBox title, QCheckBox, QRadioButton, QPushButton: a non-empty caption;
//   QComboBox: items that are neither empty nor numeric;
//   QTableWidget: horizontal header labels that are neither empty nor numeric, and the
//     vertical ones as well when the vertical header is shown ("one fixed column");
//   QTabWidget: every tab text.
// Other widgets (line edits, lists, spin boxes, model-based views, ...) are left alone.
// Access-key "&" is read as Qt shows it and doubled when a translation is set.
// Each text is translated from its source as RetranslateQString does, so a window
// translated again after a change of language shows what a new one would.
// Returns the captions that came back unchanged, each followed by ",".
QString TranslateForm(QWidget* window, const LanguageState& state);

// A window with texts TranslateForm does not reach (made from a run's results, a help
// page) translates them itself when the language changes while it is open.
class FollowsLanguage {
 public:
  virtual void FollowLanguage(const LanguageState& state) = 0;

 protected:
  ~FollowsLanguage() = default;
};

// An open window into the language now in force: TranslateForm, then the window's own
// FollowLanguage when it has one, then FitAgain for room for the new texts.
void FollowLanguage(QWidget* window, const LanguageState& state);

}  // namespace pk
