// Room for texts in the font in force: the twips widths of the forms are least widths, and
// a column or control grows until its longest text shows whole.
#pragma once
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <initializer_list>

namespace pk {

// Widens each shown column of `view` that is narrower than its header text or one of its
// cells' texts. Never narrows a column, so a width the user set stays.
void WidenColumnsToTexts(QTableView* view);

// The width a column of `view` needs for its header and cells.
int ColumnWidthForTexts(const QTableView* view, int column);

// The width `grid` needs to show all its columns beside its row headers and a vertical
// scroll bar.
int WidthForColumns(const QTableView* grid);

// The grids' room: each grid widens its columns to their texts and asks for room to show
// them all; the window is at least the given twips and its layout's size hint, starts at
// that size on its first show and can be enlarged. Called when the window is shown. The
// grids are kept for FitAgain by their object names (a grid without one, by a guard).
void SizeGridWindow(QWidget* window, double width_twips, double height_twips,
                    std::initializer_list<QTableView*> grids);

// Sizes a window again as FixWindowSize or SizeGridWindow last sized it (a window in the
// main window's work area with its frame), after its texts changed: a window kept open
// through a change of language has room for the new language's texts.
void FitAgain(QWidget* window);

// Makes `widget` at least as wide as its size hint (its text in its font), keeping any
// larger width it has.
void WidenToSizeHint(QWidget* widget);

// The width `field` needs to show `text` whole, with its caret after it, unscrolled: the
// text, the line edit's room beside it and its margins, in the frame the style puts around
// them (as the line edit's own size hint asks the style).
int LineEditWidthFor(const QLineEdit* field, const QString& text);

// Where `field` lays out its text: the style's contents rectangle less its text margins and
// the room the line edit keeps beside the text.
QRect LineEditTextRect(const QLineEdit* field);

}  // namespace pk
