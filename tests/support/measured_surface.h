// A recording surface that measures texts with this machine's fonts, as a chart window's
// image does: for the tests of texts a pane drawer prints (drawn_texts.h).
#pragma once
#include <QImage>
#include <QPainter>
#include <string_view>

#include "chart/recording_surface.h"
#include "chart/ui/chart_image.h"
#include "chart/ui/qpainter_surface.h"

namespace pk::test {

// Records like the recording surface, measures like the chart window's image.
class MeasuredRecordingSurface : public RecordingSurface {
 public:
  MeasuredRecordingSurface() : image_(NewChartImage(1, 1)), painter_(&image_), probe_(painter_) {}
  double TextWidth(std::string_view text) override {
    probe_.SetFont(State().Font);
    return probe_.TextWidth(text);
  }
  double TextHeight(std::string_view text) override {
    probe_.SetFont(State().Font);
    return probe_.TextHeight(text);
  }

 private:
  QImage image_;
  QPainter painter_;
  QPainterSurface probe_;
};

}  // namespace pk::test
