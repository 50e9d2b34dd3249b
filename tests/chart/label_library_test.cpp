// The chart label library: sets by key, enumeration and info, the store surviving a
// restart, damaged and unwritable stores, memory-only use, and label rectangles, drawing
// and hit tests on a known price plot.
#include "chart/label_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "chart/chart_test_scaling.h"
#include "chart/label_store.h"
#include "chart/recording_surface.h"
#include "support/temp_folder.h"

namespace pk {
namespace {

using test::BarDate;

// This path exists only inside MemoryFileSystem. The read-only test uses a real temporary folder
// instead.
const fs::path kStore = "/program/TextLabels.dat";

std::string Text(const MemoryFileSystem& files, const fs::path& path) {
  const Bytes* bytes = files.Get(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Enumeration starts from 0 and then passes the previous id until 0 comes back. 0 is therefore
// never a label id, and the order is the set's order; SetsAndEnumeration expects b before c.
std::vector<std::int32_t> Ids(const ChartLabels& labels, std::int32_t set) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = labels.EnumStockLabels(set, 0); id != 0; id = labels.EnumStockLabels(set, id)) {
    ids.push_back(id);
  }
  return ids;
}

// Every enumerated id must also have info; a failure is reported at the label.
std::vector<std::string> Texts(const ChartLabels& labels, std::int32_t set) {
  std::vector<std::string> texts;
  for (std::int32_t id : Ids(labels, set)) {
    double date = 0;
    float price = 0;
    std::string text;
    EXPECT_TRUE(labels.GetStockLabelInfo(set, id, date, price, text));
    texts.push_back(text);
  }
  return texts;
}

TEST(LabelSetKey, SameWordsInEveryLanguage) {
  struct Row {
    std::string name;
    std::int32_t period;
    std::string key;
  };
  // Trailing blanks are dropped ("ABJ  "), the name ends at a NUL byte ("A\0B " is built with
  // length 4), and an all-blank name becomes "Ingen". Periods 1, 2 and 3 add Dag, Vecka and Månad;
  // period 7 adds no suffix. No language is passed in, so the key is the same in every language.
  const Row rows[] = {{"ABJ", 1, "ABJ-Dag"},
                      {"ABJ  ", 2, "ABJ-Vecka"},
                      {"Ålandsbanken", 3, "Ålandsbanken-Månad"},
                      {std::string("A\0B ", 4), 1, "AB-Dag"},
                      {"   ", 1, "Ingen-Dag"},
                      {"ABJ", 7, "ABJ"}};
  for (const Row& row : rows) EXPECT_EQ(LabelSetKey(row.name, row.period), row.key) << row.name;
}

TEST(ChartLabels, LabelsSurviveARestart) {
  MemoryFileSystem files;
  {
    ChartLabels labels;
    ASSERT_TRUE(labels.InitStockLabels(files, kStore).ok());  // missing file: empty store
    const std::int32_t day = labels.ShowStockLabels(LabelSetKey("ABJ", 1));
    const std::int32_t week = labels.ShowStockLabels(LabelSetKey("ABJ", 2));
    const AddedLabel a = labels.AddStockLabel(day, BarDate(20), 150, "Topp", 0x0000FF);
    const AddedLabel b = labels.AddStockLabel(day, BarDate(30), 120, "Botten", 0x00FF00);
    ASSERT_TRUE(a.Saved.ok());
    ASSERT_TRUE(labels.AddStockLabel(week, BarDate(40), 99.5f, "Vecka\tett", 0).Saved.ok());
    ASSERT_TRUE(labels.AddStockLabel(day, BarDate(35), 130, "Tredje", 0).Saved.ok());
    ASSERT_TRUE(labels.MoveStockLabel(day, b.Id, BarDate(32) + 0.5, 125.25f).ok());
    ASSERT_TRUE(labels.DeleteStockLabel(day, a.Id).ok());
  }
  // Expected format: a header line, then one line per label with the key, date, price, colour and
  // text separated by tabs. A tab inside the text is written as backslash-t. Colour 0x00FF00 is
  // written as 65280, and BarDate(32) + 0.5 as 40032.5. The day set's lines come before the week
  // set's, though the week label was added before "Tredje". The deleted "Topp" is gone.
  EXPECT_EQ(Text(files, kStore),
            "PK2 TextLabels 1\n"
            "ABJ-Dag\t40032.5\t125.25\t65280\tBotten\n"
            "ABJ-Dag\t40035\t130\t0\tTredje\n"
            "ABJ-Vecka\t40040\t99.5\t0\tVecka\\tett\n");

  // The restarted library reads the file back. Looking up the key string "ABJ-Dag" finds the
  // restored set, with the moved date, price and unescaped tab.
  ChartLabels restarted;
  ASSERT_TRUE(restarted.InitStockLabels(files, kStore).ok());
  const std::int32_t day = restarted.ShowStockLabels("ABJ-Dag");
  EXPECT_EQ(Texts(restarted, day), (std::vector<std::string>{"Botten", "Tredje"}));
  double date = 0;
  float price = 0;
  std::string text;
  ASSERT_TRUE(restarted.GetStockLabelInfo(day, Ids(restarted, day)[0], date, price, text));
  EXPECT_EQ(date, BarDate(32) + 0.5);
  EXPECT_EQ(price, 125.25f);
  EXPECT_EQ(Texts(restarted, restarted.ShowStockLabels("ABJ-Vecka")), std::vector<std::string>{"Vecka\tett"});
}

TEST(ChartLabels, SetsAndEnumeration) {
  // Without InitStockLabels there is no store: adds still report success and HasStore stays false.
  ChartLabels labels;  // never initialised: memory only
  const std::int32_t day = labels.ShowStockLabels(LabelSetKey("ABJ", 1));
  const std::int32_t week = labels.ShowStockLabels(LabelSetKey("ABJ", 2));
  EXPECT_NE(day, 0);
  EXPECT_NE(week, day);
  EXPECT_EQ(labels.ShowStockLabels("ABJ-Dag"), day);

  const std::int32_t a = labels.AddStockLabel(day, BarDate(20), 150, "A", 0).Id;
  const std::int32_t b = labels.AddStockLabel(day, BarDate(20), 150, "B", 0).Id;
  ASSERT_TRUE(labels.DeleteStockLabel(day, a).ok());
  const AddedLabel c = labels.AddStockLabel(day, BarDate(20), 150, "C", 0);
  EXPECT_TRUE(c.Saved.ok());
  // After a is deleted, the next id is a new one, and enumeration lists b then c.
  EXPECT_NE(c.Id, a);  // ids are not handed out twice
  EXPECT_EQ(Ids(labels, day), (std::vector<std::int32_t>{b, c.Id}));
  EXPECT_TRUE(Ids(labels, week).empty());  // a week set is not the day set

  double date = 0;
  float price = 0;
  std::string text;
  // A deleted id, set 0 and an unknown set 99 all give nothing. Adding to set 0 returns id 0.
  // Moving a deleted label fails, and so does deleting b through the week set it does not belong
  // to.
  EXPECT_FALSE(labels.GetStockLabelInfo(day, a, date, price, text));
  EXPECT_EQ(labels.EnumStockLabels(day, a), 0);
  EXPECT_EQ(labels.EnumStockLabels(0, 0), 0);
  EXPECT_EQ(labels.EnumStockLabels(99, 0), 0);
  EXPECT_EQ(labels.AddStockLabel(0, BarDate(20), 150, "nowhere", 0).Id, 0);
  EXPECT_FALSE(labels.MoveStockLabel(day, a, 1, 1).ok());
  EXPECT_FALSE(labels.DeleteStockLabel(week, b).ok());
  EXPECT_FALSE(labels.HasStore());
}

TEST(ChartLabels, DamagedLineSurvivesARewrite) {
  MemoryFileSystem files;
  // The second label line has too few fields.
  files.Put(kStore, "PK2 TextLabels 1\nABJ-Dag\t40020\t150\t255\tTopp\nABJ-Dag\tbroken\n");
  ChartLabels labels;
  ASSERT_TRUE(labels.InitStockLabels(files, kStore).ok());
  const std::int32_t day = labels.ShowStockLabels("ABJ-Dag");
  // The broken line is skipped on reading. When the next add rewrites the file, it is kept and
  // placed after the good lines.
  EXPECT_EQ(Texts(labels, day), std::vector<std::string>{"Topp"});
  ASSERT_TRUE(labels.AddStockLabel(day, 40021, 151, "Ny", 0).Saved.ok());
  EXPECT_EQ(
      Text(files, kStore),
      "PK2 TextLabels 1\nABJ-Dag\t40020\t150\t255\tTopp\nABJ-Dag\t40021\t151\t0\tNy\nABJ-Dag\tbroken\n");
}

TEST(ChartLabels, FailedWriteKeepsOldFileAndLabelsAndIsRetried) {
  MemoryFileSystem files;
  const std::string old = "PK2 TextLabels 1\nABJ-Dag\t40020\t150\t255\tTopp\n";
  files.Put(kStore, old);
  ChartLabels labels;
  ASSERT_TRUE(labels.InitStockLabels(files, kStore).ok());
  const std::int32_t day = labels.ShowStockLabels("ABJ-Dag");
  // With writes failing, the add reports an error but still returns an id and keeps the label in
  // memory. The old file is left unchanged.
  files.FailWritesOf(kStore);
  const AddedLabel added = labels.AddStockLabel(day, 40021, 151, "Ny", 0);
  EXPECT_FALSE(added.Saved.ok());
  EXPECT_NE(added.Id, 0);
  EXPECT_EQ(Text(files, kStore), old);
  EXPECT_EQ(Texts(labels, day), (std::vector<std::string>{"Topp", "Ny"}));

  // Writes work again: the next change writes everything, the earlier add included.
  files = MemoryFileSystem();
  // The same labels object is used on the fresh file system put in place above. The move then
  // writes the whole set, "Ny" included, not only the moved label.
  files.Put(kStore, old);
  ASSERT_TRUE(labels.MoveStockLabel(day, Ids(labels, day)[0], 40022, 152).ok());
  EXPECT_EQ(Text(files, kStore),
            "PK2 TextLabels 1\nABJ-Dag\t40022\t152\t255\tTopp\nABJ-Dag\t40021\t151\t0\tNy\n");
}

// The disk, refusing every write as a read-only folder does.
class ReadOnlyDisk final : public FileSystem {
 public:
  Result<Bytes> ReadAll(const fs::path& path) const override { return disk_.ReadAll(path); }
  Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t>) override { return Refused(path); }
  Result<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t>) override {
    return Refused(path);
  }
  Status Rename(const fs::path& from, const fs::path&) override { return Refused(from); }
  bool Exists(const fs::path& path) const override { return disk_.Exists(path); }
  bool IsDirectory(const fs::path& path) const override { return disk_.IsDirectory(path); }
  Status Remove(const fs::path& path) override { return Refused(path); }
  std::vector<std::string> List(const fs::path& folder) const override { return disk_.List(folder); }

 private:
  static Status Refused(const fs::path& path) {
    return Status(ErrorCode::WriteFailed, path.string() + ": read-only folder");
  }
  RealFileSystem disk_;
};

// The store sits in a real temporary folder whose writes ReadOnlyDisk refuses. The add fails but
// the label stays in memory. The file keeps its old bytes, and the folder holds only the store
// file, with no temporary file left behind.
TEST(ChartLabels, StoreInAReadOnlyFolderKeepsItsOldFile) {
  test::TempFolder folder("pk-labels");
  const fs::path store = folder.path() / kLabelStoreFileName;
  const std::string old = "PK2 TextLabels 1\nABJ-Dag\t40020\t150\t255\tTopp\n";
  std::ofstream(store, std::ios::binary) << old;
  ReadOnlyDisk disk;
  ChartLabels labels;
  ASSERT_TRUE(labels.InitStockLabels(disk, store).ok());
  const std::int32_t day = labels.ShowStockLabels("ABJ-Dag");
  const Status status = labels.AddStockLabel(day, 40021, 151, "Ny", 0).Saved;
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(Texts(labels, day), (std::vector<std::string>{"Topp", "Ny"}));
  std::ifstream in(store, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  EXPECT_EQ(RealFileSystem().List(folder.path()), std::vector<std::string>{std::string(kLabelStoreFileName)});
}

TEST(ChartLabels, UnreadableOrLaterStoreIsLeftAloneAndLabelsStayInMemory) {
  // Two cases: a file that cannot be read, and a file with a later version number, 9. In both,
  // Init fails and the library keeps no store. Later adds succeed in memory and the file is never
  // touched.
  for (const bool unreadable : {true, false}) {
    MemoryFileSystem files;
    const std::string text = unreadable ? "PK2 TextLabels 1\n" : "PK2 TextLabels 9\nfuture\n";
    files.Put(kStore, text);
    if (unreadable) files.FailReadsOf(kStore);
    ChartLabels labels;
    EXPECT_FALSE(labels.InitStockLabels(files, kStore).ok());
    EXPECT_FALSE(labels.HasStore());
    EXPECT_TRUE(labels.AddStockLabel(labels.ShowStockLabels("ABJ-Dag"), 40021, 151, "Ny", 0).Saved.ok());
    EXPECT_EQ(Text(files, kStore), text);
  }
}

// The set is shown and scaled on the known linear plot before each test. Scale swaps in the
// exponential plot for the same set.
struct LabelDrawing : ::testing::Test {
  ChartLabels labels;
  RecordingSurface dc;  // chart font: 6 pixels a character, 11 high
  std::int32_t set = 0;

  void Scale(bool exponential) {
    const PricePlotState plot = test::KnownPlot(exponential);
    labels.SetStockLabelsScaling(set, plot.ChartBars, plot.Scaling);
  }
  void SetUp() override {
    set = labels.ShowStockLabels("ABJ-Dag");
    Scale(false);
  }
  std::vector<RecordedDraw> TextsDrawn() {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : dc.Ops())
      if (d.Op == SurfaceOp::Text) out.push_back(d);
    return out;
  }
};

TEST_F(LabelDrawing, RectangleAndHitTestOnLinearAndExponentialScales) {
  // Bar 20 is at x 86; 150 at y 300 on the linear scale and e at y 300 on the exponential.
  const std::int32_t linear = labels.AddStockLabel(set, BarDate(20), 150, "Topp", 0x0000FF).Id;
  // "Topp" is 4 characters of 6 pixels, so the rectangle runs from x 86 to 110 and from y 300 to
  // 311. The rows below show the right and bottom edges are outside: 109,310 hits, while 110,300,
  // 86,311 and 85,305 miss.
  EXPECT_EQ(labels.GetStockLabelRect(dc, set, linear), (LabelRect{86, 300, 110, 311}));
  struct Row {
    std::int32_t x, y;
    bool hit;
  };
  for (const Row& row : {Row{86, 300, true}, Row{109, 310, true}, Row{110, 300, false}, Row{86, 311, false},
                         Row{85, 305, false}}) {
    EXPECT_EQ(labels.GetStockLabel(dc, set, row.x, row.y), row.hit ? linear : 0) << row.x << "," << row.y;
  }

  Scale(true);
  // After rescaling to the exponential plot, a label at e falls at y 300. The one-character "e" at
  // bar 30 spans x 126 to 132.
  const std::int32_t exponential = labels.AddStockLabel(set, BarDate(30), std::exp(1.0f), "e", 0).Id;
  EXPECT_EQ(labels.GetStockLabelRect(dc, set, exponential), (LabelRect{126, 300, 132, 311}));
  EXPECT_EQ(labels.GetStockLabel(dc, set, 127, 305), exponential);
}

TEST_F(LabelDrawing, RefreshDrawsInsideThePlotOnlyAndTheTopmostIsHit) {
  // "Utanför" lies right of the plot and "Ovan" above it, so neither is drawn. Each drawn label
  // uses its own colour and Arial 8 whatever font the surface had.
  const std::int32_t first = labels.AddStockLabel(set, BarDate(20), 150, "Under", 0x0000FF).Id;
  const std::int32_t second = labels.AddStockLabel(set, BarDate(21), 150, "Over", 0x00FF00).Id;
  const std::int32_t outside = labels.AddStockLabel(set, BarDate(70), 150, "Utanför", 0).Id;  // x 286 > 249
  const std::int32_t above = labels.AddStockLabel(set, BarDate(20), 500, "Ovan", 0).Id;       // y -400
  dc.SetFont(FontSpec{"Courier", 12, true});
  dc.SetForeColor(0x777777);
  dc.MoveTo(5, 6);

  labels.RefreshStockLabels(dc, set);
  const auto texts = TextsDrawn();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "Under");
  EXPECT_EQ((std::array{texts[0].X1, texts[0].Y1}), (std::array<double, 2>{86, 300}));
  EXPECT_EQ(texts[0].Pen.ForeColor, 0x0000FF);
  EXPECT_EQ(texts[0].Pen.Font, (FontSpec{"Arial", 8, false}));
  EXPECT_EQ(texts[1].Text, "Over");
  // A label near the plot's edge is cut at the price pane's edge.
  for (const RecordedDraw& text : texts) EXPECT_EQ(text.Clip, (ClipRect{1, 0, 320, 430}));
  // The surface is left as it was.
  EXPECT_EQ(dc.State().Font, (FontSpec{"Courier", 12, true}));
  EXPECT_EQ(dc.State().ForeColor, 0x777777);
  EXPECT_EQ((std::array{dc.CurrentX(), dc.CurrentY()}), (std::array<double, 2>{5, 6}));
  EXPECT_FALSE(dc.Clip().has_value());

  // "Over" starts at bar 21 and covers x 95 along with "Under". The label added later wins, while
  // x 87 is covered only by "Under".
  EXPECT_EQ(labels.GetStockLabel(dc, set, 95, 305), second);  // both cover it; the later one is on top
  EXPECT_EQ(labels.GetStockLabel(dc, set, 87, 305), first);
  EXPECT_EQ(labels.GetStockLabel(dc, set, 290, 305), 0);  // the outside label is not hit
  // A label outside the plot still has a rectangle (seven characters give 328 - 286 = 42 pixels)
  // but is never hit.
  EXPECT_EQ(labels.GetStockLabelRect(dc, set, outside), (LabelRect{286, 300, 328, 311}));
  EXPECT_TRUE(labels.GetStockLabelRect(dc, set, above).has_value());
}

TEST_F(LabelDrawing, HiddenSetIsNeitherDrawnNorHitUntilShownAgain) {
  const std::int32_t id = labels.AddStockLabel(set, BarDate(20), 150, "Topp", 0).Id;
  // Hiding keeps the labels. Showing the same key again returns the same set and makes its label
  // hittable again.
  labels.HideStockLabels(set);
  labels.RefreshStockLabels(dc, set);
  EXPECT_TRUE(TextsDrawn().empty());
  EXPECT_EQ(labels.GetStockLabel(dc, set, 90, 305), 0);
  EXPECT_EQ(labels.ShowStockLabels("ABJ-Dag"), set);
  EXPECT_EQ(labels.GetStockLabel(dc, set, 90, 305), id);
}

TEST_F(LabelDrawing, DragDrawingLeavesTheSetAlone) {
  const std::int32_t id = labels.AddStockLabel(set, BarDate(20), 150, "Topp", 0x0000FF).Id;
  // Drawing at given pixels, as while dragging, does not move the label: its rectangle stays at
  // 86,300.
  labels.DrawStockLabel(dc, set, id, 10, 20);
  const auto texts = TextsDrawn();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ((std::array{texts[0].X1, texts[0].Y1}), (std::array<double, 2>{10, 20}));
  EXPECT_EQ(labels.GetStockLabelRect(dc, set, id), (LabelRect{86, 300, 110, 311}));
}

// Without SetStockLabelsScaling a set has no positions: nothing is drawn, nothing is hit, and no
// rectangle is returned.
TEST(ChartLabels, NoScalingNoPlace) {
  ChartLabels labels;
  RecordingSurface dc;
  const std::int32_t set = labels.ShowStockLabels("ABJ-Dag");
  const std::int32_t id = labels.AddStockLabel(set, BarDate(20), 150, "Topp", 0).Id;
  labels.RefreshStockLabels(dc, set);
  EXPECT_TRUE(dc.Ops().empty());
  EXPECT_EQ(labels.GetStockLabel(dc, set, 90, 305), 0);
  EXPECT_FALSE(labels.GetStockLabelRect(dc, set, id).has_value());
}

}  // namespace
}  // namespace pk
