// Image memory mapped from the system, a kept block and the huge-page advice.
#include "platform/image_memory.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define PK_IMAGE_MAPPING 1
#else
#define PK_IMAGE_MAPPING 0
#endif
#if PK_IMAGE_MAPPING && defined(MADV_HUGEPAGE)
#define PK_HUGE_PAGE_ADVICE 1
#else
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

// The size of a huge page where the system has them on request; 0 where it has none.
std::size_t HugePageBytes() {
#if PK_HUGE_PAGE_ADVICE
  static const std::size_t bytes = [] {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
    std::size_t size = 0;
    if (!(file >> size) || size < SmallPageBytes() || (size & (size - 1)) != 0) size = 0;
    return size;
  }();
  return bytes;
#else
  return 0;
#endif
}

}  // namespace

ImageBlock TakeImageMemory(std::size_t bytes, ImageStart start) {
  if (bytes == 0) return {};
  if (start == ImageStart::WrittenWhole)
    if (std::optional<ImageBlock> kept = Memory().TakeKept(bytes)) return *kept;
  const std::size_t huge = start == ImageStart::WrittenWhole ? HugePageBytes() : 0;
  ImageBlock block = MapImageBlock(bytes, huge);
  if (!block) return {};
  block.Start = start;
  Memory().Taken(block);
  return block;
}

void GiveBackImageMemory(const ImageBlock& block) {
  if (block) Memory().GiveBack(block);
}

ImageMemoryUse ImageMemoryInUse() {
  return Memory().Use();
}

ImageBlock MapImageBlock(std::size_t bytes, std::size_t huge_page_bytes) {
#if PK_IMAGE_MAPPING
  if (bytes == 0) return {};
  const std::size_t length = RoundUp(bytes, SmallPageBytes());
  const std::size_t huge = PK_HUGE_PAGE_ADVICE && bytes >= huge_page_bytes ? huge_page_bytes : 0;
  // Room to slide the block onto a huge page's boundary; what lies beyond it goes back.
  const std::size_t mapped = length + huge;
  void* bits = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (bits == MAP_FAILED) return {};
  auto* start = static_cast<unsigned char*>(bits);
  ImageBlock block;
  if (huge != 0) {
    const std::size_t before = (huge - reinterpret_cast<std::uintptr_t>(start) % huge) % huge;
    if (before != 0) (void)::munmap(start, before);
    start += before;
    (void)::munmap(start + length, huge - before);
#if PK_HUGE_PAGE_ADVICE
    // Only the whole huge pages: the rest of the last one would be memory no image uses.
    // Only a hint; where it is refused the image lies on small pages.
    block.Advised = bytes / huge * huge;
    if (::madvise(start, block.Advised, MADV_HUGEPAGE) != 0) block.Advised = 0;
#endif
  }
  block.Bits = start;
  block.Bytes = bytes;
  block.Mapped = length;
  return block;
#else
  (void)bytes;
  (void)huge_page_bytes;
  return {};
#endif
}

void UnmapImageBlock(const ImageBlock& block) {
#if PK_IMAGE_MAPPING
  if (block) (void)::munmap(block.Bits, block.Mapped);
#else
  (void)block;
#endif
}

}  // namespace pk
