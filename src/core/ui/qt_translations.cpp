// Qt's own catalogue, switched with the program's language.
#include "core/ui/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/language.h"

namespace pk {

namespace {

// Qt texts the system's Swedish catalogue lacks (it predates Qt 6's button texts and
// some of the file dialog's), by Qt's context and English source.
struct QtText {
  const char* context;
  const char* source;
  const char* swedish;
};
constexpr QtText kSupplement[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Försök igen"},
    {"QPlatformTheme", "Ignore", "Ignorera"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QPlatformTheme", "Don't Save", "Spara inte"},
    {"QPlatformTheme", "Close without Saving", "Stäng utan att spara"},
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "Go back", "Gå bakåt"},
    {"QFileDialog", "Go forward", "Gå framåt"},
    {"QFileDialog", "Go to the parent directory", "Gå till föräldrakatalogen"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
    {"QFileDialog", "Change to list view mode", "Byt till listvy"},
    {"QFileDialog", "Change to detail view mode", "Byt till detaljerad vy"},
    {"QFileDialog", "Sidebar", "Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", "Lista över platser och bokmärken"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Show ", "Visa "},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
    {"QLocale", "%n byte(s)", "%n byte"},
};

class SupplementTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (context == nullptr || source == nullptr) return {};
    for (const QtText& t : kSupplement)
      if (qstrcmp(t.context, context) == 0 && qstrcmp(t.source, source) == 0)
        return QString::fromUtf8(t.swedish);
    return {};
  }
  bool isEmpty() const override { return false; }
};

QTranslator& Translator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

QTranslator& Supplement() {
  static QTranslator* translator = new SupplementTranslator(QCoreApplication::instance());
  return *translator;
}

}  // namespace

QString QtSwedishCatalogue() {
  // Newer systems split the catalogue by module; older ones ship the whole of it as "qt".
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qtbase_sv.qm", "qt_sv.qm"}) {
    const QString path = folder + '/' + name;
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

QLocale ProgramLocale(std::uint8_t language) {
  return QLocale(language == kEnglish ? QLocale::English : QLocale::Swedish, QLocale::Sweden);
}

bool UseQtTranslations(std::uint8_t language) {
  QLocale::setDefault(ProgramLocale(language));
  if (QCoreApplication::instance() == nullptr) return false;
  QTranslator& translator = Translator();
  QCoreApplication::removeTranslator(&Supplement());
  QCoreApplication::removeTranslator(&translator);
  if (language != kSwedish) return false;
  const QString catalogue = QtSwedishCatalogue();
  if (catalogue.isEmpty() || !translator.load(catalogue)) return false;
  // The last installed is asked first: the supplement only answers what it holds.
  return QCoreApplication::installTranslator(&translator) &&
         QCoreApplication::installTranslator(&Supplement());
}

}  // namespace pk
