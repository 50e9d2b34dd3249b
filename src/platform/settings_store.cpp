// The INI-style settings file: parsing, case-blind lookup, escaped values, atomic rewrite.
#include "platform/settings_store.h"

#include <cstdlib>

#include "platform/backslash_escapes.h"

namespace pk {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string NormalSection(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// Escapes make every key and value survive the line format: backslash, line breaks,
// and in keys and section names also "=", "[" and "]". Any escape is read anywhere.
constexpr EscapedChar kNameEscapes[] = {{'\n', 'n'}, {'\r', 'r'}, {'=', 'e'}, {'[', 'o'}, {']', 'c'}};
constexpr std::span<const EscapedChar> kValueEscapes(kNameEscapes, 2);

std::string Escape(std::string_view text, bool is_name) {
  return Escaped(text, is_name ? std::span<const EscapedChar>(kNameEscapes) : kValueEscapes);
}

bool Unescape(std::string_view text, std::string& out) {
  auto plain = Unescaped(text, kNameEscapes);
  if (!plain) return false;
  out = std::move(*plain);
  return true;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path path, FileSystem& files)
    : path_(std::move(path)), files_(files) {
  auto bytes = files_.ReadAll(path_);
  if (!bytes.ok()) return;
  original_ = *bytes;
  Parse(std::string_view(reinterpret_cast<const char*>(original_.data()), original_.size()));
  backup_pending_ = damaged_lines_ > 0;
  if (!backup_pending_) original_.clear();
}

std::filesystem::path SettingsStore::DefaultPath() {
  if (const char* dir = std::getenv("PK_SETTINGS_DIR"); dir != nullptr && *dir != '\0')
    return std::filesystem::path(dir) / "settings.ini";
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".";
  }
  return base / std::string(kApplicationTitle) / "settings.ini";
}

void SettingsStore::Parse(std::string_view text) {
  Section* current = nullptr;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::string name, value;
    if (line.front() == '[') {
      if (line.back() != ']' || !Unescape(line.substr(1, line.size() - 2), name)) {
        ++damaged_lines_;
        current = nullptr;  // keys below an unreadable header have no home
      } else {
        current = FindSection(name);
        if (current == nullptr) {
          sections_.push_back({NormalSection(name), {}});
          current = &sections_.back();
        }
      }
    } else {
      const size_t eq = line.find('=');
      if (current == nullptr || eq == std::string_view::npos || !Unescape(line.substr(0, eq), name) ||
          !Unescape(line.substr(eq + 1), value)) {
        ++damaged_lines_;
      } else {
        bool replaced = false;
        for (Entry& e : current->entries)
          if (SameNoCase(e.key, name)) e.value = value, replaced = true;
        if (!replaced) current->entries.push_back({name, value});
      }
    }
    if (end == text.size()) break;
  }
}

SettingsStore::Section* SettingsStore::FindSection(std::string_view name) {
  const std::string wanted = NormalSection(name);
  for (Section& s : sections_)
    if (SameNoCase(s.name, wanted)) return &s;
  return nullptr;
}

const SettingsStore::Section* SettingsStore::FindSection(std::string_view name) const {
  return const_cast<SettingsStore*>(this)->FindSection(name);
}

std::string SettingsStore::Get(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
  if (const Section* s = FindSection(section))
    for (const Entry& e : s->entries)
      if (SameNoCase(e.key, key)) return e.value;
  return std::string(fallback);
}

bool SettingsStore::Has(std::string_view section, std::string_view key) const {
  if (const Section* s = FindSection(section))
    for (const Entry& e : s->entries)
      if (SameNoCase(e.key, key)) return true;
  return false;
}

std::vector<std::string> SettingsStore::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section))
    for (const Entry& e : s->entries) keys.push_back(e.key);
  return keys;
}

Status SettingsStore::Save(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSection(section);
  if (s == nullptr) {
    sections_.push_back({NormalSection(section), {}});
    s = &sections_.back();
  }
  for (Entry& e : s->entries) {
    if (SameNoCase(e.key, key)) {
      if (e.value == value) return Status::Ok();
      e.value = std::string(value);
      return Changed();
    }
  }
  s->entries.push_back({std::string(key), std::string(value)});
  return Changed();
}

Status SettingsStore::DeleteValue(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (s == nullptr) return Status::Ok();
  for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
    if (SameNoCase(it->key, key)) {
      s->entries.erase(it);
      return Changed();
    }
  }
  return Status::Ok();
}

Status SettingsStore::DeleteSection(std::string_view section) {
  const std::string name = NormalSection(section);
  const size_t before = sections_.size();
  std::erase_if(sections_, [&](const Section& s) {
    return SameNoCase(s.name, name) || (s.name.size() > name.size() && s.name[name.size()] == '\\' &&
                                        SameNoCase(std::string_view(s.name).substr(0, name.size()), name));
  });
  return sections_.size() == before ? Status::Ok() : Changed();
}

Status SettingsStore::Changed() {
  dirty_ = true;
  if (batch_depth_ > 0) return Status::Ok();
  return Flush();
}

Status SettingsStore::Flush() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  if (backup_pending_) {
    // Keep what could not be read, so nothing of a damaged file is lost for good.
    std::filesystem::path backup = path_;
    backup += ".damaged";
    if (files_.WriteAtomic(backup, original_).ok()) {
      backup_pending_ = false;
      original_.clear();
    }
  }
  std::string text = "; Pelmora Kastrin 2 settings\n";
  for (const Section& s : sections_) {
    text += "[" + Escape(s.name, true) + "]\n";
    for (const Entry& e : s.entries) text += Escape(e.key, true) + "=" + Escape(e.value, false) + "\n";
    text += "\n";
  }
  last_write_ =
      files_.WriteAtomic(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (last_write_.ok()) dirty_ = false;
  return last_write_;
}

}  // namespace pk
