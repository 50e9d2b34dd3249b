// The images the charts are drawn on.
#pragma once
#include <QColor>
#include <QImage>

namespace pk {

// An image to draw a chart on: ARGB32_Premultiplied at 96 dpi, so 8 points are about 11
// pixels, as on a standard screen; filled with `fill`, or not filled at all with an invalid
// colour, for an image whose every pixel is written next (it may hold a closed window's
// chart until then). A see-through image costs no memory writes until something is drawn
// on it. Both lie on memory of their own (platform/image_memory.h), which goes back to the
// system when the image is released.
QImage NewChartImage(int width, int height, const QColor& fill = Qt::white);

}  // namespace pk
