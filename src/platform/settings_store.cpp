// The INI-style settings file: parsing, case-blind lookup, escaped values, atomic rewrite.
#include "platform/settings_store.h"

#include <cstdlib>

#include "platform/backslash_escapes.h"

namespace pk {

namespace {

// Folds only ASCII letters; every other byte must match exactly, and strings of different lengths
// never match.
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

// Makes "Charts/Colors" and "Charts\Colors" name one section, and DeleteSection's prefix match
// relies on the backslash form.
std::string NormalSection(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// Escapes make every key and value survive the line format: backslash, line breaks,
// and in keys and section names also "=", "[" and "]". Any escape is read anywhere.
constexpr EscapedChar kNameEscapes[] = {{'\n', 'n'}, {'\r', 'r'}, {'=', 'e'}, {'[', 'o'}, {']', 'c'}};
// The first two entries only, the line breaks: a value may keep "=" and brackets plain, because
// Parse splits each line at its first "=" and a key's own "=" is escaped.
constexpr std::span<const EscapedChar> kValueEscapes(kNameEscapes, 2);

std::string Escape(std::string_view text, bool is_name) {
  return Escaped(text, is_name ? std::span<const EscapedChar>(kNameEscapes) : kValueEscapes);
}

// Every text is read with the full name table, so any escape is accepted in keys and values alike;
// on failure `out` is left as it was.
bool Unescape(std::string_view text, std::string& out) {
  auto plain = Unescaped(text, kNameEscapes);
  if (!plain) return false;
  out = std::move(*plain);
  return true;
}

// Writes the bytes of a damaged settings file beside it under a name no kept copy has. A
// copy kept before is never replaced: each damage may hold values only it has.
Status KeepDamagedCopy(FileSystem& files, const std::filesystem::path& path, const Bytes& bytes) {
  // Tries "settings.ini.damaged", then ".damaged.2", ".damaged.3" and so on. It stops at the first
  // free name, or at a copy holding these very bytes; a copy that differs or can't be read moves
  // the search on.
  for (int n = 1;; ++n) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    if (n > 1) copy += "." + std::to_string(n);
    if (!files.Exists(copy)) return files.WriteAtomic(copy, bytes);
    const Result<Bytes> kept = files.ReadAll(copy);
    if (kept.ok() && *kept == bytes) return Status::Ok();  // this damage is kept already
  }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path path, FileSystem& files)
    : path_(std::move(path)), files_(files) {
  Read();
}

// The order is PK_SETTINGS_DIR, then XDG_CONFIG_HOME, then HOME/.config, then the current
// directory; a variable set to an empty string counts as unset.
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

// Returns the number of damaged lines, which are dropped. Lines end at "\n" with a trailing "\r"
// removed, and the last line needs no newline: "a=1" is read whole when find returns npos.
int SettingsStore::Parse(std::string_view text, Sections& sections) {
  int damaged = 0;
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
        ++damaged;
        current = nullptr;  // keys below an unreadable header have no home
      } else {
        // A header repeated, in any case or slash form, adds to the section already read rather
        // than making a second one.
        current = FindSection(sections, name);
        if (current == nullptr) {
          sections.push_back({NormalSection(name), {}});
          current = &sections.back();
        }
      }
    } else {
      const size_t eq = line.find('=');
      // A key line before any readable header, without "=", or with a bad escape in its key or its
      // value counts as damaged.
      if (current == nullptr || eq == std::string_view::npos || !Unescape(line.substr(0, eq), name) ||
          !Unescape(line.substr(eq + 1), value)) {
        ++damaged;
      } else {
        bool replaced = false;
        for (Entry& e : current->entries)
          if (SameNoCase(e.key, name)) e.value = value, replaced = true;
        if (!replaced) current->entries.push_back({name, value});
      }
    }
    if (end == text.size()) break;
  }
  return damaged;
}

void SettingsStore::Read() const {
  // The stamp before the bytes: a change in between is read again at the next look.
  const std::optional<FileStamp> stamp = files_.Stamp(path_);
  auto bytes = files_.ReadAll(path_);
  // A read failure other than a missing file keeps the old sections but clears the stamp, so the
  // next lookup tries again.
  if (!bytes.ok() && bytes.status().code() != ErrorCode::NotFound) {
    copy_.stamp.reset();
    return;
  }
  Sections sections;
  int damaged = 0;
  if (bytes.ok()) {
    damaged = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), sections);
    // Keep what could not be read, so nothing of a damaged file is lost for good.
    if (damaged > 0) copy_.damaged_file = std::move(bytes).value();
  }
  // Changes not yet written are replayed on top of the file as just read, so a deferred or failed
  // write loses nothing when the file changes on disk.
  for (const Change& change : unwritten_) (void)Apply(sections, change);
  copy_.sections = std::move(sections);
  copy_.damaged_lines = damaged;
  copy_.stamp = stamp;
}

const SettingsStore::Copy& SettingsStore::Current() const {
  // The file is read again whenever there is no stamp or the stamp on disk differs from the one
  // last read.
  if (!copy_.stamp || files_.Stamp(path_) != copy_.stamp) Read();
  return copy_;
}

SettingsStore::Section* SettingsStore::FindSection(Sections& sections, std::string_view name) {
  const std::string wanted = NormalSection(name);
  for (Section& s : sections)
    if (SameNoCase(s.name, wanted)) return &s;
  return nullptr;
}

const SettingsStore::Section* SettingsStore::FindSection(const Sections& sections, std::string_view name) {
  return FindSection(const_cast<Sections&>(sections), name);
}

std::string SettingsStore::Get(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
  if (const Section* s = FindSection(Current().sections, section))
    for (const Entry& e : s->entries)
      if (SameNoCase(e.key, key)) return e.value;
  return std::string(fallback);
}

bool SettingsStore::Has(std::string_view section, std::string_view key) const {
  if (const Section* s = FindSection(Current().sections, section))
    for (const Entry& e : s->entries)
      if (SameNoCase(e.key, key)) return true;
  return false;
}

std::vector<std::string> SettingsStore::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(Current().sections, section))
    for (const Entry& e : s->entries) keys.push_back(e.key);
  return keys;
}

int SettingsStore::DamagedLineCount() const {
  return Current().damaged_lines;
}

// Returns whether the sections changed; saving a value equal to the one held returns false, and
// Record then writes nothing.
bool SettingsStore::Apply(Sections& sections, const Change& change) {
  switch (change.kind) {
    case Change::Kind::Save: {
      Section* s = FindSection(sections, change.section);
      if (s == nullptr) {
        sections.push_back({NormalSection(change.section), {}});
        s = &sections.back();
      }
      for (Entry& e : s->entries) {
        if (SameNoCase(e.key, change.key)) {
          if (e.value == change.value) return false;
          e.value = change.value;
          return true;
        }
      }
      s->entries.push_back({change.key, change.value});
      return true;
    }
    case Change::Kind::DeleteValue: {
      Section* s = FindSection(sections, change.section);
      if (s == nullptr) return false;
      return std::erase_if(s->entries, [&](const Entry& e) { return SameNoCase(e.key, change.key); }) > 0;
    }
    case Change::Kind::DeleteSection: {
      const std::string name = NormalSection(change.section);
      // Also removes subsections: deleting "Charts" removes "Charts\Colors" but not "ChartsOld",
      // because the character after the prefix must be a backslash.
      return std::erase_if(sections, [&](const Section& s) {
               return SameNoCase(s.name, name) ||
                      (s.name.size() > name.size() && s.name[name.size()] == '\\' &&
                       SameNoCase(std::string_view(s.name).substr(0, name.size()), name));
             }) > 0;
    }
  }
  return false;
}

Status SettingsStore::Save(std::string_view section, std::string_view key, std::string_view value) {
  return Record({Change::Kind::Save, std::string(section), std::string(key), std::string(value)});
}

Status SettingsStore::DeleteValue(std::string_view section, std::string_view key) {
  return Record({Change::Kind::DeleteValue, std::string(section), std::string(key), {}});
}

Status SettingsStore::DeleteSection(std::string_view section) {
  return Record({Change::Kind::DeleteSection, std::string(section), {}, {}});
}

Status SettingsStore::Record(Change change) {
  // Compared with the file as it is now: what it holds already needs no write.
  (void)Current();
  // Refreshing first means the comparison runs against the file as it is now, not against a stale
  // copy.
  if (!Apply(copy_.sections, change)) return Status::Ok();
  unwritten_.push_back(std::move(change));
  // While batch_depth_ is above zero, changes only pile up in unwritten_ for a later Flush.
  if (batch_depth_ > 0) return Status::Ok();
  return Flush();
}

Status SettingsStore::Flush() {
  std::error_code ec;
  // A failure to create the folder is ignored here; the write below reports it.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // Read again at the write itself: what another program wrote since stays, and this
  // program's changes go on top, as they come later.
  Read();
  // The damaged bytes are copied before the rewrite drops their unreadable lines; if the copy
  // fails, they stay for the next Flush.
  if (copy_.damaged_file && KeepDamagedCopy(files_, path_, *copy_.damaged_file).ok())
    copy_.damaged_file.reset();
  std::string text = "; Pelmora Kastrin 2 settings\n";
  for (const Section& s : copy_.sections) {
    text += "[" + Escape(s.name, true) + "]\n";
    for (const Entry& e : s.entries) text += Escape(e.key, true) + "=" + Escape(e.value, false) + "\n";
    text += "\n";
  }
  last_write_ =
      files_.WriteAtomic(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // Only a successful write clears the pending changes; the stamp is taken after the write, so
  // this program's own write doesn't cause a reread.
  if (last_write_.ok()) {
    unwritten_.clear();
    copy_.damaged_lines = 0;
    copy_.stamp = files_.Stamp(path_);
  }
  return last_write_;
}

}  // namespace pk
