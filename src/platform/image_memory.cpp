// Image memory mapped from the system, a kept block and the huge-page advice.
#include "platform/image_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define PK_IMAGE_MAPPING 1
#else
#define PK_IMAGE_MAPPING 0
#endif
#ifndef PK_HUGE_PAGE_ADVICE
#define PK_HUGE_PAGE_ADVICE 0
#endif

namespace pk {

namespace {

std::size_t SmallPageBytes() {
#if PK_IMAGE_MAPPING
  static const std::size_t bytes = [] {
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : std::size_t{4096};
  }();
  return bytes;
#else
  return 4096;
#endif
}

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// The pages of a block past an image of `bytes`, given back to the system: a block kept
// from a larger image costs no more than the image it serves now.
void GiveBackPastImage(const ImageBlock& block) {
#if PK_IMAGE_MAPPING && defined(MADV_DONTNEED)
  const std::size_t used = RoundUp(block.Bytes, SmallPageBytes());
  if (used < block.Mapped) (void)::madvise(block.Bits + used, block.Mapped - used, MADV_DONTNEED);
#else
  (void)block;
#endif
}

// Every page of a block written whole is written next: the system faults them in at one
// call instead of one fault a page as the first writes reach them, which on a virtual
// machine halves what those writes cost. Where it cannot, the writes fault them in.
void FaultInForWriting(const ImageBlock& block) {
#if PK_IMAGE_MAPPING && defined(MADV_POPULATE_WRITE)
  (void)::madvise(block.Bits, block.Mapped, MADV_POPULATE_WRITE);
#else
  (void)block;
#endif
}

// The blocks in use and the one kept. Never destroyed: an image may be released during the
// program's exit, on any thread.
class ImageMemory {
 public:
  std::optional<ImageBlock> TakeKept(std::size_t bytes) {
    std::optional<ImageBlock> taken;
    {
      const std::lock_guard lock(mutex_);
      // Not for a much smaller image: a large block serves a large window better.
      if (!kept_ || kept_->Mapped < bytes || kept_->Mapped / 2 >= bytes) return std::nullopt;
      taken = std::exchange(kept_, std::nullopt);
      taken->Bytes = bytes;
      InUse(*taken, +1);
    }
    GiveBackPastImage(*taken);
    return taken;
  }

  void Taken(const ImageBlock& block) {
    const std::lock_guard lock(mutex_);
    InUse(block, +1);
  }

  void GiveBack(const ImageBlock& block) {
    std::optional<ImageBlock> unmap = block;
    std::optional<ImageBlock> also;
    {
      const std::lock_guard lock(mutex_);
      InUse(block, -1);
      if (block.Start == ImageStart::WrittenWhole && whole_in_use_ > 0) {
        // The newest is kept: the next window is most likely of the size of the last one.
        unmap = std::exchange(kept_, block);
      } else if (whole_in_use_ == 0) {
        also = std::exchange(kept_, std::nullopt);
      }
    }
    if (unmap) UnmapImageBlock(*unmap);
    if (also) UnmapImageBlock(*also);
  }

  ImageMemoryUse Use() {
    const std::lock_guard lock(mutex_);
    return {mapped_, kept_ ? kept_->Mapped : 0, blocks_};
  }

 private:
  void InUse(const ImageBlock& block, int sign) {
    mapped_ = sign > 0 ? mapped_ + block.Mapped : mapped_ - block.Mapped;
    blocks_ += sign;
    if (block.Start == ImageStart::WrittenWhole) whole_in_use_ += sign;
  }

  std::mutex mutex_;
  std::size_t mapped_ = 0;
  std::int32_t blocks_ = 0;
  std::int32_t whole_in_use_ = 0;
  std::optional<ImageBlock> kept_;
};

ImageMemory& Memory() {
  static auto* memory = new ImageMemory;
  return *memory;
}

#if PK_HUGE_PAGE_ADVICE
std::string FileText(const char* path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
#endif

// The setting in brackets of a system file listing the choices, "[madvise]" for one.
std::string_view Chosen(std::string_view choices) {
  const auto open = choices.find('[');
  const auto close = choices.find(']', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  return choices.substr(open + 1, close - open - 1);
}

void* MapFreshPages(std::size_t bytes) {
#if PK_IMAGE_MAPPING
  void* bits = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return bits == MAP_FAILED ? nullptr : bits;
#else
  (void)bytes;
  return nullptr;
#endif
}

bool AdviseHuge(void* bits, std::size_t bytes) {
#if PK_HUGE_PAGE_ADVICE
  return ::madvise(bits, bytes, MADV_HUGEPAGE) == 0;
#else
  (void)bits;
  (void)bytes;
  return false;
#endif
}

ImageSystemCalls& Calls() {
  static ImageSystemCalls calls = SystemImageCalls();
  return calls;
}

// Pages for a block of `bytes`, on a huge page's boundary with its whole huge pages advised
// where `huge_page_bytes` is given.
ImageBlock MapPages(std::size_t bytes, std::size_t huge_page_bytes) {
#if PK_IMAGE_MAPPING
  if (bytes == 0) return {};
  ImageBlock block;
  block.Bytes = bytes;
  block.Mapped = RoundUp(bytes, SmallPageBytes());
#if PK_HUGE_PAGE_ADVICE
  if (huge_page_bytes != 0 && bytes >= huge_page_bytes) {
    // Room to slide the block onto a huge page's boundary; what lies around it goes back.
    const std::size_t huge = huge_page_bytes;
    void* bits = Calls().Map(block.Mapped + huge);
    if (bits == nullptr) return {};
    auto* start = static_cast<unsigned char*>(bits);
    const std::size_t before = (huge - reinterpret_cast<std::uintptr_t>(start) % huge) % huge;
    if (before != 0) (void)::munmap(start, before);
    start += before;
    (void)::munmap(start + block.Mapped, huge - before);
    block.Bits = start;
    // Only the whole huge pages: the rest of the last one would be memory no image uses.
    // Only a hint; where it is refused the image lies on small pages.
    block.Advised = bytes / huge * huge;
    if (!Calls().AdviseHugePages(start, block.Advised)) block.Advised = 0;
    return block;
  }
#else
  (void)huge_page_bytes;
#endif
  void* bits = Calls().Map(block.Mapped);
  if (bits == nullptr) return {};
  block.Bits = static_cast<unsigned char*>(bits);
  return block;
#else
  (void)bytes;
  (void)huge_page_bytes;
  return {};
#endif
}

}  // namespace

ImageSystemCalls SystemImageCalls() {
  return {MapFreshPages, AdviseHuge};
}

ImageSystemCalls UseImageSystemCalls(ImageSystemCalls calls) {
  return std::exchange(Calls(), calls);
}

ImageBlock TakeImageMemory(std::size_t bytes, ImageStart start) {
  if (bytes == 0) return {};
  if (start == ImageStart::WrittenWhole)
    if (std::optional<ImageBlock> kept = Memory().TakeKept(bytes)) return *kept;
  std::size_t huge = 0;
  if (start == ImageStart::WrittenWhole && HugePageAdviceBuilt()) {
    const HugePageSystem system = ReadHugePageSystem();
    if (AskForHugePages(system, bytes)) huge = system.PageBytes;
  }
  const ImageBlock block = MapImageBlock(bytes, huge, start);
  if (block) Memory().Taken(block);
  return block;
}

void GiveBackImageMemory(const ImageBlock& block) {
  if (block) Memory().GiveBack(block);
}

ImageMemoryUse ImageMemoryInUse() {
  return Memory().Use();
}

bool HugePageAdviceBuilt() {
  return PK_HUGE_PAGE_ADVICE != 0;
}

HugePageSystem ReadHugePageSystem() {
  HugePageSystem system;
#if PK_HUGE_PAGE_ADVICE
  // The size and the settings are read once: the first is fixed, and the settings are an
  // administrator's, changed rarely if ever.
  static const HugePageSystem settings = [] {
    HugePageSystem read;
    const std::string size = FileText("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
    unsigned long long bytes = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), bytes);
    (void)end;
    if (error == std::errc() && bytes >= SmallPageBytes() && (bytes & (bytes - 1)) == 0)
      read.PageBytes = bytes;
    read.Given = HugePageModeFrom(FileText("/sys/kernel/mm/transparent_hugepage/enabled"));
    read.AdviceWaitsForCompaction =
        AdviceWaitsForCompactionUnder(FileText("/sys/kernel/mm/transparent_hugepage/defrag"));
    return read;
  }();
  system = settings;
  // The free lists only where they decide (reading them takes some tens of microseconds).
  if (system.PageBytes != 0 && system.Given == HugePageSystem::Mode::OnAdvice &&
      system.AdviceWaitsForCompaction) {
    int order = 0;
    while ((SmallPageBytes() << order) < system.PageBytes) ++order;
    system.FreePages = FreeBlocksOfOrder(FileText("/proc/buddyinfo"), order);
  }
#endif
  return system;
}

HugePageSystem::Mode HugePageModeFrom(std::string_view enabled) {
  const std::string_view chosen = Chosen(enabled);
  if (chosen == "always") return HugePageSystem::Mode::Always;
  if (chosen == "madvise") return HugePageSystem::Mode::OnAdvice;
  return HugePageSystem::Mode::Never;
}

bool AdviceWaitsForCompactionUnder(std::string_view defrag) {
  // "defer" wakes the system's compaction and goes on with small pages, as does "never";
  // an unknown setting is taken to wait.
  const std::string_view chosen = Chosen(defrag);
  return chosen != "defer" && chosen != "never";
}

std::int64_t FreeBlocksOfOrder(std::string_view buddyinfo, int order) {
  // "Node 0, zone   Normal   1  10402 ...": the free blocks of order 0, 1, ... in a zone.
  // The DMA zone is the first megabytes, held back for devices.
  std::int64_t blocks = 0;
  std::istringstream lines{std::string(buddyinfo)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string node, node_number, zone, name;
    if (!(words >> node >> node_number >> zone >> name) || node != "Node" || zone != "zone") continue;
    if (name == "DMA") continue;
    std::int64_t count = 0;
    for (int at = 0; words >> count; ++at)
      if (at >= order && count > 0) blocks += count << std::min(at - order, 30);
  }
  return blocks;
}

bool AskForHugePages(const HugePageSystem& system, std::size_t bytes) {
  if (system.PageBytes == 0 || system.Given != HugePageSystem::Mode::OnAdvice) return false;
  const auto whole = static_cast<std::int64_t>(bytes / system.PageBytes);
  if (whole == 0) return false;
  // Twice what the image takes: other programs take free huge pages too meanwhile.
  return !system.AdviceWaitsForCompaction || system.FreePages >= 2 * whole;
}

ImageBlock MapImageBlock(std::size_t bytes, std::size_t huge_page_bytes, ImageStart start) {
  ImageBlock block = MapPages(bytes, huge_page_bytes);
  block.Start = start;
  if (block && start == ImageStart::WrittenWhole) FaultInForWriting(block);
  return block;
}

void UnmapImageBlock(const ImageBlock& block) {
#if PK_IMAGE_MAPPING
  if (block) (void)::munmap(block.Bits, block.Mapped);
#else
  (void)block;
#endif
}

}  // namespace pk
