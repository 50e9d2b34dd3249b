// frmSearchResult "Sökresultat": a screen's hits per object, the two counts and a status
// line showing the current cell; opened modally once per search.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <string_view>

#include "core/language.h"
#include "screening/search_result_grid.h"

namespace pk {

class frmSearchResult : public QDialog {
  Q_OBJECT

 public:
  // Placed 500 twips from the left and 200 from the top of the screen, the grid holding
  // its header row alone. Deletes itself when closed.
  frmSearchResult(const LanguageState& language, QWidget* parent);

  // Appends the grid's rows with redrawing off, translates the window, then writes the
  // two counts.
  void ShowGrid(const SearchResultGrid& grid);

  QLabel* bannerLabel;
  QTableWidget* resultGrid;
  QGroupBox* informationFrame;  // "Information"
  QLabel* hitCountCaption;
  QLabel* objectCountCaption;
  QLabel* hitCountLabel;
  QLabel* objectCountLabel;
  QLabel* buyLegendLabel;
  QLabel* sellLegendLabel;
  QLabel* statusLabel;
  QPushButton* okButton;
  QPushButton* cancelButton;

 private:
  // The twips layout is the least: widens the grid's columns to their texts and moves
  // what stands right of and below them out, the window growing with it.
  void FitToTexts();

  const LanguageState& language_;
  QGroupBox* legendFrame_;
  QGroupBox* buttonBar_;
};

// ShowSearchResults: builds a fresh result window for the hit table, with the minimum
// and the count of ticked criteria as the search dialog shows them, and shows it modally;
// returns once it has been closed.
void ShowSearchResults(const SearchHitTable& hits, std::string_view minimum_text,
                       std::string_view criteria_count_text, const LanguageState& language, QWidget* parent);

}  // namespace pk
