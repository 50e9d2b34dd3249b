// The domain code's UTF-8 text as Qt text, for every window.
#pragma once
#include <QString>
#include <string_view>

namespace pk {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace pk
