// The chart window: controls, backing image, events.
#include "chartwindow/ui/frm_own_graph.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/chart_settings.h"
#include "chart/ui/chart_image.h"
#include "chartwindow/chart_driver.h"
#include "chartwindow/fibonacci_tools.h"
#include "core/small_routines.h"
#include "core/ui/program_icon.h"
#include "core/ui/run_paused_timers.h"

namespace pk {

namespace {

// The frame of a chart window. Qt keeps Tab and Shift+Tab among a sub-window's own
// controls; a chart window holds one stop (its scroll bar) in the round of the main window
// (its selectors and the chart window in front), so its frame hands every step on to the
// main window, as any plain child widget hands it to its parent. No Q_OBJECT: the frame is
// a plain sub-window holding the chart window (MdiChildWindow).
class ChartSubWindow final : public QMdiSubWindow {
 protected:
  bool focusNextPrevChild(bool next) override {
    QWidget* main = window();
    return main != this ? Step::Of(main, next) : QMdiSubWindow::focusNextPrevChild(next);
  }

 private:
  // The main window's own stepping, which Qt gives a widget only for itself.
  struct Step : QWidget {
    static bool Of(QWidget* w, bool next) { return (w->*&Step::focusNextPrevChild)(next); }
  };
};

constexpr int kScrollLargeChange = 100;
constexpr int kLayoutCaptionPixels = 32;  // what the pane layout subtracts from the height
constexpr int kLayoutBorderPixels = 5;    // and from the width
constexpr QSize kFloatingBoxTwips(1815, 1215);
constexpr int kFloatingBoxGap = 20;  // the box stands this far below the pointer
constexpr DrawColor kWhite = 0xFFFFFF;

// The window's scroll bar, marked while it holds the keyboard: the styles draw no focus mark on
// a scroll bar, so with several windows open a keyboard user could not see whose bar the keys
// move. The mark is a frame in the highlight colour round the whole bar, as a focused field
// shows one; without the focus the bar looks as the style draws it.
class FocusMarkedScrollBar final : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    constexpr int kWidth = 2;
    QPen pen(palette().color(QPalette::Highlight), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen's middle runs half its width inside the edge, so all of it lies on the bar.
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }
};

// The texts the chart windows' drawings measured: every window draws on the GUI thread on
// images of one resolution, and a new window's header, legends and scales are mostly those
// of the windows before it.
TextWidths& ChartTextWidths() {
  static TextWidths widths;
  return widths;
}

// The floating price box's designed size in `window`'s pixels.
QSize FloatingBoxSize(const QWidget* window) {
  return {TwipsToPixels(kFloatingBoxTwips.width(), window->logicalDpiX()),
          TwipsToPixels(kFloatingBoxTwips.height(), window->logicalDpiY())};
}

QFont ArialFont(double points) {
  QFont font("Arial");
  font.setPointSizeF(points);
  return font;
}

Qt::PenStyle PenStyleOf(std::int32_t border_style) {
  switch (border_style) {
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    case 5:
      return Qt::DashDotDotLine;
    case 0:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

QRect RectOf(const ClipRect& box) {
  return QRect(QPoint(box.Left, box.Top), QPoint(box.Right - 1, box.Bottom - 1));
}

}  // namespace

Qt::CursorShape PointerCursor(std::int32_t shape) {
  switch (shape) {
    case kPointerCross:
      return Qt::CrossCursor;
    case kPointerMove:
    case kPointerMoveAll:
      return Qt::SizeAllCursor;
    case kPointerSizeNeSw:
      return Qt::SizeBDiagCursor;
    case kPointerNoDrop:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;
  }
}

namespace {

int ButtonCodes(Qt::MouseButtons buttons) {
  return (buttons.testFlag(Qt::LeftButton) ? kMouseLeft : 0) |
         (buttons.testFlag(Qt::RightButton) ? kMouseRight : 0) |
         (buttons.testFlag(Qt::MiddleButton) ? kMouseMiddle : 0);
}

int KeyCodes(Qt::KeyboardModifiers keys) {
  return (keys.testFlag(Qt::ShiftModifier) ? kKeyShift : 0) |
         (keys.testFlag(Qt::ControlModifier) ? kKeyCtrl : 0) | (keys.testFlag(Qt::AltModifier) ? kKeyAlt : 0);
}

MouseEvent ToolEvent(const QMouseEvent& event, int buttons) {
  const QPointF at = event.position();
  return {buttons, KeyCodes(event.modifiers()), static_cast<float>(at.x()), static_cast<float>(at.y()),
          ButtonCodes(event.buttons())};
}

ChartKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return ChartKey::Left;
    case Qt::Key_Right:
      return ChartKey::Right;
    case Qt::Key_Z:
      return ChartKey::Z;
    default:
      return ChartKey::Other;
  }
}

// The keys of the window's scroll bar as a standard horizontal scroll bar answers them: Qt's
// scroll bar turns Left and Right round. False for any other key.
bool ScrollBarKey(QScrollBar& bar, const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  switch (key.key()) {
    case Qt::Key_Left:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Right:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = QAbstractSlider::SliderToMinimum;
      break;
    case Qt::Key_End:
      action = QAbstractSlider::SliderToMaximum;
      break;
    default:
      return false;
  }
  bar.triggerAction(action);
  return true;
}

}  // namespace

Frm_OwnGraph::Frm_OwnGraph(ChartDriver& driver, QMdiArea& area) : driver_(&driver), area_(area) {
  setObjectName("Frm_OwnGraph");
  setFont(ArialFont(8.25));
  // The keys of the chart itself (Ctrl+arrows, Z) work after a click in it; Tab passes it
  // over, as it shows no mark of the focus. The scroll bar is the window's Tab stop.
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves without a button drive the hover, the read-out and the floating box.
  setMouseTracking(true);
  installEventFilter(this);  // key preview: the window's keys before its controls'

  scroll_ = new FocusMarkedScrollBar(Qt::Horizontal, this);
  scroll_->setObjectName("ScrollBar");
  // As a standard scroll bar it takes the keyboard on a click and by Tab, and its keys (the
  // arrows a bar, Page Up and Down a page, Home and End the oldest and newest bars) move this
  // window's bars as its mouse does; Qt's scroll bar takes no focus of itself.
  scroll_->setFocusPolicy(Qt::StrongFocus);
  scroll_->setPageStep(kScrollLargeChange);
  scroll_->setRange(0, 0);
  scroll_->hide();
  scroll_->installEventFilter(this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (driver_) driver_->ScrollBarMoved(*this, value);
  });

  auto* label = new QLabel("Label1", this);
  label->setObjectName("Label1");
  label->adjustSize();
  label->hide();
  labels_[0] = label;

  title_ = new QLabel(this);
  title_->setObjectName("Lbl_title");
  title_->setFrameShape(QFrame::Box);
  title_->setFont(ArialFont(9.75));
  // Filled, not see-through: bars and grid lines behind its figures make them unreadable.
  title_->setAutoFillBackground(true);
  QPalette box_colours = title_->palette();
  box_colours.setColor(QPalette::Window, box_colours.color(QPalette::ToolTipBase));
  box_colours.setColor(QPalette::WindowText, box_colours.color(QPalette::ToolTipText));
  title_->setPalette(box_colours);
  title_->resize(FloatingBoxSize(this));
  title_->hide();

  sync_timer_.setObjectName("Timer1");
  sync_timer_.setInterval(200);
  connect(&sync_timer_, &QTimer::timeout, this, &Frm_OwnGraph::syncTimer_Timer);
  PauseDuringRuns(&sync_timer_);  // no tick while a screen or an optimisation paints its progress

  sub_ = new ChartSubWindow;
  sub_->setWidget(this);
  area_.addSubWindow(sub_);
  sub_->setAttribute(Qt::WA_DeleteOnClose);
  sub_->setWindowTitle("Form1");
  sub_->setWindowIcon(ProgramIcon());
  sub_->resize(TwipsToPixels(10350, logicalDpiX()), TwipsToPixels(10260, logicalDpiY()));
  sub_->installEventFilter(this);
  sub_->hide();
}

Frm_OwnGraph::~Frm_OwnGraph() {
  overlay_.Close();
  chart_.Close();
  if (driver_) driver_->WindowDestroyed(this);
}

double Frm_OwnGraph::TwipsPerPixelX() const {
  return static_cast<double>(kTwipsPerInch) / logicalDpiX();
}

double Frm_OwnGraph::TwipsPerPixelY() const {
  return static_cast<double>(kTwipsPerInch) / logicalDpiY();
}

// ---- level labels ----

QLabel* Frm_OwnGraph::LoadLevelLabel(int index) {
  if (index < 1 || labels_.count(index)) return nullptr;
  const QLabel* model = labels_.at(0);
  auto* label = new QLabel(model->text(), this);
  label->setObjectName(QString("Label1_%1").arg(index));
  label->setFont(model->font());
  label->adjustSize();
  label->setCursor(Qt::SizeAllCursor);  // the pointer over a level label
  label->installEventFilter(this);
  label->hide();
  labels_[index] = label;
  return label;
}

QLabel* Frm_OwnGraph::LevelLabel(int index) const {
  const auto it = labels_.find(index);
  return it == labels_.end() ? nullptr : it->second;
}

void Frm_OwnGraph::UnloadLevelLabel(int index) {
  if (index < 1) return;
  const auto it = labels_.find(index);
  if (it == labels_.end()) return;
  QLabel* label = it->second;
  labels_.erase(it);
  label->hide();
  label->removeEventFilter(this);
  label->deleteLater();  // it may be delivering the event that removes it
}

std::vector<int> Frm_OwnGraph::LevelLabelIndexes() const {
  std::vector<int> indexes;
  for (const auto& [index, label] : labels_)
    if (index > 0) indexes.push_back(index);
  return indexes;
}

void Frm_OwnGraph::RemoveLevelLabels() {
  for (int index : LevelLabelIndexes()) UnloadLevelLabel(index);
}

void Frm_OwnGraph::ShowLevelLabel(int index, const std::string& caption, std::int32_t left,
                                  std::int32_t top) {
  if (index < 1) return;
  QLabel* label = LevelLabel(index);
  if (!label) label = LoadLevelLabel(index);
  label->setText(QString::fromStdString(caption));
  label->adjustSize();
  label->move(left, top);
  label->raise();
  label->show();
}

// ---- ChartWindowPort ----

std::string Frm_OwnGraph::Caption() const {
  return sub_->windowTitle().toStdString();
}

void Frm_OwnGraph::SetCaption(const std::string& caption) {
  sub_->setWindowTitle(QString::fromStdString(caption));
}

ChartWindowGeometry Frm_OwnGraph::Geometry() const {
  const double tx = TwipsPerPixelX();
  const double ty = TwipsPerPixelY();
  // The layout takes an outer size and subtracts a caption and borders (32 and 5 pixels).
  // The space the window really has decides: a maximised window has no caption, and a
  // frame of another style is not that size.
  const int least_width = TwipsToPixels(kChartWindowMinWidthTwips, logicalDpiX()) - FrameSize().width();
  return {(height() + kLayoutCaptionPixels) * ty,
          (width() + kLayoutBorderPixels) * tx,
          tx,
          ty,
          ChartImageLineHeight(),
          (least_width + kLayoutBorderPixels) * tx};
}

QSize Frm_OwnGraph::FrameSize() const {
  // Laid out in the normal state, the sub-window says it; else its style does.
  if (sub_->isVisible() && sub_->widget() == this && !sub_->isMaximized() && !sub_->isMinimized())
    return sub_->size() - size();
  const int frame = sub_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub_);
  const int title = sub_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub_);
  return {2 * frame, title + frame};
}

QSize Frm_OwnGraph::LeastSize() const {
  ChartPanesShown shown;
  if (driver_) {
    if (const ChartSettings* chart = ChartRecordOf(driver_->State().Chart, Vars().GraphIndex))
      shown = PanesShownBy(*chart);
    shown.HeaderLines = Vars().HeaderLinesAtLeastWidth;
  }
  const int chart_height = LeastChartHeight(shown, ChartImageLineHeight());
  return {TwipsToPixels(kChartWindowMinWidthTwips, logicalDpiX()),
          std::max(TwipsToPixels(kChartWindowMinHeightTwips, logicalDpiY()),
                   chart_height + FrameSize().height())};
}

DrawSurface& Frm_OwnGraph::Layer::Open(QSize size, const QColor& blank) {
  if (!Surface) {
    if (Image.size() != size) {
      Image = NewChartImage(size.width(), size.height(), blank);
      Blank = blank.isValid();
    }
    Painter = std::make_unique<QPainter>(&Image);
    Surface = std::make_unique<QPainterSurface>(*Painter, &ChartTextWidths());
  }
  return *Surface;
}

void Frm_OwnGraph::Layer::Close() {
  if (Surface) {
    Surface->Flush();
    Blank = Blank && !Surface->Drawn();
  }
  Surface.reset();
  Painter.reset();
}

void Frm_OwnGraph::Layer::Wipe() {
  Close();
  if (Blank || Image.isNull()) return;
  Image.fill(Qt::transparent);
  Blank = true;
}

QSize Frm_OwnGraph::LayerSize() const {
  return {std::max(width(), 1), std::max(height(), 1)};
}

DrawSurface& Frm_OwnGraph::BeginDrawing() {
  if (chart_.Surface) return *chart_.Surface;
  WipeOverlay();
  text_labels_.Wipe();
  // White as the first drawing writes it: the clear a drawing starts with takes its place,
  // and each pixel is written once (an image of a new size is not filled first).
  DrawSurface& surface = chart_.Open(LayerSize(), QColor());
  surface.Clear(kWhite);
  return surface;
}

void Frm_OwnGraph::EndDrawing() {
  chart_.Close();
  text_labels_.Close();
  update();
}

void Frm_OwnGraph::AskForLeastSize() {
  // Not in the drawing: the resize draws again.
  if (isVisible() && !HasLeastSize())
    QMetaObject::invokeMethod(
        this, [this] { GrowToLeastSize(); }, Qt::QueuedConnection);
}

bool Frm_OwnGraph::HasLeastSize() const {
  if (sub_->isMaximized() || sub_->isMinimized()) return true;
  const QSize least = LeastSize();
  return sub_->width() >= least.width() && sub_->height() >= least.height();
}

void Frm_OwnGraph::GrowToLeastSize() {
  if (!HasLeastSize()) sub_->resize(sub_->size().expandedTo(LeastSize()));
}

DrawSurface& Frm_OwnGraph::BeginTextLabels() {
  text_labels_.Wipe();
  return text_labels_.Open(LayerSize(), Qt::transparent);
}

QImage Frm_OwnGraph::ChartImage() const {
  if (!text_labels_.Shows()) return chart_.Image;
  QImage shown = chart_.Image.copy();
  QPainter painter(&shown);
  painter.drawImage(0, 0, text_labels_.Image);
  return shown;
}

DrawSurface& Frm_OwnGraph::Overlay() {
  return overlay_.Open(LayerSize(), Qt::transparent);
}

void Frm_OwnGraph::ShowOverlay(const ClipRect& box) {
  overlay_.Close();
  update(RectOf(box));
}

void Frm_OwnGraph::WipeOverlay(const ClipRect& box) {
  overlay_.Close();
  const QRect rect = RectOf(box);
  if (!overlay_.Image.isNull()) {
    QPainter painter(&overlay_.Image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
  }
  update(rect);
}

void Frm_OwnGraph::WipeOverlay() {
  overlay_.Wipe();
  update();
}

void Frm_OwnGraph::ApplyScrollBar(const ScrollBarModel& model) {
  const ScrollBarModel bar = model;
  const bool had_keys = scroll_->hasFocus();
  {
    // The drawing sets the bar up with scroll events disabled: nothing to report.
    const QSignalBlocker block(scroll_);
    scroll_->setGeometry(bar.Left, bar.Top, bar.Width, bar.Height);
    scroll_->setRange(bar.Min, bar.Max);
    scroll_->setPageStep(bar.LargeChange);
    scroll_->setValue(bar.Value);
    scroll_->setVisible(bar.Visible);
  }
  // Hidden, the bar would pass the keyboard on to the window's frame, and no further.
  if (had_keys && !bar.Visible) {
    setFocus(Qt::OtherFocusReason);
    keys_wait_for_scroll_bar_ = true;
  } else if (bar.Visible && keys_wait_for_scroll_bar_) {
    keys_wait_for_scroll_bar_ = false;
    if (hasFocus()) scroll_->setFocus(Qt::OtherFocusReason);
  }
  Vars().Scroll.Bar.Value = scroll_->value();
}

void Frm_OwnGraph::ApplyLineItems() {
  update();
}

void Frm_OwnGraph::PlaceTwips(double top, double left) {
  sub_->move(TwipsToPixels(left, logicalDpiX()), TwipsToPixels(top, logicalDpiY()));
}

void Frm_OwnGraph::FitToMainArea() {
  // The window fills the area from its place down and right, wholly inside it, so that
  // no scroll bar of the area covers its title bar. One placed far down the cascade starts
  // again at the top rather than shrink to a strip.
  const QSize area = area_.viewport()->size();
  QPoint at = sub_->pos();
  if (at.x() < 0 || at.x() > area.width() / 4) at.setX(0);
  if (at.y() < 0 || at.y() > area.height() / 4) at.setY(0);
  sub_->move(at);
  sub_->resize(area.width() - at.x(), area.height() - at.y());
}

void Frm_OwnGraph::ShowWindow() {
  const int runs = resize_runs_;
  sub_->show();
  area_.setActiveSubWindow(sub_);
  // Showing a window that was sized while hidden may bring no resize the window sees.
  if (resize_runs_ == runs && isVisible()) FormResize();
}

void Frm_OwnGraph::syncTimer_Timer() {
  emit SyncTimerTick(this);
}

// ---- events ----

void Frm_OwnGraph::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (chart_.Image.size() != size()) painter.fillRect(event->rect(), Qt::white);
  // Shown while a drawing is open (a message box during a redraw): as far as it has come.
  if (chart_.Surface) chart_.Surface->SettleClear();
  painter.drawImage(0, 0, chart_.Image);
  text_labels_.Close();
  if (text_labels_.Shows()) painter.drawImage(0, 0, text_labels_.Image);
  for (const LineItem& item : Vars().TrendLine) {
    if (!item.Visible || item.BorderStyle == 0) continue;
    QPen pen(ToQColor(item.BorderColor));
    pen.setStyle(PenStyleOf(item.BorderStyle));
    painter.setPen(pen);
    painter.drawLine(QPointF(item.X1, item.Y1), QPointF(item.X2, item.Y2));
  }
  overlay_.Close();
  if (overlay_.Shows()) painter.drawImage(0, 0, overlay_.Image);
}

void Frm_OwnGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible())
    FormResize();
  else
    resize_pending_ = true;
}

void Frm_OwnGraph::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Maximising re-shows the window and hands it its new size just before: draw for it.
  if (resize_pending_ && isVisible()) {
    resize_pending_ = false;
    FormResize();
  }
}

// Form_Resize: the normal-state minimum size, then the driver's steps.
void Frm_OwnGraph::FormResize() {
  ++resize_runs_;
  if (!HasLeastSize()) {
    GrowToLeastSize();
    return;
  }
  if (driver_) driver_->WindowResized(*this);
}

void Frm_OwnGraph::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not the base handler: it would run the press handler for this second press.
  event->accept();
  if (sub_->isMaximized())
    sub_->showNormal();
  else
    sub_->showMaximized();
}

// The second press of a double-click arrives as the double-click above and runs no tool.
void Frm_OwnGraph::mousePressEvent(QMouseEvent* event) {
  if (!driver_) return;
  const ToolFeedback feedback =
      driver_->Tools().Press(*this, ToolEvent(*event, ButtonCodes(event->button())));
  ApplyTool(feedback, event->position().toPoint());
  if (feedback.DrawingsChanged) driver_->ShareDrawings();
}

void Frm_OwnGraph::mouseMoveEvent(QMouseEvent* event) {
  if (!driver_) return;
  ApplyTool(driver_->Tools().Move(*this, ToolEvent(*event, ButtonCodes(event->buttons()))),
            event->position().toPoint());
}

void Frm_OwnGraph::mouseReleaseEvent(QMouseEvent* event) {
  if (!driver_) return;
  ApplyTool(driver_->Tools().Release(*this, ToolEvent(*event, ButtonCodes(event->button()))),
            event->position().toPoint());
  // A line drawn, moved or erased here shows at once in every window of the object.
  driver_->ShareDrawings();
}

// Moving onto a level label or the box itself is no leave: Qt leaves the window only when the
// pointer is outside it and its children.
void Frm_OwnGraph::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (driver_) ApplyTool(driver_->Tools().Leave(*this), QPoint());
}

void Frm_OwnGraph::ApplyTool(const ToolFeedback& feedback, QPoint at) {
  ChartHost& host = driver_->Host();
  if (feedback.MainPointer) host.SetMainWindowPointer(*feedback.MainPointer);
  // The main window's pointer covers the window's own, unless it is the default.
  const std::int32_t main_pointer = host.MainWindowPointer();
  const Qt::CursorShape shape =
      PointerCursor(main_pointer != kPointerDefault ? main_pointer : Vars().MousePointer);
  if (cursor().shape() != shape) setCursor(shape);
  if (feedback.StatusPanel5) host.SetStatusPanelText(5, *feedback.StatusPanel5);
  if (feedback.Box) {
    const FloatingBox& box = *feedback.Box;
    if (box.Visible) {
      title_->setText(QString::fromStdString(box.Caption));
      QFont font = title_->font();
      font.setBold(box.Bold);
      title_->setFont(font);
      // The designed size is the least: the lines show whole in any font.
      QRect shown(QPoint(box.Left, box.Top), title_->sizeHint().expandedTo(FloatingBoxSize(this)));
      // Wholly inside the window, where its left edge would cut it; above the pointer
      // where the bottom edge would.
      shown.moveLeft(std::max(0, std::min(shown.left(), width() - shown.width())));
      if (shown.bottom() >= height()) shown.moveBottom(box.Top - 2 * kFloatingBoxGap);
      shown.moveTop(std::max(0, shown.top()));
      title_->setGeometry(shown);
      title_->raise();
      title_->show();
    } else {
      title_->hide();
    }
  }
  // Only the overlay: the backing image is painted again with the line items over it.
  if (feedback.Repaint) update();
  if (feedback.Popup) host.ShowChartMenu(*this, at.x(), at.y());
}

bool Frm_OwnGraph::KeyEvent(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const ChartKey which = KeyOf(key->key());
  if (which == ChartKey::Other) return false;
  const ChartKeyAction action =
      ChartKeyActionFor(which, event->type() == QEvent::KeyPress,
                        key->modifiers().testFlag(Qt::ControlModifier), key->isAutoRepeat());
  if (action == ChartKeyAction::None) return which == ChartKey::Z;
  if (driver_) driver_->WindowKey(action);
  return true;
}

void Frm_OwnGraph::TakeInput() {
  if (!driver_) return;
  if (area_.currentSubWindow() != sub_) area_.setActiveSubWindow(sub_);
  if (driver_->State().Runtime.CurrentChartForm != this) syncTimer_Timer();
  // A tick that could not bring it in step (a selector being typed in) still leaves the
  // tools this window's chart.
  if (driver_->State().Runtime.CurrentChartForm != this) driver_->MakeCurrentChart(*this);
}

bool Frm_OwnGraph::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // A pointer passing over a window behind reads that window's chart, bars and lines, and
  // brings it nowhere: the window in front stays the current chart for the commands.
  std::optional<ChartDriver::StandIn> stand_in;
  if (driver_ && (type == QEvent::MouseMove || type == QEvent::Leave) &&
      driver_->State().Runtime.CurrentChartForm != this)
    stand_in.emplace(*driver_, *this);
  return QWidget::event(event);
}

bool Frm_OwnGraph::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      TakeInput();
      break;
    // The frame's own buttons and edges are no input to the chart.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      if (watched != sub_) TakeInput();
      break;
    case QEvent::Wheel:
      if (watched == scroll_) TakeInput();
      break;
    default:
      break;
  }
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    if (watched == this || watched == scroll_ || watched == sub_) {
      if (KeyEvent(event)) return true;
      return watched == scroll_ && type == QEvent::KeyPress &&
             ScrollBarKey(*scroll_, *static_cast<QKeyEvent*>(event));
    }
    return false;
  }
  if (watched == sub_) {
    // Form_Unload: never refused.
    if (type == QEvent::Close && !unloaded_) {
      unloaded_ = true;
      if (driver_) driver_->WindowUnloaded(*this);
      emit Unloaded();
    }
    return false;
  }
  if (auto* label = qobject_cast<QLabel*>(watched); label && label != labels_.at(0)) {
    if (type == QEvent::MouseButtonRelease && driver_ &&
        driver_->State().Runtime.ToolMode == kToolModeErase) {
      for (const auto& [index, member] : labels_)
        if (member == label) {
          EraseLevelLabel(*this, index);
          return true;
        }
    }
  }
  return false;
}

}  // namespace pk
