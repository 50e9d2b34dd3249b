// The three dialogs that lead into a profit test: frmIndicatortest (object and indicator),
// frmIndicatortestOptions (capital, positions, period, commission) and
// frmIndicatortestStops (the five stops), and IndicatorTestDialogs, which owns the two
// settings dialogs between openings of the test dialog.
#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest_settings.h"
#include "backtest/test_statistics.h"
#include "core/catalogue.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/metastock_reader.h"
#include "core/parameter_set.h"
#include "core/price_files.h"
#include "platform/settings_store.h"

namespace pk {

class FieldValidation;

// What the dialogs work on. Everything referred to must outlive the dialogs.
struct IndicatorTestContext {
  BacktestState& Backtest;  // Settings and the chosen object with its prices
  const Catalogue& Objects;
  const bool& MetaStockMode;
  const std::vector<std::filesystem::path>& MetaStockFolders;  // full paths, scan order
  std::function<const MetaStockReader*()> Reader;              // none outside MetaStock mode
  std::function<PriceStore()> Prices;                          // the store of the mode in force
  SettingsStore& Settings;
  Messenger Messages;
  // What a run reads besides the dialogs: CurrentParameters and ShowIndicatorErrors as
  // they are when "Starta" is pressed; without parameters no run is offered.
  const ParameterSet* Parameters = nullptr;
  const bool* ShowIndicatorErrors = nullptr;
  std::function<void()> OpenHelp;  // the result window's "Hjälp"
};

class IndicatorTestDialogs;

class frmIndicatortest : public QDialog {
  Q_OBJECT

 public:
  frmIndicatortest(IndicatorTestDialogs& dialogs, QWidget* parent = nullptr);

  // The untranslated name of the chosen indicator ("Price Oscillator").
  std::string ChosenIndicator() const;

  QTreeWidget* treObjects = nullptr;
  QLabel* lbltestobject = nullptr;
  QComboBox* cmbIndicator = nullptr;
  QPushButton* settingsButton = nullptr;  // "Inställningar..."
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void FillTree();
  void TakeTestObject(QTreeWidgetItem* item);

  IndicatorTestDialogs& dialogs_;
};

class frmIndicatortestOptions : public QDialog {
  Q_OBJECT

 public:
  // Loads at once: the test object's prices, the fields from the settings, the range.
  frmIndicatortestOptions(IndicatorTestDialogs& dialogs, QWidget* parent = nullptr);

  // Reads the current test object's prices and sets the range text, the picker limits
  // and the dates from them; the other fields stay. Without prices they stay unset.
  void LoadRange();
  // The key the range was last loaded for, and how its read went.
  const std::string& LoadedKey() const { return loaded_key_; }
  const Status& LoadStatus() const { return load_status_; }
  IndicatortestOptionsFields Fields() const;

  QLineEdit* txtInitialEquity = nullptr;
  QLineEdit* txtDelay = nullptr;
  QRadioButton* optLongOnly = nullptr;
  QRadioButton* optShortOnly = nullptr;
  QRadioButton* optBothLongAndShort = nullptr;
  QLabel* rangeLabel = nullptr;
  QDateEdit* startDate = nullptr;
  QDateEdit* endDate = nullptr;
  QRadioButton* optUseCommission = nullptr;
  QRadioButton* optDontUseCommission = nullptr;
  QRadioButton* optPercentage = nullptr;
  QRadioButton* optMinimum = nullptr;
  QLineEdit* txtPercentageCommission = nullptr;
  QLineEdit* txtMinCommission = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* advancedButton = nullptr;  // "Avancerade..."

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillFields();
  // The range text in the language in force: the dialog may be kept over a change of it.
  void WriteRangeText();
  void ChooseCommissionKind(bool percentage);
  void cmdOK_Click();

  IndicatorTestDialogs& dialogs_;
  std::optional<std::pair<double, double>> range_;  // the first and last day loaded
  FieldValidation* validation_ = nullptr;
  std::vector<std::pair<QLineEdit*, std::function<void(Flag16&)>>> checks_;  // in OK's order
  std::string loaded_key_;
  Status load_status_;
};

class frmIndicatortestStops : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPages = 5;

  // Loads at once from the settings, page 0 shown.
  frmIndicatortestStops(IndicatorTestDialogs& dialogs, QWidget* parent = nullptr);

  QTabWidget* stopTabs = nullptr;
  QCheckBox* chkBreakevenLong = nullptr;
  QCheckBox* chkBreakevenShort = nullptr;
  QLineEdit* txtBreakevenLevel = nullptr;
  QCheckBox* chkInactivityLong = nullptr;
  QCheckBox* chkInactivityShort = nullptr;
  QRadioButton* optInactivityPercent = nullptr;
  QRadioButton* optInactivityPoints = nullptr;
  QLineEdit* txtInactivityChange = nullptr;
  QLineEdit* txtInactivityPeriods = nullptr;
  QCheckBox* chkMaxlossLong = nullptr;
  QCheckBox* chkMaxlossShort = nullptr;
  QRadioButton* optMaxlossPercent = nullptr;
  QRadioButton* optMaxlossPoints = nullptr;
  QLineEdit* txtMaxlossLevel = nullptr;
  QCheckBox* chkProfitTakingLong = nullptr;
  QCheckBox* chkProfitTakingShort = nullptr;
  QRadioButton* optProfitTakingPercent = nullptr;
  QRadioButton* optProfitTakingPoints = nullptr;
  QLineEdit* txtProfitTakingTarget = nullptr;
  QCheckBox* chkTrailingLong = nullptr;
  QCheckBox* chkTrailingShort = nullptr;
  QRadioButton* optTrailingPercent = nullptr;
  QRadioButton* optTrailingPoints = nullptr;
  QLineEdit* txtTrailingProfitRisk = nullptr;
  QLineEdit* txtTrailingPeriods = nullptr;
  std::array<QPushButton*, kPages> cmdOK{};
  std::array<QPushButton*, kPages> cmdCancel{};

 private:
  void Load();
  void cmdOK_Click();

  IndicatorTestDialogs& dialogs_;
  struct StopsCheck {
    QLineEdit* field;
    int page;
    std::function<void(Flag16&)> check;
  };
  FieldValidation* validation_ = nullptr;
  std::vector<StopsCheck> checks_;  // in OK's order
};

// The profit test's dialogs over one context. The test dialog is made afresh at each
// opening; the options and stops dialogs are made on first use and live, hidden after
// "OK", until their "Avbryt" (or close box) unloads them.
class IndicatorTestDialogs {
 public:
  explicit IndicatorTestDialogs(const IndicatorTestContext& context);
  ~IndicatorTestDialogs();
  IndicatorTestDialogs(const IndicatorTestDialogs&) = delete;
  IndicatorTestDialogs& operator=(const IndicatorTestDialogs&) = delete;

  const IndicatorTestContext& Context() const { return context_; }
  const LanguageState& Language() const { return LanguageOf(context_.Messages); }

  // The test run behind "Starta", with the untranslated indicator name and the test
  // dialog the result window opens over. While unset, "Starta" stays disabled; with
  // parameters in the context it is RunIndicatorTest below.
  std::function<void(std::string_view indicator, QWidget* over)> RunIndicatorTest;

  // Translates a fresh frmIndicatortest and shows it modally.
  void ShowTestForm(QWidget* parent);
  // "Inställningar...": the options dialog, loaded (or its range reloaded for another test
  // object than it holds), translated and modal over `parent`, the window that opens it.
  // Without prices it says so instead.
  void ShowOptions(QWidget* parent);
  // "Avancerade...": the stops dialog, translated and modal over `parent`.
  void ShowStops(QWidget* parent);

  // The options dialog's fields for a run: the loaded dialog's, shown or hidden; when it
  // is not loaded, it is loaded hidden for the current test object and stays loaded.
  IndicatortestOptionsFields OptionsFieldsForRun();
  // The price key of the current test object.
  std::string PriceKeyForTestObject() const;

  // The run: the options dialog's fields and the test object's key are read here, the
  // domain steps run, and the result window (or its message) follows over `over`.
  void RunIndicatorTestOver(std::string_view indicator, QWidget* over);

  // The loaded dialogs; null when unloaded.
  frmIndicatortestOptions* Options() const { return options_.get(); }
  frmIndicatortestStops* Stops() const { return stops_.get(); }

 private:
  IndicatorTestContext context_;
  std::unique_ptr<frmIndicatortestOptions> options_;
  std::unique_ptr<frmIndicatortestStops> stops_;
};

}  // namespace pk
