// The drawing toolbar (Toolbar3) on the main window: its commands attached to the command
// table, and the right press that moves it to the other side of the window.
#pragma once
#include <QObject>
#include <functional>
#include <vector>

#include "shell/drawing_commands.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

class DrawingCommandsUi : public QObject, public DrawingToolbarPort {
  Q_OBJECT

 public:
  // The buttons whose tools exist: the line tools, delete all, store and the colours. The
  // Fibonacci (6, 7), text (8) and delete (10) buttons are attached with their tools.
  static const std::vector<int>& LineToolButtons();

  DrawingCommandsUi(MainMDI& main, ShellState& state, QObject* parent = nullptr);

  // Attaches drawingToolbar_ButtonClick to the entries of `buttons`, and the right press.
  void Attach(const std::vector<int>& buttons);

  // The chart side of the commands; each may stay empty.
  std::function<void()> DeleteAllTrendLinesFromWindow;  // hides the lines and level labels
  std::function<void()> StoreActiveTrendLines;          // the guarded store
  std::function<void()> Docked;                         // the toolbar changed sides

  // drawingToolbar_MouseDown: a right press docks the toolbar on the right when it is on the
  // left, else on the left.
  void drawingToolbar_MouseDown(int mouse_button);

  // DrawingToolbarPort.
  bool IsButtonPressed(int button) const override;
  void SetButtonPressed(int button, bool pressed) override;
  void DeleteAllTrendLines() override;
  void StoreTrendLines() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainMDI& main_;
  ShellState& state_;
  bool filtering_ = false;
};

}  // namespace pk
