// The indicator parameter set and its one field table. The table drives the packed
// 218-byte block of the workspace file, both default sets, the settings store, the
// parameter dialog's ranges and the optimiser; nothing else lists the fields again.
//
// It lives in core because the workspace file carries the block; the indicators read it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/basic_conversions.h"
#include "core/record_io.h"

namespace pk {

// Field names are the names of their setting keys in section "Indicator" (three keys are
// spelt differently; see the table). Integers are int32, flags int16 -1/0, two float32.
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

// ---- the field table ----

// Packed size in "wspset.dat": the fields in order, without gaps.
inline constexpr std::size_t kParameterSetSize = 218;
// Parameters proper; the table has two more rows for the reserved fields.
inline constexpr int kParameterCount = 61;
inline constexpr int kParameterFieldCount = 63;

enum class ParameterType {
  Int32,     // 4 bytes, signed
  Flag16,    // 2 bytes, true = -1
  Float32,   // 4 bytes
  Reserved,  // bytes nothing reads or sets; carried unchanged
};

using ParameterMember =
    std::variant<std::int32_t ParameterSet::*, Flag16 ParameterSet::*, float ParameterSet::*,
                 std::array<std::uint8_t, 4> ParameterSet::*, std::array<std::uint8_t, 8> ParameterSet::*>;

// The parameter dialog's range of a field, both ends included. Float ranges are compared
// after converting both ends to float32, as the dialog converts what it reads.
struct ParameterRange {
  double min = 0;
  double max = 0;
};

struct ParameterField {
  std::string_view key;          // settings key as read ("" for a reserved row)
  std::string_view written_key;  // spelling written; differs only in letter case
  ParameterType type = ParameterType::Int32;
  std::size_t offset = 0;               // byte offset in the 218-byte block
  std::size_t size = 0;                 // bytes in the block
  std::string_view registry_default;    // text a read takes for a missing key ("2,0", "True")
  double new_object_default = 0;        // value InitParameterDefaults gives (flags -1/0)
  std::optional<ParameterRange> range;  // the dialog's limits; none for flags and MAVNbr
  ParameterMember member;

  constexpr bool IsParameter() const { return type != ParameterType::Reserved; }
};

namespace parameter_table_detail {

constexpr ParameterField Int(std::string_view key, std::int32_t ParameterSet::*member, std::size_t offset,
                             std::string_view registry_default, std::int32_t new_default,
                             std::optional<ParameterRange> range) {
  return {key, key, ParameterType::Int32, offset, 4, registry_default, double(new_default), range, member};
}
constexpr ParameterField Flag(std::string_view key, Flag16 ParameterSet::*member, std::size_t offset,
                              bool new_default, std::string_view written_key = {}) {
  const double value = new_default ? kFlagTrue : kFlagFalse;
  ParameterField field{key, key, ParameterType::Flag16, offset, 2, "True", value, std::nullopt, member};
  if (!written_key.empty()) field.written_key = written_key;
  return field;
}
constexpr ParameterField Float(std::string_view key, float ParameterSet::*member, std::size_t offset,
                               std::string_view registry_default, double new_default, ParameterRange range) {
  return {key, key, ParameterType::Float32, offset, 4, registry_default, new_default, range, member};
}
template <std::size_t N>
constexpr ParameterField Reserved(std::array<std::uint8_t, N> ParameterSet::*member, std::size_t offset) {
  return {{}, {}, ParameterType::Reserved, offset, N, {}, 0, std::nullopt, member};
}

inline constexpr ParameterRange kLength{2, 500};
inline constexpr ParameterRange kShortLength{2, 200};
inline constexpr ParameterRange kLowerLevel{1, 49};
inline constexpr ParameterRange kUpperLevel{51, 99};

using P = ParameterSet;

}  // namespace parameter_table_detail

// Every field of the record in file order. The registry and new-object defaults differ in
// RSISignalUseMAV, MFISignalUseMAV and TRIXMAVLength only.
inline constexpr std::array<ParameterField, kParameterFieldCount> kParameterFields = [] {
  using namespace parameter_table_detail;
  return std::array<ParameterField, kParameterFieldCount>{{
      Int("MAV1", &P::MAV1, 0, "10", 10, kLength),
      Int("MAV2", &P::MAV2, 4, "20", 20, kLength),
      Int("RSI", &P::RSI, 8, "14", 14, kLength),
      Int("MAVRSI", &P::MAVRSI, 12, "5", 5, kLength),
      Int("STO", &P::STO, 16, "34", 34, kLength),
      Int("STOSlowing", &P::STOSlowing, 20, "3", 3, ParameterRange{1, 500}),
      Int("MAVSTO", &P::MAVSTO, 24, "5", 5, kLength),
      Int("MOM", &P::MOM, 28, "5", 5, kLength),
      Int("MAVMOM", &P::MAVMOM, 32, "5", 5, kLength),
      Int("PRIOSC1", &P::PRIOSC1, 36, "20", 20, kLength),
      Int("PRIOSC2", &P::PRIOSC2, 40, "40", 40, kLength),
      Flag("MAVUseExp", &P::MAVUseExp, 44, true),
      Int("MAVNbr", &P::MAVNbr, 46, "2", 2, std::nullopt),  // an option pair: 1 or 2
      Flag("PlotRSIandMAV", &P::PlotRSIandMAV, 50, true),
      Flag("RSISignalUseMAV", &P::RSISignalUseMAV, 52, false),
      Flag("PlotSTOandMAV", &P::PlotSTOandMAV, 54, true),
      Flag("STOSignalUseSignalLevels", &P::STOSignalUseSignalLevels, 56, true),
      Flag("PlotMOMandMAV", &P::PlotMOMandMAV, 58, true),
      Flag("OSCMAVExp", &P::OSCMAVExp, 60, true),
      Flag("MACDMAV", &P::MACDMAV, 62, true, "MACDMav"),
      Flag("MOMSignalUseMAV", &P::MOMSignalUseMAV, 64, true),
      Flag("MOMSignalUseZeroLine", &P::MOMSignalUseZeroLine, 66, true),
      Flag("MFIShowMAV", &P::MFIShowMAV, 68, true),
      Int("MFILength", &P::MFILength, 70, "25", 25, kLength),
      Int("MAVMFI", &P::MAVMFI, 74, "10", 10, kLength),
      Flag("MFISignalUseMAV", &P::MFISignalUseMAV, 78, false),
      Reserved(&P::Reserved4, 80),
      Reserved(&P::Reserved8, 84),
      Int("BollingerMAV", &P::BollingerMAV, 92, "20", 20, kLength),
      Float("BollingerSTD", &P::BollingerSTD, 96, "2,0", 2.0, ParameterRange{0.1, 5}),
      Float("AF", &P::AF, 100, "0,02", 0.02, ParameterRange{0.02, 0.2}),
      Int("AverageTrueRangeLenth", &P::AverageTrueRangeLength, 104, "14", 14, kShortLength),
      Int("Chaikin's Volatility", &P::ChaikinsVolatility, 108, "10", 10, kLength),
      Int("Chaikin's Volatility ROC", &P::ChaikinsVolatilityROC, 112, "10", 10, kLength),
      Int("DetrendedPriceOscillatorLength", &P::DetrendedPriceOscillatorLength, 116, "20", 20, kLength),
      Int("EaseOfMovementLength", &P::EaseOfMovementLength, 120, "14", 14, kLength),
      Int("EaseOfMovementMAVLength", &P::EaseOfMovementMAVLength, 124, "9", 9, kLength),
      Flag("PlotEaseOfMovementAndMAV", &P::PlotEaseOfMovementAndMAV, 128, true),
      Int("NegativeVolumeMAVLength", &P::NegativeVolumeMAVLength, 130, "14", 14, kLength),
      Flag("PlotNegativeVolumeAndMAV", &P::PlotNegativeVolumeAndMAV, 134, true),
      Int("PositiveVolumeMAVLength", &P::PositiveVolumeMAVLength, 136, "14", 14, kLength),
      Flag("PlotPositiveVolumeAndMAV", &P::PlotPositiveVolumeAndMAV, 140, true),
      Int("RateOfChangeLength", &P::RateOfChangeLength, 142, "5", 5, kLength),
      Int("RateOfChangeMAVLength", &P::RateOfChangeMAVLength, 146, "9", 9, kLength),
      Flag("PlotRateOfChangeAndMAV", &P::PlotRateOfChangeAndMAV, 150, true),
      Int("StandardDeviationLength", &P::StandardDeviationLength, 152, "14", 14, kShortLength),
      Int("StandardDeviationMAVLength", &P::StandardDeviationMAVLength, 156, "5", 5, kShortLength),
      Flag("PlotStandardDeviationAndMAV", &P::PlotStandardDeviationAndMAV, 160, true),
      Int("TRIXLength", &P::TRIXLength, 162, "12", 12, kLength),
      Int("TRIXMAVLength", &P::TRIXMAVLength, 166, "9", 5, kLength),
      Flag("PlotTRIXAndMAV", &P::PlotTRIXAndMAV, 170, true),
      Int("VolumeOscillatorMAV1Length", &P::VolumeOscillatorMAV1Length, 172, "15", 15, kShortLength),
      Int("VolumeOscillatorMAV2Length", &P::VolumeOscillatorMAV2Length, 176, "25", 25,
          ParameterRange{3, 200}),
      Int("VolumeRateOfChangeLength", &P::VolumeRateOfChangeLength, 180, "12", 12, kShortLength),
      Int("MFILowerSignalLevel", &P::MFILowerSignalLevel, 184, "30", 30, kLowerLevel),
      Int("MFIUpperSignalLevel", &P::MFIUpperSignalLevel, 188, "70", 70, kUpperLevel),
      Int("RSILowerSignalLevel", &P::RSILowerSignalLevel, 192, "30", 30, kLowerLevel),
      Int("RSIUpperSignalLevel", &P::RSIUpperSignalLevel, 196, "70", 70, kUpperLevel),
      Int("STOLowerSignalLevel", &P::STOLowerSignalLevel, 200, "20", 20, kLowerLevel),
      Int("STOUpperSignalLevel", &P::STOUpperSignalLevel, 204, "80", 80, kUpperLevel),
      Int("VolatilityMAVLength", &P::VolatilityMAVLength, 208, "5", 5, kLength),
      Int("Volatility", &P::Volatility, 212, "20", 20, kLength),
      Flag("PlotVolatilityAndMAV", &P::PlotVolatilityAndMAV, 216, true),
  }};
}();

// ---- walking the table ----

// A parameter's value as a double: flags as stored (-1 or 0), floats widened exactly.
// Reserved rows give 0.
constexpr double GetParameter(const ParameterSet& set, const ParameterField& field) {
  return std::visit(
      [&](auto member) -> double {
        using T = std::remove_cvref_t<decltype(set.*member)>;
        if constexpr (std::is_arithmetic_v<T>)
          return static_cast<double>(set.*member);
        else
          return 0;
      },
      field.member);
}

// Sets a parameter: Int32 rounds half to even (saturating), a flag becomes -1 for any
// non-zero value, a float is narrowed to float32. Reserved rows are left alone.
inline void SetParameter(ParameterSet& set, const ParameterField& field, double value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(set.*member)>;
        if constexpr (std::is_same_v<T, std::int32_t>)
          set.*member = CLng(value);
        else if constexpr (std::is_same_v<T, Flag16>)
          set.*member = ToFlag(value != 0);
        else if constexpr (std::is_same_v<T, float>)
          set.*member = static_cast<float>(value);
      },
      field.member);
}

namespace parameter_table_detail {
// Whole-number values only (the table's defaults and zero), so usable at compile time.
constexpr void AssignExact(ParameterSet& set, const ParameterField& field, double value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(set.*member)>;
        if constexpr (std::is_arithmetic_v<T>)
          set.*member = static_cast<T>(value);
        else
          set.*member = T{};
      },
      field.member);
}
}  // namespace parameter_table_detail

// A new object's set: the table's new-object defaults, reserved bytes zero.
constexpr ParameterSet InitParameterDefaults() {
  ParameterSet set;
  for (const ParameterField& field : kParameterFields)
    parameter_table_detail::AssignExact(set, field, field.new_object_default);
  return set;
}

// Every field zero, reserved bytes included: what an empty workspace record holds.
constexpr ParameterSet ZeroParameterSet() {
  ParameterSet set;
  for (const ParameterField& field : kParameterFields) parameter_table_detail::AssignExact(set, field, 0);
  return set;
}

// The set a read of an empty settings section gives: each registry default text converted
// ("True" true, numbers with either decimal mark). Reserved bytes zero.
ParameterSet RegistryDefaultParameters();

// Copies the 61 parameters between the workspace and the set in force; the reserved
// bytes of `to` stay as they are.
constexpr void CopyParameters(const ParameterSet& from, ParameterSet& to) {
  for (const ParameterField& field : kParameterFields) {
    if (!field.IsParameter()) continue;
    std::visit([&](auto member) { to.*member = from.*member; }, field.member);
  }
}

// The row of a settings key, compared without regard to ASCII case ("MACDMav" finds
// MACDMAV); nullptr for an unknown key.
const ParameterField* FindParameterField(std::string_view key);

// ---- the packed block ----

// Writes the 218-byte block into `out` (at least kParameterSetSize bytes), field by field.
inline void PackParameterSet(const ParameterSet& set, std::span<std::uint8_t> out) {
  for (const ParameterField& field : kParameterFields) {
    std::visit(
        [&](auto member) {
          const auto& value = set.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>)
            PutI32(out, field.offset, value);
          else if constexpr (std::is_same_v<T, Flag16>)
            PutI16(out, field.offset, value);
          else if constexpr (std::is_same_v<T, float>)
            PutF32(out, field.offset, value);
          else
            for (std::size_t i = 0; i < value.size(); ++i) out[field.offset + i] = value[i];
        },
        field.member);
  }
}

inline std::array<std::uint8_t, kParameterSetSize> PackParameterSet(const ParameterSet& set) {
  std::array<std::uint8_t, kParameterSetSize> block{};
  PackParameterSet(set, block);
  return block;
}

// Reads a block of at least kParameterSetSize bytes. Flags keep the stored int16 as it is,
// so a block written by other software comes back byte for byte.
inline ParameterSet UnpackParameterSet(std::span<const std::uint8_t> in) {
  ParameterSet set;
  for (const ParameterField& field : kParameterFields) {
    std::visit(
        [&](auto member) {
          auto& value = set.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>)
            value = GetI32(in, field.offset);
          else if constexpr (std::is_same_v<T, Flag16>)
            value = GetI16(in, field.offset);
          else if constexpr (std::is_same_v<T, float>)
            value = GetF32(in, field.offset);
          else
            for (std::size_t i = 0; i < value.size(); ++i) value[i] = in[field.offset + i];
        },
        field.member);
  }
  return set;
}

// ---- checks of the table itself ----

namespace parameter_table_detail {
constexpr bool FieldsAreContiguous() {
  std::size_t next = 0;
  for (const ParameterField& field : kParameterFields) {
    if (field.offset != next) return false;
    next += field.size;
  }
  return next == kParameterSetSize;
}
constexpr int CountParameters() {
  int n = 0;
  for (const ParameterField& field : kParameterFields) n += field.IsParameter() ? 1 : 0;
  return n;
}
}  // namespace parameter_table_detail

static_assert(parameter_table_detail::FieldsAreContiguous(), "field offsets must pack to 218 bytes");
static_assert(parameter_table_detail::CountParameters() == kParameterCount);
static_assert(InitParameterDefaults() == ParameterSet{}, "member initialisers disagree with the table");

}  // namespace pk
