// Chart images on memory of their own.
#include "chart/ui/chart_image.h"

#include <cstddef>

#include "platform/image_memory.h"

namespace pk {

namespace {

// An image on a block of its own; a null image where the system maps none.
QImage ImageOnOwnMemory(int width, int height, ImageStart start) {
  const auto stride = static_cast<qsizetype>(width) * 4;
  const ImageBlock block =
      TakeImageMemory(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), start);
  if (!block) return {};
  auto* owned = new ImageBlock(block);
  QImage image(
      block.Bits, width, height, stride, QImage::Format_ARGB32_Premultiplied,
      [](void* info) {
        const auto* released = static_cast<ImageBlock*>(info);
        GiveBackImageMemory(*released);
        delete released;
      },
      owned);
  if (image.isNull()) {  // the cleanup is never called for an image that could not be made
    GiveBackImageMemory(block);
    delete owned;
  }
  return image;
}

}  // namespace

QImage NewChartImage(int width, int height, const QColor& fill) {
  QImage image;
  const bool see_through = fill.isValid() && fill.alpha() == 0;
  if ((see_through || !fill.isValid()) && width > 0 && height > 0)
    image = ImageOnOwnMemory(width, height, see_through ? ImageStart::Zeroed : ImageStart::WrittenWhole);
  if (image.isNull()) {
    image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (fill.isValid()) image.fill(fill);
  }
  const int dots_per_meter = qRound(96 / 0.0254);
  image.setDotsPerMeterX(dots_per_meter);
  image.setDotsPerMeterY(dots_per_meter);
  return image;
}

}  // namespace pk
