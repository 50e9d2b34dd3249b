// The parameter set's field table: the packed 218-byte block, the two default sets,
// the reserved bytes and the key spellings.
#include "core/parameter_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pk {
namespace {

// Finds a member's row by a linear scan of the table and throws if the member has no row, so a
// test naming a missing member fails outright instead of checking the wrong row.
const ParameterField& RowOf(ParameterMember member) {
  for (const ParameterField& field : kParameterFields)
    if (field.member == member) return field;
  throw std::logic_error("member not in the table");
}

// Puts a raw, recognisable value into a field (flags keep the raw int16).
void SetRaw(ParameterSet& set, const ParameterField& field) {
  // The field's member pointer is visited, so T is the declared type of that member and only the
  // matching branch is compiled. The int32 value has four distinct bytes so a byte-order slip
  // shows, and reserved arrays get 0xA1, 0xA2, ... so a shifted or reversed copy shows.
  std::visit(
      [&](auto member) {
        auto& value = set.*member;
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::int32_t>)
          value = 0x0A0B0C0D;
        else if constexpr (std::is_same_v<T, Flag16>)
          value = 0x1234;
        else if constexpr (std::is_same_v<T, float>)
          value = 1.5f;  // 0x3FC00000
        else
          for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<std::uint8_t>(0xA1 + i);
      },
      field.member);
}

// Must stay in step with SetRaw: the same values written out little-endian, e.g. 0x0A0B0C0D gives
// 0D 0C 0B 0A, and 1.5f (0x3FC00000) gives 00 00 C0 3F.
std::vector<std::uint8_t> ExpectedBytes(const ParameterField& field) {
  switch (field.type) {
    case ParameterType::Int32:
      return {0x0D, 0x0C, 0x0B, 0x0A};
    case ParameterType::Flag16:
      return {0x34, 0x12};
    case ParameterType::Float32:
      return {0x00, 0x00, 0xC0, 0x3F};
    case ParameterType::Reserved: {
      std::vector<std::uint8_t> bytes;
      for (size_t i = 0; i < field.size; ++i) bytes.push_back(static_cast<std::uint8_t>(0xA1 + i));
      return bytes;
    }
  }
  // Reached only for a type value outside the enum; the empty result then fails the size check in
  // the test.
  return {};
}

// Setting one field at a time on an all-zero set means any overlap, wrong size or wrong offset
// puts a non-zero byte outside the field's range or a wrong one inside it.
TEST(ParameterFieldTable, EachFieldLandsAtItsOffsetAndNowhereElse) {
  for (const ParameterField& field : kParameterFields) {
    SCOPED_TRACE("field at offset " + std::to_string(field.offset) + " key '" + std::string(field.key) + "'");
    ParameterSet set = ZeroParameterSet();
    SetRaw(set, field);
    const auto block = PackParameterSet(set);
    const std::vector<std::uint8_t> expected = ExpectedBytes(field);
    // Stops this field before the byte loop could index past the end of expected.
    ASSERT_EQ(expected.size(), field.size);
    for (size_t b = 0; b < block.size(); ++b) {
      const bool inside = b >= field.offset && b < field.offset + field.size;
      EXPECT_EQ(block[b], inside ? expected[b - field.offset] : 0) << "byte " << b;
    }
    // Unpacking must give back the same set, so packing and unpacking agree field by field.
    EXPECT_EQ(UnpackParameterSet(block), set);
  }
}

TEST(ParameterFieldTable, LayoutTraps) {
  EXPECT_EQ(kParameterSetSize, 218u);
  EXPECT_EQ(PackParameterSet(ParameterSet{}).size(), 218u);
  const ParameterField& last = kParameterFields.back();
  EXPECT_EQ(last.member, ParameterMember(&ParameterSet::PlotVolatilityAndMAV));
  EXPECT_EQ(last.offset, 216u);

  // Rows follow the record's declaration order, so a swapped pair of rows shows here.
  const ParameterSet set;
  // Compares where each member sits in memory, not its packed offset; padding does not matter
  // because only the order is checked, and members declared later lie at higher addresses.
  std::ptrdiff_t previous = -1;
  for (const ParameterField& field : kParameterFields) {
    const std::ptrdiff_t at = std::visit(
        [&](auto m) {
          return reinterpret_cast<const char*>(&(set.*m)) - reinterpret_cast<const char*>(&set);
        },
        field.member);
    EXPECT_GT(at, previous) << "row at offset " << field.offset;
    previous = at;
  }

  // Spot checks where sizes change. MAVUseExp at 44 plus two bytes puts MAVNbr at 46; Reserved4
  // covers 80 to 83 and Reserved8 84 to 91, the twelve bytes the reserved test below fills.
  const struct {
    ParameterMember member;
    size_t offset;
    ParameterType type;
  } rows[] = {
      {&ParameterSet::MAVUseExp, 44, ParameterType::Flag16},
      {&ParameterSet::MAVNbr, 46, ParameterType::Int32},
      {&ParameterSet::MFILength, 70, ParameterType::Int32},
      {&ParameterSet::MAVMFI, 74, ParameterType::Int32},
      {&ParameterSet::Reserved4, 80, ParameterType::Reserved},
      {&ParameterSet::Reserved8, 84, ParameterType::Reserved},
      {&ParameterSet::BollingerSTD, 96, ParameterType::Float32},
      {&ParameterSet::AF, 100, ParameterType::Float32},
      {&ParameterSet::NegativeVolumeMAVLength, 130, ParameterType::Int32},
      {&ParameterSet::PositiveVolumeMAVLength, 136, ParameterType::Int32},
      {&ParameterSet::RateOfChangeLength, 142, ParameterType::Int32},
  };
  for (const auto& row : rows) {
    const ParameterField& field = RowOf(row.member);
    EXPECT_EQ(field.offset, row.offset);
    EXPECT_EQ(field.type, row.type) << "offset " << row.offset;
  }
}

// The fields are compared through GetParameter, so flags, integers and floats all meet as doubles
// and one loop covers every row.
TEST(ParameterDefaults, NewObjectAndRegistryDifferInExactlyThreeFields) {
  const ParameterSet fresh = InitParameterDefaults();
  const ParameterSet registry = RegistryDefaultParameters();
  std::set<std::string_view> differing;
  for (const ParameterField& field : kParameterFields)
    if (GetParameter(fresh, field) != GetParameter(registry, field)) differing.insert(field.key);
  EXPECT_EQ(differing, (std::set<std::string_view>{"RSISignalUseMAV", "MFISignalUseMAV", "TRIXMAVLength"}));

  EXPECT_EQ(fresh.RSISignalUseMAV, kFlagFalse);
  EXPECT_EQ(registry.RSISignalUseMAV, kFlagTrue);
  EXPECT_EQ(fresh.TRIXMAVLength, 5);
  EXPECT_EQ(registry.TRIXMAVLength, 9);
  // The comma texts of the registry defaults.
  EXPECT_EQ(RowOf(&ParameterSet::BollingerSTD).registry_default, "2,0");
  EXPECT_EQ(RowOf(&ParameterSet::AF).registry_default, "0,02");
  EXPECT_EQ(registry.BollingerSTD, 2.0f);
  EXPECT_EQ(registry.AF, 0.02f);
  // Reserved bytes are zero in both.
  EXPECT_EQ(fresh.Reserved4, (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(registry.Reserved8, (std::array<std::uint8_t, 8>{}));
}

TEST(ParameterReserved, NonZeroBytesSurviveCopiesToAndFromTheSetInForce) {
  std::array<std::uint8_t, kParameterSetSize> block = PackParameterSet(InitParameterDefaults());
  // Byte b gets 0x40 + b, from 0x90 at 80 to 0x9B at 91. Each value fits a byte and differs from
  // its neighbours.
  for (size_t b = 80; b < 92; ++b) block[b] = static_cast<std::uint8_t>(0x40 + b);

  ParameterSet stored = UnpackParameterSet(block);
  ParameterSet current = InitParameterDefaults();
  // Three rounds of load, edit and store back show whether a round trip through the set in force
  // ever wipes the stored reserved bytes.
  for (int round = 0; round < 3; ++round) {
    CopyParameters(stored, current);  // load the object's parameters
    current.RSI = 21 + round;
    current.AF = 0.05f;
    CopyParameters(current, stored);  // store them back
  }
  // CopyParameters leaves the target's reserved bytes as they were, so the defaults' zeros stay in
  // current and the odd bytes stay in stored.
  EXPECT_EQ(current.Reserved4, (std::array<std::uint8_t, 4>{}));  // never taken over
  const auto packed = PackParameterSet(stored);
  for (size_t b = 80; b < 92; ++b) EXPECT_EQ(packed[b], 0x40 + b) << "byte " << b;
  // The last round sets RSI to 21 + 2, and that value is the one stored back.
  EXPECT_EQ(stored.RSI, 23);
  EXPECT_EQ(stored.AF, 0.05f);
}

TEST(ParameterKeys, SpellingsAndCaseInsensitiveLookup) {
  const struct {
    std::string_view key;
    ParameterMember member;
  } rows[] = {
      {"AverageTrueRangeLenth", &ParameterSet::AverageTrueRangeLength},
      {"Chaikin's Volatility", &ParameterSet::ChaikinsVolatility},
      {"Chaikin's Volatility ROC", &ParameterSet::ChaikinsVolatilityROC},
      {"MACDMav", &ParameterSet::MACDMAV},
      {"rsi", &ParameterSet::RSI},
  };
  for (const auto& row : rows) {
    const ParameterField* field = FindParameterField(row.key);
    ASSERT_NE(field, nullptr) << row.key;
    EXPECT_EQ(field->member, row.member) << row.key;
  }
  // Lookup goes by the stored spelling, so the correctly spelled name must not match.
  EXPECT_EQ(FindParameterField("AverageTrueRangeLength"), nullptr);
  // Reserved rows carry an empty key, so an empty lookup must not land on one of them.
  EXPECT_EQ(FindParameterField(""), nullptr);  // the reserved rows have no key

  const ParameterField& macd = RowOf(&ParameterSet::MACDMAV);
  EXPECT_EQ(macd.key, "MACDMAV");
  EXPECT_EQ(macd.written_key, "MACDMav");
  // Only rows that are parameters count. If two keys differed only in case, the set would be
  // smaller than kParameterCount and a case-insensitive lookup could match the wrong row.
  std::set<std::string> lower_keys;
  for (const ParameterField& field : kParameterFields)
    if (field.IsParameter()) lower_keys.insert(AsciiLower(field.key));
  EXPECT_EQ(lower_keys.size(), static_cast<size_t>(kParameterCount)) << "keys must be unique without case";
}

TEST(ParameterRanges, DialogLimits) {
  const struct {
    ParameterMember member;
    std::optional<ParameterRange> range;
  } rows[] = {
      {&ParameterSet::RSI, ParameterRange{2, 500}},
      {&ParameterSet::STOSlowing, ParameterRange{1, 500}},
      {&ParameterSet::AverageTrueRangeLength, ParameterRange{2, 200}},
      {&ParameterSet::VolumeOscillatorMAV1Length, ParameterRange{2, 200}},
      {&ParameterSet::VolumeOscillatorMAV2Length, ParameterRange{3, 200}},
      {&ParameterSet::MFILowerSignalLevel, ParameterRange{1, 49}},
      {&ParameterSet::STOUpperSignalLevel, ParameterRange{51, 99}},
      {&ParameterSet::BollingerSTD, ParameterRange{0.1, 5}},
      {&ParameterSet::AF, ParameterRange{0.02, 0.2}},
      {&ParameterSet::MAVNbr, std::nullopt},
      {&ParameterSet::PlotTRIXAndMAV, std::nullopt},
  };
  for (const auto& row : rows) {
    const ParameterField& field = RowOf(row.member);
    SCOPED_TRACE(std::string(field.key));
    ASSERT_EQ(field.range.has_value(), row.range.has_value());
    if (row.range) {
      EXPECT_EQ(field.range->min, row.range->min);
      EXPECT_EQ(field.range->max, row.range->max);
    }
  }
  // Every integer but MAVNbr carries a range.
  for (const ParameterField& field : kParameterFields) {
    // MAVNbr is the one integer without a dialog range, as the row table above also requires.
    if (field.type == ParameterType::Int32 && field.member != ParameterMember(&ParameterSet::MAVNbr)) {
      EXPECT_TRUE(field.range.has_value()) << field.key;
    }
  }
}

TEST(ParameterAccess, SetRoundsFlagsAndNarrows) {
  ParameterSet set = InitParameterDefaults();
  SetParameter(set, RowOf(&ParameterSet::RSI), 12.5);
  SetParameter(set, RowOf(&ParameterSet::MAV1), 13.5);
  SetParameter(set, RowOf(&ParameterSet::OSCMAVExp), 0);
  SetParameter(set, RowOf(&ParameterSet::RSISignalUseMAV), 1);
  SetParameter(set, RowOf(&ParameterSet::AF), 0.1);
  SetParameter(set, RowOf(&ParameterSet::Reserved4), 7);
  // 12.5 goes down to 12 and 13.5 up to 14, which is rounding half to even rather than truncation
  // or rounding away from zero.
  EXPECT_EQ(set.RSI, 12);  // halves go to the even neighbour
  EXPECT_EQ(set.MAV1, 14);
  EXPECT_EQ(set.OSCMAVExp, kFlagFalse);
  EXPECT_EQ(set.RSISignalUseMAV, kFlagTrue);
  EXPECT_EQ(set.AF, 0.1f);
  // Setting a reserved row writes nothing, so its bytes stay zero.
  EXPECT_EQ(set.Reserved4, (std::array<std::uint8_t, 4>{}));
  // A true flag reads back as -1.0, not 1.0, even though it was set from 1.
  EXPECT_EQ(GetParameter(set, RowOf(&ParameterSet::RSISignalUseMAV)), -1.0);
  // AF is stored as a float, so it reads back as 0.1f widened to double, not as the double 0.1.
  EXPECT_EQ(GetParameter(set, RowOf(&ParameterSet::AF)), static_cast<double>(0.1f));
}

}  // namespace
}  // namespace pk
