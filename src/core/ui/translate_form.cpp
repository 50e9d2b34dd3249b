// TranslateForm over Qt widgets.
#include "core/ui/translate_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/ui/fit_texts.h"

namespace pk {

namespace {

// The text as Qt shows it where "&" marks an access key: "&&" is one "&", a single "&"
// is not shown.
QString ShownText(const QString& text) {
  // Walks the text once. At a "&" that has a following character, it skips to that character and
  // keeps it, so "&&" gives one "&" and "&Spara" gives "Spara". A lone "&" at the very end is kept
  // as written.
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Doubles every "&" so a translated text shows its ampersands literally and gains no access key:
// "A & B" becomes "A && B", which ShownText turns back into "A & B".
QString WithLiteralAmpersands(QString text) {
  return text.replace(u'&', QStringLiteral("&&"));
}

bool IsNumericText(const QString& text) {
  return IsNumeric(text.toStdString());
}

// The source of a text kept under `key`: the remembered one while the text is still the
// last translation, else the text itself.
QString SourceOf(const QObject* holder, const char* key, const QString& text) {
  // The property holds the pair {source, last shown text}. If the widget's text has changed since,
  // the current text becomes the new source. For example, with {"Spara", "Save"} kept, the text
  // "Save" gives "Spara", but "Open" gives "Open".
  const QStringList kept = holder->property(key).toStringList();
  return kept.size() == 2 && kept[1] == text ? kept[0] : text;
}

void Remember(QObject* holder, const char* key, const QString& source, const QString& shown) {
  holder->setProperty(key, QStringList{source, shown});
}

// One property per entry: "pk_tab" and 2 give "pk_tab2".
QByteArray IndexedKey(const char* key, int index) {
  return QByteArray(key) + QByteArray::number(index);
}

// Translates the source of `text` held under `key` with `translate`, and remembers it.
QString Retranslate(QObject* holder, const char* key, const QString& text, const LanguageState& state,
                    QString (*translate)(const QString&, const LanguageState&)) {
  // Translating from the remembered source rather than the shown text lets a form switch languages
  // back and forth without translating a translation.
  const QString source = SourceOf(holder, key, text);
  const QString result = translate(source, state);
  Remember(holder, key, source, result);
  return result;
}

// A tab's text: its access key dropped, a "&" of the translation shown as it is.
QString TabText(const QString& text, const LanguageState& state) {
  return WithLiteralAmpersands(TranslateQString(ShownText(text), state));
}

class FormTranslator {
 public:
  explicit FormTranslator(const LanguageState& state) : state_(state) {}

  // Depth first, each widget is translated before its children. A child that is a window of its
  // own is skipped together with everything under it.
  void Visit(QWidget* parent) {
    for (QObject* child : parent->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget == nullptr || widget->isWindow()) continue;
      Translate(widget);
      Visit(widget);
    }
  }

  QString Tr(const QString& text) const { return TranslateQString(text, state_); }
  const QString& unchanged() const { return unchanged_; }

 private:
  // A caption: translated from its source when not empty; one that comes back the same
  // is listed.
  template <class Set>
  void Caption(QObject* holder, const char* key, const QString& text, bool access_keys, Set set) {
    // Empty captions are neither translated nor remembered.
    if (text.isEmpty()) return;
    const QString source = SourceOf(holder, key, text);
    // For captions with access keys, the lookup uses the text without its "&", so the translation
    // carries no access key.
    const QString shown = access_keys ? ShownText(source) : source;
    const QString translated = Tr(shown);
    QString result = source;
    // A text that comes back unchanged keeps its source, access key included, and is added to the
    // comma-terminated list TranslateForm returns, such as "OK,Avbryt,".
    if (translated == shown)
      unchanged_ += shown + u',';
    else
      result = access_keys ? WithLiteralAmpersands(translated) : translated;
    // The setter runs only for a text that differs from what is shown. The pair is remembered
    // either way.
    if (result != text) set(result);
    Remember(holder, key, source, result);
  }

  // An entry of a list (combo item, header): translated from its source.
  QString Entry(QObject* holder, const QByteArray& key, const QString& text) const {
    return RetranslateQString(holder, key.constData(), text, state_);
  }

  void Translate(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // A label's "&" marks an access key only when the label has a buddy. Otherwise the text is
      // looked up as written.
      Caption(label, kTextKey, label->text(), label->buddy() != nullptr,
              [label](const QString& t) { label->setText(t); });
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      Caption(frame, kTextKey, frame->title(), true, [frame](const QString& t) { frame->setTitle(t); });
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
               qobject_cast<QPushButton*>(w)) {
      // All three button types derive from QAbstractButton, so one setter serves them.
      auto* button = static_cast<QAbstractButton*>(w);
      Caption(button, kTextKey, button->text(), true, [button](const QString& t) { button->setText(t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        // Empty and numeric items, such as "10", are kept as they are and get no remembered
        // source.
        if (!item.isEmpty() && !IsNumericText(item))
          combo->setItemText(i, Entry(combo, ComboItemKey(i), item));
      }
    } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
      auto header = [this, grid](QTableWidgetItem* item, const QByteArray& key) {
        // A column or row with no header item gives null and is skipped, as are empty and numeric
        // headers.
        if (item != nullptr && !item->text().isEmpty() && !IsNumericText(item->text()))
          item->setText(Entry(grid, key, item->text()));
      };
      for (int c = 0; c < grid->columnCount(); ++c)
        header(grid->horizontalHeaderItem(c), IndexedKey("pk_column", c));
      // Row headers are translated only while the vertical header is shown.
      if (!grid->verticalHeader()->isHidden())
        for (int r = 0; r < grid->rowCount(); ++r)
          header(grid->verticalHeaderItem(r), IndexedKey("pk_row", r));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      // The raw tab text, "&" included, is remembered as the source. The shown text loses its
      // access key and keeps any "&" of the translation literally.
      for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(
            i, Retranslate(tabs, IndexedKey("pk_tab", i).constData(), tabs->tabText(i), state_, TabText));
    }
  }

  // The property under which each caption's {source, shown} pair is kept.
  static constexpr const char* kTextKey = "pk_text";
  const LanguageState& state_;
  QString unchanged_;
};

}  // namespace

QString TranslateQString(const QString& text, const LanguageState& state) {
  return QString::fromStdString(TranslateText(text.toStdString(), state));
}

QString TranslateCaption(const QString& caption, const LanguageState& state) {
  if (caption.isEmpty()) return caption;
  const QString shown = ShownText(caption);
  const QString translated = TranslateQString(shown, state);
  // An untranslated caption comes back exactly as given, access key included. A translated one
  // comes back without it: "&Spara" gives "Save" in English, or "&Spara" itself if the lookup
  // returns "Spara".
  return translated == shown ? caption : WithLiteralAmpersands(translated);
}

QByteArray ComboItemKey(int index) {
  return IndexedKey("pk_item", index);
}

QString RetranslateQString(QObject* holder, const char* key, const QString& text,
                           const LanguageState& state) {
  return Retranslate(holder, key, text, state, TranslateQString);
}

QString RetranslateCaption(QObject* holder, const char* key, const QString& caption,
                           const LanguageState& state) {
  return Retranslate(holder, key, caption, state, TranslateCaption);
}

QString TranslateForm(QWidget* window, const LanguageState& state) {
  FormTranslator translator(state);
  // The title is kept under "pk_title", so a later call translates from the original title and not
  // from the one shown.
  window->setWindowTitle(RetranslateQString(window, "pk_title", window->windowTitle(), state));
  translator.Visit(window);
  return translator.unchanged();
}

// Texts come first, then the window's own language hook, and FitAgain last, so sizes are fitted to
// the final texts.
void FollowLanguage(QWidget* window, const LanguageState& state) {
  TranslateForm(window, state);
  // Only windows that also derive from FollowsLanguage get this call, after the widget walk has
  // finished.
  if (auto* follower = dynamic_cast<FollowsLanguage*>(window)) follower->FollowLanguage(state);
  FitAgain(window);
}

}  // namespace pk
