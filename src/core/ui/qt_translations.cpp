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

// Qt texts the system's Swedish catalogue lacks (it predates Qt 6's button texts, some of
// the file dialog's and most of the print dialogs'), by Qt's context and English source.
struct QtText {
  // Qt's translation context, the class asking for the text. It is compared byte for byte with
  // what Qt passes, so a case or spelling difference makes the entry unreachable.
  const char* context;
  // The English source text exactly as Qt passes it, including its access-key "&", its trailing
  // spaces ("Show ") and its placeholders such as %1, %2 and %n.
  const char* source;
  // The Swedish text, in UTF-8, returned as it stands. It keeps the source's placeholders, so Qt's
  // later arg() or %n substitution still works, and it carries its own "&" access keys.
  const char* swedish;
};
// Searched linearly on every lookup, and the first entry matching both context and source wins.
// The same source may appear under several contexts, such as the options-conflict message under
// QPrintDialog and QPrintPropertiesWidget, and each is looked up separately.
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
    // The colour picker.
    {"QColorDialog", "Select Color", "Välj färg"},
    {"QColorDialog", "&Pick Screen Color", "&Hämta färg från skärmen"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel",
     "Pekaren vid %1, %2\nTryck Esc för att avbryta"},
    // The page set-up, alone and within the printer's properties.
    {"QPrintPreviewDialog", "Page Setup", "Sidinställningar"},
    {"QPageSetupWidget", "Paper", "Papper"},
    {"QPageSetupWidget", "Width:", "Bredd:"},
    {"QPageSetupWidget", "Height:", "Höjd:"},
    {"QPageSetupWidget", "Custom", "Anpassad"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tum (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punkter (pt)"},
    {"QPageSetupWidget", "Orientation", "Orientering"},
    {"QPageSetupWidget", "Reverse landscape", "Omvänt liggande"},
    {"QPageSetupWidget", "Reverse portrait", "Omvänt stående"},
    {"QPageSetupWidget", "Margins", "Marginaler"},
    {"QPageSetupWidget", "top margin", "övre marginal"},
    {"QPageSetupWidget", "left margin", "vänster marginal"},
    {"QPageSetupWidget", "right margin", "höger marginal"},
    {"QPageSetupWidget", "bottom margin", "nedre marginal"},
    {"QPageSetupWidget", "Page Layout", "Sidlayout"},
    {"QPageSetupWidget", "Page order:", "Sidordning:"},
    {"QPageSetupWidget", "Pages per sheet:", "Sidor per ark:"},
    // The printer dialog, its options and its messages.
    {"QPrintDialog", "&Print", "&Skriv ut"},
    {"QPrintDialog", "&Options >>", "&Alternativ >>"},
    {"QPrintDialog", "&Options <<", "&Alternativ <<"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv ut till fil (PDF)"},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Write PDF file", "Skriv PDF-fil"},
    {"QPrintDialog", "All Pages", "Alla sidor"},
    {"QPrintDialog", "Odd Pages", "Udda sidor"},
    {"QPrintDialog", "Even Pages", "Jämna sidor"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Vänster till höger, uppifrån och ned"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Vänster till höger, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Höger till vänster, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Höger till vänster, uppifrån och ned"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Nedifrån och upp, vänster till höger"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Nedifrån och upp, höger till vänster"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Uppifrån och ned, vänster till höger"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Uppifrån och ned, höger till vänster"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 är en mapp.\nVälj ett annat filnamn."},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options "
     "off.",
     "Alternativen 'Sidor per ark' och 'Sidurval' kan inte användas tillsammans.\nStäng av ett av dem."},
    {"QPrintDialog", "Invalid Pages Definition", "Ogiltigt sidurval"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define "
     "ranges "
     "and make sure ranges do not intersect with each other.",
     "%1 är inte rätt skrivet. Skilj sidor och intervall åt med ',', ange ett intervall med '-' och låt inga "
     "intervall gå in i varandra."},
    {"QPrintDialog", "There are conflicts in some options. Please fix them.",
     "Några alternativ går inte ihop. Rätta dem."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Dubbelsidig utskrift går inte ihop"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Inställningarna för dubbelsidig utskrift går inte ihop. Vill du rätta dem?"},
    {"QPrintWidget", "&Name:", "&Namn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Plats:"},
    {"QPrintWidget", "Type:", "Typ:"},
    {"QPrintWidget", "Output &file:", "Utdata&fil:"},
    {"QPrintWidget", "Preview", "Förhandsgranska"},
    {"QPrintSettingsOutput", "Options", "Alternativ"},
    {"QPrintSettingsOutput", "Pages", "Sidor"},
    {"QPrintSettingsOutput", "Current Page", "Aktuell sida"},
    {"QPrintSettingsOutput", "Page Set:", "Sidurval:"},
    {"QPrintSettingsOutput", "Output Settings", "Utskriftsinställningar"},
    {"QPrintSettingsOutput", "Copies:", "Kopior:"},
    {"QPrintSettingsOutput", "Reverse", "Omvänd ordning"},
    {"QPrintSettingsOutput", "Color Mode", "Färgläge"},
    {"QPrintSettingsOutput", "Color", "Färg"},
    {"QPrintSettingsOutput", "Grayscale", "Gråskala"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Dubbelsidig utskrift"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side binding", "Bindning långsida"},
    {"QPrintSettingsOutput", "Short side binding", "Bindning kortsida"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Ange sidor eller intervall åtskilda med kommatecken. Ett intervall är två tal med ett bindestreck "
     "emellan. Till exempel skriver 3,5-7,9 ut sidorna 3, 5, 6, 7 och 9."},
    {"QPrintPropertiesDialog", "Printer Properties", "Skrivaregenskaper"},
    {"QPrintPropertiesDialog", "Job Options", "Utskriftsalternativ"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Sidinställningarna går inte ihop"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Sidinställningarna går inte ihop. Vill du rätta dem?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Avancerade alternativ går inte ihop"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Några avancerade alternativ går inte ihop. Vill du rätta dem?"},
    {"QPrintPropertiesWidget", "Page", "Sida"},
    {"QPrintPropertiesWidget", "Advanced", "Avancerat"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Några alternativ går inte ihop. Rätta dem."},
    {"QCupsJobWidget", "Job", "Jobb"},
    {"QCupsJobWidget", "Job Control", "Jobbhantering"},
    {"QCupsJobWidget", "Scheduled printing:", "Schemalagd utskrift:"},
    {"QCupsJobWidget", "Billing information:", "Debiteringsuppgifter:"},
    {"QCupsJobWidget", "Job priority:", "Jobbprioritet:"},
    {"QCupsJobWidget", "Banner Pages", "Försättsblad"},
    {"QCupsJobWidget", "Start:", "Början:"},
    {"QCupsJobWidget", "End:", "Slutet:"},
    {"QCupsJobWidget", "Print Immediately", "Skriv ut genast"},
    {"QCupsJobWidget", "Hold Indefinitely", "Håll kvar tills vidare"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Dag (06:00 till 17:59)"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Natt (18:00 till 05:59)"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Andra skiftet (16:00 till 23:59)"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Tredje skiftet (00:00 till 07:59)"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Helg (lördag till söndag)"},
    {"QCupsJobWidget", "Specific Time", "Viss tid"},
    {"QCupsJobWidget", "None", "Inget"},
    {"QCupsJobWidget", "Unclassified", "Oklassificerad"},
    {"QCupsJobWidget", "Confidential", "Konfidentiell"},
    {"QCupsJobWidget", "Classified", "Klassificerad"},
    {"QCupsJobWidget", "Secret", "Hemlig"},
    {"QCupsJobWidget", "Top Secret", "Topphemlig"},
    // The menu of a text, the help's.
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkadress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera alla"},
    {"QAbstractSpinBox", "&Select All", "&Markera alla"},
};

// A translator answered from kSupplement instead of a loaded .qm file. UseQtTranslations installs
// it after the system catalogue, so Qt consults it before that catalogue.
class SupplementTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // The disambiguation and the plural count are ignored, and a text matches on context and source
  // only. So "%n byte(s)" has a single Swedish form for every n.
  QString translate(const char* context, const char* source, const char*, int) const override {
    // A null context or source matches nothing, and Qt falls through to the next translator.
    if (context == nullptr || source == nullptr) return {};
    for (const QtText& t : kSupplement)
      if (qstrcmp(t.context, context) == 0 && qstrcmp(t.source, source) == 0)
        return QString::fromUtf8(t.swedish);
    // The empty string tells Qt this translator has no text for the pair. Qt then asks the next
    // installed translator, here the system catalogue, and shows the English source if none has
    // one.
    return {};
  }
  // installTranslator returns false for a translator that reports empty. With no file loaded, the
  // base class would report empty, and UseQtTranslations would then return false even though the
  // supplement works.
  bool isEmpty() const override { return false; }
};

// One translator for the whole run, made on first use and parented to the application object,
// which deletes it. The same object is reloaded and reinstalled on every language change.
QTranslator& Translator() {
  // Only called once an application object exists, because UseQtTranslations checks first, so the
  // parent is never null when the translator is made.
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

// Made on first use like Translator() and owned by the application object. The table is fixed, so
// this translator never needs loading and is only installed or removed.
QTranslator& Supplement() {
  static QTranslator* translator = new SupplementTranslator(QCoreApplication::instance());
  return *translator;
}

}  // namespace

// Looks only in Qt's own translations folder. The first name that exists wins, so the per-module
// qtbase catalogue is preferred over the single "qt" one.
QString QtSwedishCatalogue() {
  // Newer systems split the catalogue by module; older ones ship the whole of it as "qt".
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qtbase_sv.qm", "qt_sv.qm"}) {
    const QString path = folder + '/' + name;
    // Only existence is checked. A file that exists but cannot be read or parsed is caught by
    // load() in UseQtTranslations, which then returns false.
    if (QFileInfo::exists(path)) return path;
  }
  // Empty when neither file exists. UseQtTranslations then installs nothing and Qt's own texts
  // stay English.
  return {};
}

QLocale ProgramLocale(std::uint8_t language) {
  // The country is Sweden for both languages. Any value other than kEnglish gives Swedish, so an
  // unknown language code gets Swedish month names and number forms.
  return QLocale(language == kEnglish ? QLocale::English : QLocale::Swedish, QLocale::Sweden);
}

bool UseQtTranslations(std::uint8_t language) {
  // The default locale is set before any other check. So dates, numbers and sizes in Qt's dialogs
  // follow the language even when no application exists or no catalogue is found.
  QLocale::setDefault(ProgramLocale(language));
  // Without an application object there is nothing to install into. Returning here also keeps
  // Translator() and Supplement() from being made with a null parent.
  if (QCoreApplication::instance() == nullptr) return false;
  QTranslator& translator = Translator();
  // Both are removed on every call, before any install, so a repeated call never installs either
  // twice. Removing a translator that was never installed only returns false, so a first call is
  // harmless. The supplement is removed before the catalogue, the reverse of installation order.
  QCoreApplication::removeTranslator(&Supplement());
  QCoreApplication::removeTranslator(&translator);
  // Any language other than kSwedish ends here with both translators removed, leaving Qt's
  // built-in English texts.
  if (language != kSwedish) return false;
  const QString catalogue = QtSwedishCatalogue();
  // load() drops whatever the translator held before, so a failed load leaves it empty. On failure
  // neither translator is installed, so the supplement never answers alone over an English Qt.
  // Installing the catalogue first and the supplement second puts the supplement ahead in Qt's
  // search. The result is true only if both installs report success.
  if (catalogue.isEmpty() || !translator.load(catalogue)) return false;
  // The last installed is asked first: the supplement only answers what it holds.
  return QCoreApplication::installTranslator(&translator) &&
         QCoreApplication::installTranslator(&Supplement());
}

}  // namespace pk
