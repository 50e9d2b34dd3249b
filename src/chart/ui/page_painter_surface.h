// The printed page's surface over QPainter on a printer (or a PDF writer): the painter's
// window is the paper in twips, measured from its top-left corner, and the printer paints
// its whole paper (full-page mode).
#pragma once
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "chart/page_surface.h"
#include "chart/print_page.h"

namespace pk {

// The paper and the printer's margins in twips.
PageGeometry PageGeometryOf(const QPrinter& printer);

// Sets the painter's window to the page in twips over the printer's whole paper.
void SetTwipWindow(QPainter& painter, const QPrinter& printer, const PageGeometry& page);

class QPainterPageSurface final : public PageSurface {
 public:
  // The painter must be active, with its window in twips, for the surface's life.
  explicit QPainterPageSurface(QPainter& painter);

  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;

 protected:
  void DoLine(double x1, double y1, double x2, double y2, PageLineStyle style) override;
  void DoBox(double x1, double y1, double x2, double y2, PageBoxKind kind, PageLineStyle style) override;
  void DoTextBox(std::string_view text, double left, double top, double width, double height, PageAlign align,
                 const PageFont& font) override;

 private:
  void UsePen(PageLineStyle style);
  QFont FontOf(const PageFont& font) const;

  QPainter& painter_;
};

}  // namespace pk
