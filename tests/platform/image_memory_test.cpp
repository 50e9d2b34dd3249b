// Image memory: blocks mapped on their own and given back, the one block kept for the next
// window, and when an image asks for huge pages.
#include "platform/image_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace pk {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// A chart image of 1,554 x 814 pixels: a maximised window on a large screen.
constexpr std::size_t kWindowBytes = std::size_t{1554} * 814 * 4;

std::size_t PageBytes() {
  return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// How many of the pages from `bits` on, `bytes` long, the process holds in memory.
std::size_t ResidentPages(const unsigned char* bits, std::size_t bytes) {
  std::vector<unsigned char> resident((bytes + PageBytes() - 1) / PageBytes());
  if (::mincore(const_cast<unsigned char*>(bits), bytes, resident.data()) != 0) return ~std::size_t{0};
  std::size_t count = 0;
  for (unsigned char page : resident) count += page & 1;
  return count;
}

// The flags the system lists for the mapping that holds `address`.
std::vector<std::string> FlagsAt(const void* address) {
  std::ifstream maps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    unsigned long long from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) {
      std::istringstream words(line.substr(8));
      return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    }
  }
  return {};
}

bool Has(const std::vector<std::string>& flags, const std::string& flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// Every block a test takes is given back by its end, whatever it checks.
class ImageMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = ImageMemoryInUse(); }
  void TearDown() override {
    for (auto it = taken_.rbegin(); it != taken_.rend(); ++it) GiveBackImageMemory(*it);
    const ImageMemoryUse after = ImageMemoryInUse();
    EXPECT_EQ(after.Mapped, before_.Mapped);
    EXPECT_EQ(after.Blocks, before_.Blocks);
  }
  ImageBlock Take(std::size_t bytes, ImageStart start) {
    const ImageBlock block = TakeImageMemory(bytes, start);
    EXPECT_TRUE(block);
    taken_.push_back(block);
    return block;
  }
  void GiveBack(const ImageBlock& block) {
    taken_.erase(std::find_if(taken_.begin(), taken_.end(),
                              [&](const ImageBlock& b) { return b.Bits == block.Bits; }));
    GiveBackImageMemory(block);
  }
  ImageMemoryUse before_;
  std::vector<ImageBlock> taken_;
};

TEST_F(ImageMemoryTest, ABlockCostsItsImageAndGoesBackWhenNoImageWrittenWholeIsLeft) {
  const ImageBlock first = Take(kWindowBytes, ImageStart::WrittenWhole);
  const ImageBlock second = Take(kWindowBytes, ImageStart::WrittenWhole);
  for (const ImageBlock& block : {first, second}) {
    EXPECT_EQ(block.Bytes, kWindowBytes);
    EXPECT_EQ(block.Mapped, (kWindowBytes + PageBytes() - 1) / PageBytes() * PageBytes());
    std::memset(block.Bits, 0x5A, block.Bytes);
  }
  EXPECT_EQ(ImageMemoryInUse().Mapped, before_.Mapped + first.Mapped + second.Mapped);
  // One window closed while another is open: its memory is kept for the next.
  GiveBack(second);
  EXPECT_EQ(ImageMemoryInUse().Kept, second.Mapped);
  // The last closed: nothing is kept.
  GiveBack(first);
  EXPECT_EQ(ImageMemoryInUse().Kept, 0u);
  EXPECT_EQ(ImageMemoryInUse().Mapped, before_.Mapped);
}

// Whether this system faults in a range of pages at one call.
bool FaultsInAtOneCall() {
#ifdef MADV_POPULATE_WRITE
  void* page = ::mmap(nullptr, PageBytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool works = page != MAP_FAILED && ::madvise(page, PageBytes(), MADV_POPULATE_WRITE) == 0;
  if (page != MAP_FAILED) ::munmap(page, PageBytes());
  return works;
#else
  return false;
#endif
}

// A new window's image is written whole at once: its pages come in memory with the block,
// without a fault each. A see-through layer's stay untouched until drawn on.
TEST_F(ImageMemoryTest, ABlockWrittenWholeComesInMemoryAndAZeroedOneUntouched) {
  if (!FaultsInAtOneCall()) GTEST_SKIP() << "the system faults pages in one at a time";
  const ImageBlock whole = Take(kWindowBytes, ImageStart::WrittenWhole);
  EXPECT_EQ(ResidentPages(whole.Bits, whole.Mapped), whole.Mapped / PageBytes());
  const ImageBlock zeroed = Take(kWindowBytes, ImageStart::Zeroed);
  EXPECT_EQ(ResidentPages(zeroed.Bits, zeroed.Mapped), 0u);
}

TEST_F(ImageMemoryTest, OneBlockIsKeptAndServesTheNextImageWrittenWholeThatFitsIt) {
  const ImageBlock open = Take(kWindowBytes, ImageStart::WrittenWhole);
  const ImageBlock older = Take(kWindowBytes, ImageStart::WrittenWhole);
  const ImageBlock newer = Take(kWindowBytes + 8 * PageBytes(), ImageStart::WrittenWhole);
  std::memset(newer.Bits, 0x5A, newer.Bytes);
  GiveBack(older);
  GiveBack(newer);
  EXPECT_EQ(ImageMemoryInUse().Kept, newer.Mapped);  // the newest only
  // Not for a see-through layer, which must start blank, nor for an image much smaller or
  // larger.
  const ImageBlock zeroed = Take(kWindowBytes, ImageStart::Zeroed);
  EXPECT_NE(zeroed.Bits, newer.Bits);
  EXPECT_EQ(zeroed.Bits[0], 0);
  EXPECT_EQ(zeroed.Bits[zeroed.Bytes - 1], 0);
  EXPECT_NE(Take(kWindowBytes / 2, ImageStart::WrittenWhole).Bits, newer.Bits);
  EXPECT_NE(Take(newer.Mapped + 1, ImageStart::WrittenWhole).Bits, newer.Bits);
  EXPECT_EQ(ImageMemoryInUse().Kept, newer.Mapped);
  // A smaller window's image takes it, and the pages past that image go back.
  const ImageBlock next = Take(kWindowBytes - kMiB, ImageStart::WrittenWhole);
  EXPECT_EQ(next.Bits, newer.Bits);
  EXPECT_EQ(next.Bytes, kWindowBytes - kMiB);
  EXPECT_EQ(ImageMemoryInUse().Kept, 0u);
  const std::size_t used = (next.Bytes + PageBytes() - 1) / PageBytes() * PageBytes();
  EXPECT_EQ(ResidentPages(next.Bits, used), used / PageBytes());
  EXPECT_EQ(ResidentPages(next.Bits + used, next.Mapped - used), 0u);
  (void)open;
}

TEST(HugePageSettings, AreReadFromTheSystemFiles) {
  struct Row {
    const char* enabled;
    HugePageSystem::Mode mode;
  };
  for (const Row& row :
       {Row{"always [madvise] never\n", HugePageSystem::Mode::OnAdvice},
        Row{"[always] madvise never\n", HugePageSystem::Mode::Always},
        Row{"always madvise [never]\n", HugePageSystem::Mode::Never}, Row{"", HugePageSystem::Mode::Never}})
    EXPECT_EQ(HugePageModeFrom(row.enabled), row.mode) << row.enabled;
  struct DefragRow {
    const char* defrag;
    bool waits;
  };
  for (const DefragRow& row :
       {DefragRow{"always defer defer+madvise [madvise] never", true},
        DefragRow{"always defer [defer+madvise] madvise never", true},
        DefragRow{"[always] defer defer+madvise madvise never", true},
        DefragRow{"always [defer] defer+madvise madvise never", false},
        DefragRow{"always defer defer+madvise madvise [never]", false}, DefragRow{"", true}})
    EXPECT_EQ(AdviceWaitsForCompactionUnder(row.defrag), row.waits) << row.defrag;
}

TEST(HugePageSettings, FreeHugePagesCountLargerBlocksAsSeveralAndLeaveTheDmaZoneOut) {
  const std::string buddyinfo =
      "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1      3\n"
      "Node 0, zone    DMA32      4      5      3      2      3      2      3      2      2      1    752\n"
      "Node 0, zone   Normal      1  10402   7801   9964   5076   1429     19      8      4      0     24\n";
  EXPECT_EQ(FreeBlocksOfOrder(buddyinfo, 9), 1 + 752 * 2 + 0 + 24 * 2);
  EXPECT_EQ(FreeBlocksOfOrder(buddyinfo, 10), 752 + 24);
  EXPECT_EQ(FreeBlocksOfOrder("", 9), 0);
}

// An image asks for huge pages only where they come on advice alone and the advice never
// makes its first touch wait: the system does not compact for it, or enough are free.
TEST(HugePageSettings, AnImageAsksForThemOnlyWhereItNeverWaitsForThem) {
  using Mode = HugePageSystem::Mode;
  constexpr std::size_t huge = 2 * kMiB;
  struct Row {
    const char* name;
    HugePageSystem system;
    std::size_t bytes;
    bool asks;
  };
  const Row rows[] = {
      {"free", {huge, Mode::OnAdvice, true, 1000}, kWindowBytes, true},
      {"just enough free", {huge, Mode::OnAdvice, true, 4}, kWindowBytes, true},
      {"too few free", {huge, Mode::OnAdvice, true, 3}, kWindowBytes, false},
      {"none free", {huge, Mode::OnAdvice, true, 0}, kWindowBytes, false},
      {"none free, no compaction", {huge, Mode::OnAdvice, false, 0}, kWindowBytes, true},
      {"under one huge page", {huge, Mode::OnAdvice, true, 1000}, huge - 1, false},
      {"given without advice", {huge, Mode::Always, true, 1000}, kWindowBytes, false},
      {"never given", {huge, Mode::Never, false, 1000}, kWindowBytes, false},
      {"no huge pages", {0, Mode::OnAdvice, false, 1000}, kWindowBytes, false},
  };
  for (const Row& row : rows) EXPECT_EQ(AskForHugePages(row.system, row.bytes), row.asks) << row.name;
}

// A block asked for as huge pages starts on a huge page; its whole huge pages are advised,
// and the rest of the last one is neither advised nor mapped: an image costs its size.
TEST(HugePageBlocks, TakeTheImagesWholeHugePagesOnly) {
  std::ifstream size_file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
  std::size_t huge = 0;
  if (!HugePageAdviceBuilt() || !(size_file >> huge) || huge == 0) GTEST_SKIP() << "no huge-page advice here";
  struct Row {
    std::size_t bytes;
    std::size_t advised;
  };
  for (const Row& row : {Row{kWindowBytes, kWindowBytes / huge * huge}, Row{huge + PageBytes(), huge},
                         Row{2 * huge, 2 * huge}, Row{huge - PageBytes(), 0}}) {
    const ImageBlock block = MapImageBlock(row.bytes, huge, ImageStart::WrittenWhole);
    ASSERT_TRUE(block) << row.bytes;
    EXPECT_EQ(block.Mapped, (row.bytes + PageBytes() - 1) / PageBytes() * PageBytes());
    EXPECT_EQ(block.Advised, row.advised) << row.bytes;
    if (row.advised != 0) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Bits) % huge, 0u);
      EXPECT_TRUE(Has(FlagsAt(block.Bits), "hg"));
      EXPECT_TRUE(Has(FlagsAt(block.Bits + row.advised - 1), "hg"));
    }
    if (row.advised < block.Mapped) {
      EXPECT_FALSE(Has(FlagsAt(block.Bits + block.Mapped - 1), "hg")) << row.bytes;
    }
    std::memset(block.Bits, 0x5A, row.bytes);
    EXPECT_EQ(ResidentPages(block.Bits, block.Mapped), block.Mapped / PageBytes());
    UnmapImageBlock(block);
  }
}

// A large image written whole asks for them where the system stands so now, with room to
// spare; a see-through layer never does.
TEST_F(ImageMemoryTest, AWindowSizedImageAsksForHugePagesWhereTheyAreFreeAtNoWait) {
  const HugePageSystem system = ReadHugePageSystem();
  HugePageSystem scarcer = system;
  scarcer.FreePages /= 8;  // what others may take between this read and the next
  if (!AskForHugePages(scarcer, kWindowBytes)) GTEST_SKIP() << "huge pages are not at hand here now";
  EXPECT_EQ(Take(kWindowBytes, ImageStart::WrittenWhole).Advised,
            kWindowBytes / system.PageBytes * system.PageBytes);
  EXPECT_EQ(Take(kWindowBytes, ImageStart::Zeroed).Advised, 0u);
}

// The system refusing, for as long as the object lives: a mapping, or the huge-page advice.
class RefusingSystem {
 public:
  struct Refuse {
    bool mapping = false;
    bool advice = false;
  };
  explicit RefusingSystem(Refuse refuse) {
    ImageSystemCalls calls = SystemImageCalls();
    if (refuse.mapping) calls.Map = [](std::size_t) -> void* { return nullptr; };
    if (refuse.advice) calls.AdviseHugePages = [](void*, std::size_t) { return false; };
    before_ = UseImageSystemCalls(calls);
  }
  ~RefusingSystem() { UseImageSystemCalls(before_); }
  RefusingSystem(const RefusingSystem&) = delete;
  RefusingSystem& operator=(const RefusingSystem&) = delete;

 private:
  ImageSystemCalls before_;
};

// A refused mapping gives no block and costs nothing, whatever the image; the next take,
// the system willing again, maps as before.
TEST(ImageMemoryRefused, AMappingGivesNoBlockAndCostsNothing) {
  const ImageMemoryUse before = ImageMemoryInUse();
  for (const ImageStart start : {ImageStart::Zeroed, ImageStart::WrittenWhole}) {
    {
      RefusingSystem refusing({.mapping = true});
      EXPECT_FALSE(TakeImageMemory(kWindowBytes, start));
      EXPECT_FALSE(MapImageBlock(kWindowBytes, 2 * kMiB, start));
      EXPECT_EQ(ImageMemoryInUse().Mapped, before.Mapped);
      EXPECT_EQ(ImageMemoryInUse().Blocks, before.Blocks);
    }
    const ImageBlock block = TakeImageMemory(kWindowBytes, start);
    EXPECT_TRUE(block);
    GiveBackImageMemory(block);
  }
}

// A refused huge-page advice leaves the block whole, on small pages, and says so.
TEST(ImageMemoryRefused, AnAdviceLeavesTheBlockOnSmallPages) {
  if (!HugePageAdviceBuilt()) GTEST_SKIP() << "no huge-page advice built here";
  RefusingSystem refusing({.advice = true});
  const ImageBlock block = MapImageBlock(kWindowBytes, 2 * kMiB, ImageStart::WrittenWhole);
  ASSERT_TRUE(block);
  EXPECT_EQ(block.Advised, 0u);
  EXPECT_GE(block.Mapped, kWindowBytes);
  EXPECT_FALSE(Has(FlagsAt(block.Bits), "hg"));
  std::memset(block.Bits, 0x5A, kWindowBytes);
  EXPECT_EQ(block.Bits[kWindowBytes - 1], 0x5A);
  UnmapImageBlock(block);
}

}  // namespace
}  // namespace pk
