// The Qt file dialogs offscreen: what each request sets, the overwrite question kept, the
// folder kept but never the name for a request without one, and a cancel.
#include "platform/ui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

using test::WhenModal;

class QtFileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveSetsTheRequestAndOffersNoNameButItsOwn() {
    QTemporaryDir folder, other;
    const QString chosen = folder.filePath("Mina.prt");
    QtFileDialogs dialogs;
    FileDialogRequest request{"Spara portfölj som", "Portföljfiler (*.prt)", "*.prt", "prt", ""};
    QString title, suffix;
    QStringList filters;
    bool links_kept = false, asks_overwrite = false, saves = false;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
      title = d->windowTitle();
      filters = d->nameFilters();
      suffix = d->defaultSuffix();
      links_kept = d->testOption(QFileDialog::DontResolveSymlinks);
      asks_overwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
      saves = d->acceptMode() == QFileDialog::AcceptSave;
      d->selectFile(chosen);
      QMetaObject::invokeMethod(d, "accept");
    });
    QCOMPARE(dialogs.SaveFile(request), std::optional<std::string>(chosen.toStdString()));
    QCOMPARE(title, QString("Spara portfölj som"));
    QCOMPARE(filters, QStringList{"Portföljfiler (*.prt)"});
    QCOMPARE(suffix, QString("prt"));
    QVERIFY(links_kept && asks_overwrite && saves);

    // The next save without a name opens where the last file was chosen, with no name:
    // the file chosen before may be another portfolio's. A cancel gives nothing.
    QString folder_shown, name_shown = "-";
    const auto look = [&](QFileDialog* d) {
      folder_shown = d->directory().absolutePath();
      name_shown = d->findChild<QLineEdit*>("fileNameEdit")->text();
      d->reject();
    };
    WhenModal<QFileDialog>(look);
    QCOMPARE(dialogs.SaveFile(request), std::nullopt);
    QCOMPARE(folder_shown, QDir(folder.path()).absolutePath());
    QCOMPARE(name_shown, QString());

    // A name given opens in its folder and offers it.
    request.FileName = QDir(other.path()).filePath("Egen.prt").toStdString();
    WhenModal<QFileDialog>(look);
    QCOMPARE(dialogs.SaveFile(request), std::nullopt);
    QCOMPARE(folder_shown, QDir(other.path()).absolutePath());
    QCOMPARE(name_shown, QString("Egen.prt"));
  }

  void openWantsAnExistingFile() {
    QtFileDialogs dialogs;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool opens = false;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
      mode = d->fileMode();
      opens = d->acceptMode() == QFileDialog::AcceptOpen;
      d->reject();
    });
    QCOMPARE(dialogs.OpenFile({"Öppna portfölj", "Portföljfiler", "*.prt", "prt", std::string()}),
             std::nullopt);
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(opens);
  }
};

PK_QTEST_REGISTER(QtFileDialogsTest)

}  // namespace pk

#include "qt_file_dialogs_test.moc"
