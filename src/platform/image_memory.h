// Memory for the large images the program draws on (the chart windows' images), mapped
// from the system block by block rather than taken from the heap: a closed window's memory
// goes back to the system at once, a see-through layer's untouched pages cost nothing, and
// an image written whole at once may lie on huge pages, so that its first writes fault in a
// few pages instead of thousands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pk {

// What an image's first use asks of its memory.
enum class ImageStart {
  Zeroed,        // every byte zero: a see-through layer, touched only where drawn on
  WrittenWhole,  // anything: every byte is written before it is read
};

// The memory an image lies on, from `Bits` on. Empty where the system maps none.
struct ImageBlock {
  unsigned char* Bits = nullptr;
  std::size_t Bytes = 0;    // the image's
  std::size_t Mapped = 0;   // the mapping's, from Bits on: at least Bytes
  std::size_t Advised = 0;  // of those, asked for as huge pages
  ImageStart Start = ImageStart::Zeroed;
  explicit operator bool() const { return Bits != nullptr; }
};

// Memory for an image of `bytes`. An image written whole takes the block a released one
// left, when that fits it, or a new block whose pages are in memory already.
ImageBlock TakeImageMemory(std::size_t bytes, ImageStart start);
// Gives back a block TakeImageMemory gave. While another image written whole is in use,
// the last such block given back is kept for the next one (a window opened after another
// closed, the next step of a resize); every other block goes back to the system at once.
void GiveBackImageMemory(const ImageBlock& block);

struct ImageMemoryUse {
  std::size_t Mapped = 0;  // bytes mapped for blocks in use
  std::size_t Kept = 0;    // bytes mapped for the block kept, if any
  std::int32_t Blocks = 0;
};
ImageMemoryUse ImageMemoryInUse();

// How the system hands out transparent huge pages.
struct HugePageSystem {
  enum class Mode { Never, OnAdvice, Always };
  std::size_t PageBytes = 0;  // 0: no huge pages
  Mode Given = Mode::Never;
  // An advised first touch compacts memory, making the program wait, when no huge page is
  // free (the kernel's default).
  bool AdviceWaitsForCompaction = true;
  // Huge pages free at the moment, as blocks of that size or larger (read only where an
  // advice would wait for them).
  std::int64_t FreePages = 0;
};

// Whether huge-page advice is built into this program (where the system has it).
bool HugePageAdviceBuilt();
// The system's huge pages: its settings, read once, and the huge pages free now, read each
// time. Nothing where advice is not built.
HugePageSystem ReadHugePageSystem();

// The mode in the system's "enabled" file ("always [madvise] never").
HugePageSystem::Mode HugePageModeFrom(std::string_view enabled);
// Whether the system's "defrag" file names a setting under which an advised first touch
// compacts memory.
bool AdviceWaitsForCompactionUnder(std::string_view defrag);
// The free blocks of /proc/buddyinfo of order `order` and above, counted in blocks of that
// order, in the zones ordinary memory comes from.
std::int64_t FreeBlocksOfOrder(std::string_view buddyinfo, int order);

// Whether an image of `bytes` written whole asks for huge pages: only where the system
// gives them on advice alone, and without waiting for them (enough are free, or an advised
// touch does not compact memory). Elsewhere an advice costs more than it saves: where
// memory is fragmented, the first touch would wait for the system to compact it.
bool AskForHugePages(const HugePageSystem& system, std::size_t bytes);

// A block mapped from the system for `bytes`; with `huge_page_bytes` (not 0) it starts on
// a huge page's boundary and the whole huge pages within it are asked for as such, the
// rest lying on small pages. The pages of a block written whole are in memory when it is
// returned. Unmap gives it back.
ImageBlock MapImageBlock(std::size_t bytes, std::size_t huge_page_bytes, ImageStart start);
void UnmapImageBlock(const ImageBlock& block);

// The two calls to the system whose refusal the program lives with: a mapping (the image
// then lies on ordinary memory) and the huge-page advice (the block then lies on small
// pages). Replaceable, so that a test can have the system refuse; not while images are
// being taken on other threads.
struct ImageSystemCalls {
  // The start of `bytes` of fresh pages, readable and writable; nullptr where refused.
  void* (*Map)(std::size_t bytes) = nullptr;
  // Asks for huge pages over `bytes` from `bits`; false where refused.
  bool (*AdviseHugePages)(void* bits, std::size_t bytes) = nullptr;
};
// The system's own calls.
ImageSystemCalls SystemImageCalls();
// Puts `calls` in force and returns those it replaces.
ImageSystemCalls UseImageSystemCalls(ImageSystemCalls calls);

}  // namespace pk
