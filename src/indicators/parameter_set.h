// The indicator parameter set: every length, average kind, signal mode and level that
// the indicators, overlays, signal builders and tests read. Field names are the names
// of their setting keys in section "Indicator".
#pragma once
#include <array>
#include <cstdint>

#include "core/basic_conversions.h"

namespace pk {

struct ParameterSet {
  std::int32_t MAV1 = 10;
  std::int32_t MAV2 = 20;
  std::int32_t RSI = 14;
  std::int32_t MAVRSI = 5;
  std::int32_t STO = 34;
  std::int32_t STOSlowing = 3;
  std::int32_t MAVSTO = 5;
  std::int32_t MOM = 5;
  std::int32_t MAVMOM = 5;
  std::int32_t PRIOSC1 = 20;
  std::int32_t PRIOSC2 = 40;
  Flag16 MAVUseExp = kFlagTrue;
  std::int32_t MAVNbr = 2;
  Flag16 PlotRSIandMAV = kFlagTrue;
  Flag16 RSISignalUseMAV = kFlagFalse;
  Flag16 PlotSTOandMAV = kFlagTrue;
  Flag16 STOSignalUseSignalLevels = kFlagTrue;
  Flag16 PlotMOMandMAV = kFlagTrue;
  Flag16 OSCMAVExp = kFlagTrue;
  Flag16 MACDMAV = kFlagTrue;
  Flag16 MOMSignalUseMAV = kFlagTrue;
  Flag16 MOMSignalUseZeroLine = kFlagTrue;
  Flag16 MFIShowMAV = kFlagTrue;
  std::int32_t MFILength = 25;
  std::int32_t MAVMFI = 10;
  Flag16 MFISignalUseMAV = kFlagFalse;
  std::array<std::uint8_t, 4> Reserved4{};  // carried in the workspace file only
  std::array<std::uint8_t, 8> Reserved8{};  // carried in the workspace file only
  std::int32_t BollingerMAV = 20;
  float BollingerSTD = 2.0f;
  float AF = 0.02f;
  std::int32_t AverageTrueRangeLength = 14;
  std::int32_t ChaikinsVolatility = 10;
  std::int32_t ChaikinsVolatilityROC = 10;
  std::int32_t DetrendedPriceOscillatorLength = 20;
  std::int32_t EaseOfMovementLength = 14;
  std::int32_t EaseOfMovementMAVLength = 9;
  Flag16 PlotEaseOfMovementAndMAV = kFlagTrue;
  std::int32_t NegativeVolumeMAVLength = 14;
  Flag16 PlotNegativeVolumeAndMAV = kFlagTrue;
  std::int32_t PositiveVolumeMAVLength = 14;
  Flag16 PlotPositiveVolumeAndMAV = kFlagTrue;
  std::int32_t RateOfChangeLength = 5;
  std::int32_t RateOfChangeMAVLength = 9;
  Flag16 PlotRateOfChangeAndMAV = kFlagTrue;
  std::int32_t StandardDeviationLength = 14;
  std::int32_t StandardDeviationMAVLength = 5;
  Flag16 PlotStandardDeviationAndMAV = kFlagTrue;
  std::int32_t TRIXLength = 12;
  std::int32_t TRIXMAVLength = 5;
  Flag16 PlotTRIXAndMAV = kFlagTrue;
  std::int32_t VolumeOscillatorMAV1Length = 15;
  std::int32_t VolumeOscillatorMAV2Length = 25;
  std::int32_t VolumeRateOfChangeLength = 12;
  std::int32_t MFILowerSignalLevel = 30;
  std::int32_t MFIUpperSignalLevel = 70;
  std::int32_t RSILowerSignalLevel = 30;
  std::int32_t RSIUpperSignalLevel = 70;
  std::int32_t STOLowerSignalLevel = 20;
  std::int32_t STOUpperSignalLevel = 80;
  std::int32_t VolatilityMAVLength = 5;
  std::int32_t Volatility = 20;
  Flag16 PlotVolatilityAndMAV = kFlagTrue;

  bool operator==(const ParameterSet&) const = default;
};

// A new object's set: the member defaults above (RSISignalUseMAV and MFISignalUseMAV
// false, TRIXMAVLength 5), reserved bytes zero.
inline ParameterSet InitParameterDefaults() { return ParameterSet{}; }

}  // namespace pk
