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

namespace pk {

namespace {

// The text as Qt shows it where "&" marks an access key: "&&" is one "&", a single "&"
// is not shown.
QString ShownText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QString WithLiteralAmpersands(QString text) {
  return text.replace(u'&', QStringLiteral("&&"));
}

bool IsNumericText(const QString& text) {
  return IsNumeric(text.toStdString());
}

class FormTranslator {
 public:
  explicit FormTranslator(const LanguageState& state) : state_(state) {}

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
  // A caption: translated when not empty; one that comes back the same is listed.
  template <class Set>
  void Caption(const QString& text, bool access_keys, Set set) {
    if (text.isEmpty()) return;
    const QString shown = access_keys ? ShownText(text) : text;
    const QString translated = Tr(shown);
    if (translated == shown) {
      unchanged_ += shown + u',';
      return;
    }
    set(access_keys ? WithLiteralAmpersands(translated) : translated);
  }

  void Translate(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
      Caption(label->text(), label->buddy() != nullptr, [label](const QString& t) { label->setText(t); });
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      Caption(frame->title(), true, [frame](const QString& t) { frame->setTitle(t); });
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
               qobject_cast<QPushButton*>(w)) {
      auto* button = static_cast<QAbstractButton*>(w);
      Caption(button->text(), true, [button](const QString& t) { button->setText(t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (!item.isEmpty() && !IsNumericText(item)) combo->setItemText(i, Tr(item));
      }
    } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
      auto header = [this](QTableWidgetItem* item) {
        if (item != nullptr && !item->text().isEmpty() && !IsNumericText(item->text()))
          item->setText(Tr(item->text()));
      };
      for (int c = 0; c < grid->columnCount(); ++c) header(grid->horizontalHeaderItem(c));
      if (!grid->verticalHeader()->isHidden())
        for (int r = 0; r < grid->rowCount(); ++r) header(grid->verticalHeaderItem(r));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, WithLiteralAmpersands(Tr(ShownText(tabs->tabText(i)))));
    }
  }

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
  return translated == shown ? caption : WithLiteralAmpersands(translated);
}

QString TranslateForm(QWidget* window, const LanguageState& state) {
  FormTranslator translator(state);
  window->setWindowTitle(translator.Tr(window->windowTitle()));
  translator.Visit(window);
  return translator.unchanged();
}

}  // namespace pk
