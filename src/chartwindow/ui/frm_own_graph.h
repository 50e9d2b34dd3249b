// Frm_OwnGraph: the chart window, one QMdiSubWindow per window. A drawing surface with a
// backing image (what is drawn survives being covered), the text labels' layer and the 31
// line items drawn over it, the level labels, the floating box label, the horizontal scroll
// bar and the 200 ms timer. Its events go to the chart driver, each through one gate that
// makes the window the current chart first; it holds no chart logic of its own.
#pragma once
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "chart/ui/qpainter_surface.h"
#include "chartwindow/chart_tools.h"
#include "chartwindow/chart_window_port.h"

namespace pk {

class ChartDriver;

// The Qt cursor of a pointer shape of the tools.
Qt::CursorShape PointerCursor(std::int32_t shape);

class Frm_OwnGraph : public QWidget, public ChartWindowPort {
  Q_OBJECT

 public:
  // Made hidden inside its own sub-window of `area`, caption "Form1".
  Frm_OwnGraph(ChartDriver& driver, QMdiArea& area);
  ~Frm_OwnGraph() override;

  QMdiSubWindow* SubWindow() const { return sub_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  QLabel* Lbl_title() const { return title_; }  // the floating price box
  QTimer& SyncTimer() { return sync_timer_; }
  // What the window shows under its lines: the chart image with the text labels over it.
  QImage ChartImage() const;

  // The level labels: member 0 is the hidden template; the Fibonacci tool loads members from 1 on.
  // A new member is a hidden copy of the template; nullptr for index 0 or one that exists.
  QLabel* LoadLevelLabel(int index);
  QLabel* LevelLabel(int index) const;  // nullptr when not loaded
  void UnloadLevelLabel(int index);

  // The least size of the window's sub-window in the normal state, in pixels: at least
  // 5000 x 3400 twips, and high enough for the panes its chart shows to keep their legends
  // and scale values whole (LeastChartHeight), under a price-pane header of the lines its
  // last drawing needs at that width. The resize, the arrangements and the tests all take
  // it from here.
  QSize LeastSize() const;

  // The window no longer reports to a driver (the driver is going away).
  void DetachDriver() { driver_ = nullptr; }
  bool IsUnloaded() const { return unloaded_; }

  // ChartWindowPort.
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool IsVisible() const override { return isVisible(); }
  ChartWindowGeometry Geometry() const override;
  DrawSurface& BeginDrawing() override;
  void EndDrawing() override;
  DrawSurface& BeginTextLabels() override;
  void AskForLeastSize() override;
  DrawSurface& Overlay() override;
  void ShowOverlay(const ClipRect& box) override;
  void WipeOverlay(const ClipRect& box) override;
  void WipeOverlay() override;
  void ApplyScrollBar(const ScrollBarModel& bar) override;
  void ApplyLineItems() override;
  void RemoveLevelLabels() override;
  std::vector<int> LevelLabelIndexes() const override;  // loaded members above 0
  void ShowLevelLabel(int index, const std::string& caption, std::int32_t left, std::int32_t top) override;
  void RemoveLevelLabel(int index) override { UnloadLevelLabel(index); }
  void HideFloatingBox() override { title_->hide(); }
  void PlaceTwips(double top, double left) override;
  void FitToMainArea() override;
  void ShowWindow() override;

 public slots:
  // The timer's handler; the chart-window synchronisation connects to SyncTimerTick.
  void syncTimer_Timer();

 signals:
  void SyncTimerTick(Frm_OwnGraph* window);
  // The window was closed (after the driver's unload steps).
  void Unloaded();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The gate of every input that acts on the chart, before its handler: a press, release or
  // double-click on the window, its scroll bar or a level label, the wheel on its scroll
  // bar, a key. A window behind comes to the front and its tick brings the main window in
  // step with it, as the timer would 200 ms later; the window is then the current chart,
  // with its own record, plot and lines. (A pointer only passing over a window behind
  // borrows the current chart for as long as its handler runs: see event().)
  void TakeInput();
  void FormResize();
  // What the sub-window adds around the chart: its title bar and frame.
  QSize FrameSize() const;
  // Whether the window is at its least size or larger (or maximised or minimised).
  bool HasLeastSize() const;
  // Resizes a window smaller than its least size to it; the resize comes back to FormResize
  // with the new size, which redraws.
  void GrowToLeastSize();
  // Shows what a mouse tool left: pointer, overlay, read-out, floating box, popup menu.
  // `at`: where the pointer is, for the popup menu.
  void ApplyTool(const ToolFeedback& feedback, QPoint at);
  bool KeyEvent(QEvent* event);
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;

  ChartDriver* driver_;
  QMdiArea& area_;
  QMdiSubWindow* sub_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QLabel* title_ = nullptr;
  std::map<int, QLabel*> labels_;  // by index; object names "Label1", "Label1_<index>"
  QTimer sync_timer_;
  // An image and, while drawing on it is open, its painter and surface.
  struct Layer {
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<QPainterSurface> Surface;
    // Nothing drawn since the image was last filled: a see-through layer that shows nothing
    // is neither filled again nor painted over the chart. Never so for an image made
    // unfilled, which holds what its memory held (a closed window's chart, say).
    bool Blank = true;
    // Opens drawing on the image; an image of another size is made anew, filled with `blank`
    // (not filled for an invalid colour: the drawing writes every pixel).
    DrawSurface& Open(QSize size, const QColor& blank);
    // Hands what was drawn to the image.
    void Close();
    // Closes and makes the image see-through (when it holds anything).
    void Wipe();
    // Whether the image may hold something drawn.
    bool Shows() const { return !Image.isNull() && !(Blank && !(Surface && Surface->Drawn())); }
  };
  QSize LayerSize() const;
  Layer chart_;        // the chart image
  Layer text_labels_;  // the text labels, transparent elsewhere
  Layer overlay_;      // transparent where the chart image shows
  int resize_runs_ = 0;
  bool resize_pending_ = false;  // resized while hidden
  bool unloaded_ = false;
  // The scroll bar had the keyboard when a drawing hid it (a period whose bars all fit): the
  // window holds the keyboard meanwhile and hands it back as the bar shows again.
  bool keys_wait_for_scroll_bar_ = false;
};

}  // namespace pk
