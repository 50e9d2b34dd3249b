// The selector strip at work.
#include "shell/ui/object_selector_strip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <array>
#include <utility>

#include "platform/ui/qt_text.h"
#include "shell/auto_complete.h"
#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

constexpr std::array<Selector, 4> kTyped = {Selector::Group, Selector::Object, Selector::Indicator1,
                                            Selector::Indicator2};

constexpr int kKeyTab = 9, kKeyEscape = 27, kKeyLeft = 37, kKeyRight = 39;

// The editing keys as the selectors' handlers know them (Enter 13, Up 38, ...).
constexpr std::array<std::pair<int, int>, 10> kEditingKeys = {{{Qt::Key_Backspace, kKeyBackspace},
                                                               {Qt::Key_Tab, kKeyTab},
                                                               {Qt::Key_Return, kKeyEnter},
                                                               {Qt::Key_Enter, kKeyEnter},
                                                               {Qt::Key_Escape, kKeyEscape},
                                                               {Qt::Key_Left, kKeyLeft},
                                                               {Qt::Key_Up, kKeyUp},
                                                               {Qt::Key_Right, kKeyRight},
                                                               {Qt::Key_Down, kKeyDown},
                                                               {Qt::Key_Delete, kKeyDelete}}};

// An editing key's code; 0 for any other key.
int EditingKeyCode(int key) {
  for (const auto& [qt_key, code] : kEditingKeys)
    if (qt_key == key) return code;
  return 0;
}

// The key code of a key as the selectors' handlers know it: the editing keys, digits and
// letters; 0 for the rest.
int KeyCode(const QKeyEvent* e) {
  const int key = e->key();
  if (const int code = EditingKeyCode(key)) return code;
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
  return 0;
}

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The printable character the key's text begins with, whatever the modifiers; -1 for none.
int PrintableCode(const QKeyEvent* e) {
  const QList<uint> text = e->text().toUcs4();
  if (text.isEmpty() || text.front() < 32 || text.front() == 0x7F) return -1;
  return static_cast<int>(text.front());
}

// What the type-ahead takes: a printable character typed without Ctrl, Alt or Meta, and
// Backspace, Enter and Escape; -1 for every other key, which is left to the line edit
// (the arrows, Delete, paste, cut, undo, Ctrl+Backspace and the rest work the field as in
// any text field).
int TypedCode(const QKeyEvent* e) {
  const int editing = EditingKeyCode(e->key());
  const bool command = (e->modifiers() & kCommandModifiers) != 0;
  if (editing == kKeyEnter || editing == kKeyEscape) return editing;
  if (editing == kKeyBackspace) return command ? -1 : editing;
  if (editing != 0 || command) return -1;
  return PrintableCode(e);
}

// Alt alone, which works the menu bar, or Alt with a key that would type: an access key of
// a menu (one no menu has does nothing), never typing into the field.
bool MenuKey(const QKeyEvent* e) {
  return e->key() == Qt::Key_Alt || ((e->modifiers() & Qt::AltModifier) && PrintableCode(e) >= 32);
}

// The first line of the clipboard's text, as far as it would type.
std::string PastedText() {
  const QString text = QGuiApplication::clipboard()->text();
  QString line = text.section(QRegularExpression("[\\r\\n]"), 0, 0);
  line.remove(QRegularExpression("[\\x00-\\x1F\\x7F]"));
  return line.toStdString();
}

// A key typed while the selector's list is open that goes to the type-ahead (the list keeps
// Enter, the arrows and Escape). ID_Indicator2 completes on its text change instead.
bool ListTypes(Selector selector, const QKeyEvent* e) {
  const int typed = TypedCode(e);
  return selector != Selector::Indicator2 && !MenuKey(e) && (typed >= 32 || typed == kKeyBackspace);
}

}  // namespace

// ---- MainSelectors ----

MainSelectors::MainSelectors(MainMDI& main)
    : main_(main), order_(QLocale(QLocale::Swedish, QLocale::Sweden)) {
  order_.setCaseSensitivity(Qt::CaseInsensitive);
}

QComboBox* MainSelectors::Box(Selector selector) const {
  return main_.SelectorBox(selector);
}

int MainSelectors::Count(Selector selector) const {
  return main_.Count(selector);
}
int MainSelectors::Position(Selector selector) const {
  return main_.Position(selector);
}
void MainSelectors::SetPosition(Selector selector, int position) {
  main_.SetPosition(selector, position);
}
void MainSelectors::SetEnabled(Selector selector, bool enabled) {
  main_.SetEnabled(selector, enabled);
}
void MainSelectors::Click(Selector selector) {
  main_.Click(selector);
}

void MainSelectors::Clear(Selector selector) {
  QComboBox* box = Box(selector);
  const QSignalBlocker block(box);
  box->clear();
  box->clearEditText();
}

void MainSelectors::AddItem(Selector selector, const std::string& text) {
  QComboBox* box = Box(selector);
  const QSignalBlocker block(box);
  const int current = box->currentIndex();
  const QString item = Q(text);
  if (selector == Selector::Object) {
    // After the last entry that does not come after it: equal names keep their order.
    int low = 0, high = box->count();
    while (low < high) {
      const int mid = (low + high) / 2;
      if (order_.compare(box->itemText(mid), item) <= 0)
        low = mid + 1;
      else
        high = mid;
    }
    box->insertItem(low, item);
  } else {
    box->addItem(item);
  }
  // Adding never selects: a list without a selection keeps none.
  if (current < 0 && box->currentIndex() >= 0) {
    const QString edit = box->lineEdit() ? box->lineEdit()->text() : QString();
    box->setCurrentIndex(-1);
    if (box->lineEdit()) box->lineEdit()->setText(edit);
  }
}

std::string MainSelectors::ItemText(Selector selector, int position) const {
  QComboBox* box = Box(selector);
  if (position < 0 || position >= box->count()) return {};
  return box->itemText(position).toStdString();
}

void MainSelectors::ShowEntry(Selector selector, int position) {
  QComboBox* box = Box(selector);
  const QSignalBlocker block(box);
  const bool entry = position >= 0 && position < box->count();
  box->setCurrentIndex(entry ? position : -1);
  // The open list highlights the entry shown, or none: Enter there takes the row it
  // highlights, and the arrow keys move on from it.
  QAbstractItemView* list = box->view();
  if (entry)
    list->setCurrentIndex(box->model()->index(position, box->modelColumn(), box->rootModelIndex()));
  else
    list->selectionModel()->clear();
}

void MainSelectors::SetToolTip(Selector selector, const std::string& text) {
  Box(selector)->setToolTip(Q(text));
}

EditText MainSelectors::Edit(Selector selector) const {
  QComboBox* box = Box(selector);
  QLineEdit* line = box->lineEdit();
  if (line == nullptr) return {box->currentText().toStdString(), 0, 0};
  const QString text = line->text();
  EditText edit{text.toStdString(), 0, 0};
  if (line->hasSelectedText()) {
    edit.selection_start = static_cast<int>(text.left(line->selectionStart()).toUcs4().size());
    edit.selection_length = static_cast<int>(line->selectedText().toUcs4().size());
  } else {
    edit.selection_start = static_cast<int>(text.left(line->cursorPosition()).toUcs4().size());
  }
  return edit;
}

void MainSelectors::SetEdit(Selector selector, const EditText& edit) {
  QLineEdit* line = Box(selector)->lineEdit();
  if (line == nullptr) return;
  const QString text = Q(edit.text);
  // Character positions into UTF-16 positions.
  const QList<uint> chars = text.toUcs4();
  const auto utf16 = [&chars](int n) {
    n = std::clamp(n, 0, static_cast<int>(chars.size()));
    return static_cast<int>(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), n).size());
  };
  const int start = utf16(edit.selection_start);
  const int end = utf16(edit.selection_start + edit.selection_length);
  line->setText(text);
  if (end > start) {
    // The caret stays after the typed letters, before the completed rest: a long name
    // shows from its start, where the letters are typed, not scrolled to its end.
    line->setSelection(end, start - end);
  } else {
    line->setCursorPosition(start);
  }
}

void MainSelectors::ShowComboDropDown(Selector selector) {
  QComboBox* box = Box(selector);
  if (box->isVisible() && !box->view()->isVisible()) box->showPopup();
}

// ---- ObjectSelectorStrip ----

ObjectSelectorStrip::ObjectSelectorStrip(MainMDI& main, ShellState& state, const ShellEnvironment& env)
    : QObject(&main),
      main_(main),
      selectors_(main),
      keys_(selectors_, state.MainWindow),
      flags_(state.MainWindow),
      selection_(std::make_unique<ObjectSelection>(state, env, selectors_)) {
  setObjectName("ObjectSelectorStrip");
  main_.SetSelectorClickHandler(Selector::Group, [this] { selection_->GroupClick(); });
  main_.SetSelectorClickHandler(Selector::Object, [this] { selection_->ObjectClick(); });
  CommandTable& commands = main_.Commands();
  commands.Attach("ID_PrevObject", [this] { selection_->PreviousObject(); });
  commands.Attach("ID_NextObject", [this] { selection_->NextObject(); });
  commands.BeforeCommand = [this] { ShowWindowObject(); };
  // The main window's teardown moves the focus about: its half-destroyed selectors must not
  // be worked on then.
  connect(&main_, &MainMDI::Leaving, this, [this] { Stop(); });

  for (size_t i = 0; i < kTyped.size(); ++i) {
    const Selector s = kTyped[i];
    QComboBox* box = main_.SelectorBox(s);
    // A user's choice runs the click, also for the entry already shown.
    connect(box, &QComboBox::activated, this, [this, s] { main_.Click(s); });
    // The line edit's focus proxy is the combo box: keys and focus arrive there first.
    box->installEventFilter(this);
    editors_[i] = box;
    box->view()->installEventFilter(this);
    views_[i] = box->view();
  }
  if (QLineEdit* line = main_.SelectorBox(Selector::Indicator2)->lineEdit())
    connect(line, &QLineEdit::textEdited, this, [this] { keys_.Indicator2TextChanged(); });
}

std::optional<Selector> ObjectSelectorStrip::SelectorOf(QObject* watched) const {
  for (size_t i = 0; i < kTyped.size(); ++i)
    if (watched == editors_[i] || watched == views_[i]) return kTyped[i];
  return std::nullopt;
}

bool ObjectSelectorStrip::KeyPressed(Selector selector, QKeyEvent* event) {
  const int typed = TypedCode(event);
  // Keys the line edit works on its own (paste, cut, undo, ...) are no typing for the
  // selector's key handling.
  if (typed >= 0 || !(event->modifiers() & kCommandModifiers)) keys_.KeyDown(selector, KeyCode(event));
  if (selector == Selector::Indicator2) return false;  // it completes on its text change
  if (typed < 0) return false;
  // The type-ahead has set the text itself: the line edit gets nothing, Enter included
  // (its choice was made at key-down).
  keys_.KeyPress(selector, typed);
  if (typed >= 32 || typed == kKeyBackspace || typed == kKeyEnter) Typed(selector, typed != kKeyEnter);
  if (typed == kKeyEnter) ShowObjectInForceUnlessChosen(selector);
  return true;
}

bool ObjectSelectorStrip::Pasted(Selector selector) {
  // ID_Indicator2 completes on its text change: the line edit pastes there itself.
  if (selector == Selector::Indicator2) return false;
  const std::string text = PastedText();
  if (text.empty()) return true;
  keys_.Paste(selector, text);
  Typed(selector, true);
  return true;
}

void ObjectSelectorStrip::ShowWindowObject() {
  // The user has left the fields for a command: the chart window's tick follows the window
  // in front again.
  flags_.ComboBusy = false;
  for (const Selector s : {Selector::Group, Selector::Object}) {
    const int position = selectors_.Position(s);
    const bool entry = position >= 0 && selectors_.Text(s) == selectors_.ItemText(s, position);
    // A group that lists nothing, chosen to look at, stays while the window keeps its object.
    const bool empty_list = s == Selector::Object && selectors_.Count(s) == 0 && selectors_.Text(s).empty();
    if (!entry && !empty_list) {
      selection_->ShowObjectInForce();
      break;
    }
  }
  Typed(Selector::Group, false);
  Typed(Selector::Object, false);
}

void ObjectSelectorStrip::Stop() {
  for (QObject* watched : editors_)
    if (watched) watched->removeEventFilter(this);
  for (QObject* watched : views_)
    if (watched) watched->removeEventFilter(this);
  editors_ = {};
  views_ = {};
}

void ObjectSelectorStrip::ShowObjectInForceUnlessChosen(Selector selector) {
  if (selector != Selector::Group && selector != Selector::Object) return;
  const int position = selectors_.Position(selector);
  if (position >= 0 && selectors_.Text(selector) == selectors_.ItemText(selector, position)) return;
  selection_->ShowObjectInForce();
}

void ObjectSelectorStrip::Typed(Selector selector, bool typed) {
  if (auto* line = qobject_cast<SelectorLineEdit*>(main_.SelectorBox(selector)->lineEdit()))
    line->SetTyped(typed);
}

bool ObjectSelectorStrip::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<Selector> selector = SelectorOf(watched);
  if (!selector) return QObject::eventFilter(watched, event);
  const bool view = std::find(views_.begin(), views_.end(), watched) != views_.end();
  switch (event->type()) {
    case QEvent::Show:
      if (view) keys_.DropDown(*selector);
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Also while the open list has the keyboard.
      if (key->matches(QKeySequence::Paste) && Pasted(*selector)) return true;
      if (!view) return MenuKey(key) || KeyPressed(*selector, key);
      // The open list has the keyboard: what is typed still goes to the type-ahead, while
      // Enter, the arrows and Escape work the list.
      if (ListTypes(*selector, key)) {
        keys_.KeyDown(*selector, KeyCode(key));
        keys_.KeyPress(*selector, TypedCode(key));
        Typed(*selector, true);
        return true;
      }
      // Enter with no row highlighted (the text completes to nothing) closes the list and
      // is the box's own Enter: it chooses nothing and keeps the object shown.
      if (TypedCode(key) == kKeyEnter &&
          !static_cast<QAbstractItemView*>(watched)->currentIndex().isValid()) {
        main_.SelectorBox(*selector)->hidePopup();
        return KeyPressed(*selector, key);
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((!view || ListTypes(*selector, key)) && !key->isAutoRepeat() && !MenuKey(key) &&
          !(key->modifiers() & kCommandModifiers))
        keys_.KeyUp(*selector, KeyCode(key));
      break;
    }
    case QEvent::FocusOut: {
      if (view || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
      // A combo box, its line edit or its open list.
      bool to_combo = false;
      for (QWidget* w = QApplication::focusWidget(); w && !to_combo; w = w->parentWidget())
        to_combo = qobject_cast<QComboBox*>(w) != nullptr;
      keys_.LostFocus(to_combo);
      // Leaving the field, not the window (another program, a dialog): a text that names no
      // entry gives way to the object shown.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        ShowObjectInForceUnlessChosen(*selector);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pk
