// Chart images on memory of their own: which lie there, which ask for huge pages, and
// which reuse the memory of a released one.
#include "chart/ui/chart_image.h"

#include <QFile>
#include <QTest>

#include "platform/image_memory.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The flags of the mapping that holds `address`, as the system lists them.
QByteArrayList FlagsAt(const void* address) {
  QFile maps("/proc/self/smaps");
  if (!maps.open(QIODevice::ReadOnly)) return {};
  const auto at = reinterpret_cast<quintptr>(address);
  bool inside = false;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype dash = line.indexOf('-');
    const qsizetype space = line.indexOf(' ');
    bool from_ok = false, to_ok = false;
    if (dash > 0 && space > dash) {
      const quintptr from = line.left(dash).toULongLong(&from_ok, 16);
      const quintptr to = line.mid(dash + 1, space - dash - 1).toULongLong(&to_ok, 16);
      if (from_ok && to_ok) {
        inside = from <= at && at < to;
        continue;
      }
    }
    if (inside && line.startsWith("VmFlags:")) return line.mid(8).simplified().split(' ');
  }
  return {};
}

}  // namespace

class ChartImageTest : public QObject {
  Q_OBJECT

 private slots:
  // A chart window's image, every pixel of which its first drawing writes, lies on memory of
  // its own and asks for huge pages where the system gives them without making it wait: a
  // new window's first writes then fault in a few pages instead of thousands. Only its whole
  // huge pages: the rest lies on small pages, so that the image costs its size. A small
  // image, or a see-through layer (which stays untouched where nothing is drawn), keeps
  // small pages; an image filled at once lies on the heap.
  void aWindowSizedImageAsksForHugePages() {
    const HugePageSystem system = ReadHugePageSystem();
    struct Row {
      QSize size;
      QColor fill;
      bool own;
      bool huge;
    };
    const Row rows[] = {
        {{1554, 814}, QColor(), true, true},             // a maximised window's chart on a large screen
        {{720, 729}, QColor(), true, true},              // just over one huge page of 2 MB
        {{300, 200}, QColor(), true, false},             // far less than a huge page
        {{1554, 814}, Qt::transparent, true, false},     // the text labels' layer
        {{1554, 814}, QColor(Qt::white), false, false},  // a printed or copied chart
    };
    for (const Row& row : rows) {
      const QString name = QString("%1x%2 %3")
                               .arg(row.size.width())
                               .arg(row.size.height())
                               .arg(row.fill.name(QColor::HexArgb));
      const ImageMemoryUse before = ImageMemoryInUse();
      QImage image = NewChartImage(row.size.width(), row.size.height(), row.fill);
      QCOMPARE(image.size(), row.size);
      QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(ImageMemoryInUse().Blocks - before.Blocks, row.own ? 1 : 0);
      const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
      // Where far more are free than it takes, it asks for them; where far fewer, it does not
      // (others take and give back huge pages meanwhile).
      HugePageSystem scarcer = system, plentier = system;
      scarcer.FreePages /= 8;
      plentier.FreePages *= 8;
      const bool hg = FlagsAt(image.constBits()).contains("hg");
      if (row.huge && AskForHugePages(scarcer, bytes)) QVERIFY2(hg, qPrintable(name));
      if (!row.huge || !AskForHugePages(plentier, bytes)) QVERIFY2(!hg, qPrintable(name));
      if (hg) {
        QCOMPARE(reinterpret_cast<quintptr>(image.constBits()) % system.PageBytes, quintptr{0});
        QVERIFY2(!FlagsAt(image.constBits() + bytes - 1).contains("hg"), qPrintable(name));
      }
      if (row.fill == Qt::transparent)
        QCOMPARE(image.pixel(row.size.width() - 1, row.size.height() - 1), QRgb{0});
      // The whole image is the program's to write.
      image.fill(Qt::green);
      QCOMPARE(image.pixelColor(row.size.width() - 1, row.size.height() - 1), QColor(Qt::green));
    }
  }

  // A released chart image's memory, already written, serves the next image that is written
  // whole (a window opened after another closed, a resize) while another such image is in
  // use; never a see-through layer, which must start blank, nor a much smaller image. When
  // the last goes, it goes back to the system.
  void releasedMemoryServesTheNextWholeImage() {
    const auto first_bits = [](QImage image) {
      image.fill(Qt::red);
      return image.constBits();
    };
    const ImageMemoryUse before = ImageMemoryInUse();
    {
      const QImage open = NewChartImage(1553, 811, QColor());
      const uchar* released = first_bits(NewChartImage(1553, 811, QColor()));
      QVERIFY(ImageMemoryInUse().Kept > 0);
      const QImage see_through = NewChartImage(1553, 811, Qt::transparent);
      QVERIFY(see_through.constBits() != released);
      QCOMPARE(see_through.pixel(1552, 810), QRgb{0});
      QCOMPARE(see_through.pixel(0, 0), QRgb{0});
      const QImage small = NewChartImage(700, 400, QColor());
      QVERIFY(small.constBits() != released);
      const QImage larger = NewChartImage(1600, 1000, QColor());
      QVERIFY(larger.constBits() != released);
      const QImage next = NewChartImage(1551, 809, QColor());
      QCOMPARE(next.constBits(), released);
      QCOMPARE(next.size(), QSize(1551, 809));
      QCOMPARE(ImageMemoryInUse().Kept, std::size_t{0});
    }
    QCOMPARE(ImageMemoryInUse().Kept, std::size_t{0});
    QCOMPARE(ImageMemoryInUse().Mapped, before.Mapped);
    QCOMPARE(ImageMemoryInUse().Blocks, before.Blocks);
  }

  // Where the system maps no memory of its own for an image, the chart is drawn on an
  // ordinary one, as large, and a see-through layer still starts blank.
  void aRefusedMappingFallsBackToAnOrdinaryImage_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addRow("written whole") << QColor();
    QTest::addRow("see-through") << QColor(Qt::transparent);
  }
  void aRefusedMappingFallsBackToAnOrdinaryImage() {
    QFETCH(QColor, fill);
    ImageSystemCalls refusing = SystemImageCalls();
    refusing.Map = [](std::size_t) -> void* { return nullptr; };
    const ImageSystemCalls before_calls = UseImageSystemCalls(refusing);
    const ImageMemoryUse before = ImageMemoryInUse();
    const QImage image = NewChartImage(1553, 811, fill);
    UseImageSystemCalls(before_calls);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1553, 811));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(ImageMemoryInUse().Blocks, before.Blocks);
    if (fill.isValid()) QCOMPARE(image.pixel(1552, 810), QRgb{0});
  }
};

}  // namespace pk

using pk::ChartImageTest;
PK_QTEST_REGISTER(ChartImageTest)
#include "chart_image_test.moc"
