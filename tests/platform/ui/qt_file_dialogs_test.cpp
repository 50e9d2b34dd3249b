// The Qt file dialogs offscreen: what each request sets, the overwrite question kept, the
// last name kept for a request without one, and a cancel.
#include "platform/ui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

using test::WhenModal;

class QtFileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveSetsTheRequestAndKeepsTheLastName() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath("Mina.prt");
    QtFileDialogs dialogs;
    const FileDialogRequest request{"Spara portfölj som", "Portföljfiler (*.prt)", "*.prt", "prt",
                                    std::nullopt};
    QString title, suffix, preset;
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

    // The next Save As opens on the name chosen last; a cancel gives nothing.
    WhenModal<QFileDialog>([&](QFileDialog* d) {
      preset = d->selectedFiles().value(0);
      d->reject();
    });
    QCOMPARE(dialogs.SaveFile(request), std::nullopt);
    QCOMPARE(preset, chosen);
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
