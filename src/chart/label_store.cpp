// Reading and writing the text-label store lines.
#include "chart/label_store.h"

#include <charconv>
#include <cmath>

#include "platform/backslash_escapes.h"

namespace pk {

namespace {

// Fields are tab-separated lines: tabs and line breaks inside a field are escaped.
constexpr EscapedChar kFieldEscapes[] = {{'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

// Succeeds only when from_chars consumes the whole field, so an empty field, a leading blank or
// plus sign, or a tail such as "101.25x" gives nullopt.
template <class T>
std::optional<T> ParseWhole(std::string_view field) {
  T value{};
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Without a format argument to_chars writes the shortest text that reads back as the same value,
// as the store format requires; if the conversion fails, nothing is appended.
template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[64];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? ptr : buffer);
}

// Always yields at least one field: an empty line gives one empty field, and "a\t\tb" gives three
// fields with an empty middle one.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

// A label line needs exactly five fields; tabs inside the key or text were escaped when written,
// so they do not add fields.
std::optional<StoredLabel> ParseLabelLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitTabs(line);
  if (fields.size() != 5) return std::nullopt;
  auto key = Unescaped(fields[0], kFieldEscapes);
  auto text = Unescaped(fields[4], kFieldEscapes);
  const auto date = ParseWhole<double>(fields[1]);
  const auto price = ParseWhole<float>(fields[2]);
  // Read as a 64-bit number so that a negative or too large colour is refused by the range check
  // instead of wrapping into DrawColor.
  const auto colour = ParseWhole<std::int64_t>(fields[3]);
  if (!key || !text || !date || !price || !colour) return std::nullopt;
  // from_chars accepts "inf" and "nan" for floating point, so non-finite anchors are refused here.
  if (!std::isfinite(*date) || !std::isfinite(*price) || *colour < 0 || *colour > 0xFFFFFF)
    return std::nullopt;
  return StoredLabel{std::move(*key), *date, *price, static_cast<DrawColor>(*colour), std::move(*text)};
}

std::string FormatLabelLine(const StoredLabel& label) {
  std::string out;
  out += Escaped(label.Key, kFieldEscapes);
  out += '\t';
  AppendNumber(out, label.Date);
  out += '\t';
  AppendNumber(out, label.Price);
  out += '\t';
  AppendNumber(out, static_cast<std::int64_t>(label.Color));
  out += '\t';
  out += Escaped(label.Text, kFieldEscapes);
  return out;
}

// The header is looked for on the first line only. A current header is skipped, and a later
// version fails the whole parse. An earlier or unreadable version, or no header at all, is handled
// like any other line, and such a header line has no tabs, so it ends up in KeptLines.
Result<LabelStoreContents> ParseLabelStore(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  LabelStoreContents contents;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF is consumed whole, so the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      first = false;
      if (line.starts_with(kLabelStoreMagic) && line.size() > kLabelStoreMagic.size() &&
          line[kLabelStoreMagic.size()] == ' ') {
        const auto version = ParseWhole<int>(line.substr(kLabelStoreMagic.size() + 1));
        if (version && *version == kLabelStoreVersion) continue;
        if (version && *version > kLabelStoreVersion) {
          return Status(ErrorCode::Corrupt,
                        "the text-label store was written by a later version (" + std::string(line) + ")");
        }
      }
    }
    // Checked after the header test, so a blank first line is neither a header nor kept.
    if (line.empty()) continue;
    if (auto label = ParseLabelLine(line)) {
      contents.Labels.push_back(std::move(*label));
    } else {
      contents.KeptLines.emplace_back(line);
    }
  }
  return contents;
}

// Always writes the current version's header. Kept lines follow the labels, and each line, the
// last included, ends in LF, so reading the result back gives no extra line.
std::string FormatLabelStore(const std::vector<StoredLabel>& labels,
                             const std::vector<std::string>& kept_lines) {
  std::string out(kLabelStoreMagic);
  out += ' ';
  out += std::to_string(kLabelStoreVersion);
  out += '\n';
  for (const StoredLabel& label : labels) {
    out += FormatLabelLine(label);
    out += '\n';
  }
  for (const std::string& line : kept_lines) {
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace pk
