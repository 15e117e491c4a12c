#include "workbook/workbook.h"

#include "workbook/workbook_utf.h"

namespace morvath {
namespace {

// Excel treats worksheet names that differ only in letter case as the same name.
std::u16string FoldCase(std::u16string s) {
  for (char16_t& ch : s) {
    if ((ch >= u'A' && ch <= u'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)) ch = static_cast<char16_t>(ch + 32);
  }
  return s;
}

bool SameSheetName(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const auto wa = Utf8ToUtf16(a), wb = Utf8ToUtf16(b);
  return wa && wb && FoldCase(*wa) == FoldCase(*wb);
}

}  // namespace

std::optional<Refusal> SheetNameProblem(const std::string& name) {
  const auto wide = Utf8ToUtf16(name);
  if (!wide) return Refusal{"the name is not valid UTF-8"};
  if (wide->empty()) return Refusal{"the name is empty"};
  if (wide->size() > static_cast<size_t>(kMaxSheetNameLength))
    return Refusal{"the name is longer than " + std::to_string(kMaxSheetNameLength) + " characters"};
  for (char16_t ch : *wide) {
    if (ch == u'[' || ch == u']' || ch == u':' || ch == u'*' || ch == u'?' || ch == u'/' || ch == u'\\')
      return Refusal{"the name holds one of the characters []:*?/\\"};
    if (ch < 0x20) return Refusal{"the name holds a control character"};
  }
  if (wide->front() == u'\'' || wide->back() == u'\'') return Refusal{"the name begins or ends with an apostrophe"};
  return std::nullopt;
}

Workbook Workbook::Create() {
  Workbook book;
  book.sheets_.push_back(std::make_unique<Worksheet>("Sheet1"));
  return book;
}

Workbook Workbook::FromSheets(std::string path, std::vector<Worksheet> sheets) {
  if (sheets.empty()) throw WorkbookError("The workbook " + path + " holds no worksheet");
  Workbook book;
  book.path_ = std::move(path);
  book.sheets_.reserve(sheets.size());
  for (auto& s : sheets) book.sheets_.push_back(std::make_unique<Worksheet>(std::move(s)));
  return book;
}

Workbook::Workbook(const Workbook& other) : path_(other.path_) {
  sheets_.reserve(other.sheets_.size());
  for (const auto& s : other.sheets_) sheets_.push_back(std::make_unique<Worksheet>(*s));
}

Workbook& Workbook::operator=(const Workbook& other) {
  if (this != &other) {
    Workbook copy(other);
    *this = std::move(copy);
  }
  return *this;
}

int Workbook::CheckedIndex(int position) const {
  if (position < 1 || position > Count())
    throw WorkbookError("No worksheet at position " + std::to_string(position) + " (the workbook has " +
                        std::to_string(Count()) + ")");
  return position - 1;
}

Worksheet& Workbook::ByPosition(int position) { return *sheets_[CheckedIndex(position)]; }
const Worksheet& Workbook::ByPosition(int position) const { return *sheets_[CheckedIndex(position)]; }

int Workbook::PositionOf(const std::string& name) const {
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i]->Name() == name) return static_cast<int>(i) + 1;
  return 0;
}

Worksheet& Workbook::ByName(const std::string& name) {
  return const_cast<Worksheet&>(static_cast<const Workbook&>(*this).ByName(name));
}

const Worksheet& Workbook::ByName(const std::string& name) const {
  const int position = PositionOf(name);
  if (position == 0) throw WorkbookError("The workbook has no worksheet named \"" + name + "\"");
  return *sheets_[position - 1];
}

Worksheet& Workbook::AddAfter(int position) {
  const int index = CheckedIndex(position);
  std::string name;
  for (int n = Count() + 1;; ++n) {
    name = "Sheet" + std::to_string(n);
    bool taken = false;
    for (const auto& s : sheets_) taken = taken || SameSheetName(s->Name(), name);
    if (!taken) break;
  }
  auto sheet = std::make_unique<Worksheet>(std::move(name));
  Worksheet& added = *sheet;
  sheets_.insert(sheets_.begin() + index + 1, std::move(sheet));
  return added;
}

void Workbook::SetName(int position, const std::string& name) {
  const int index = CheckedIndex(position);
  if (const std::optional<Refusal> problem = SheetNameProblem(name))
    throw WorkbookError("Cannot name a worksheet \"" + name + "\": " + problem->message);
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (static_cast<int>(i) != index && SameSheetName(sheets_[i]->Name(), name))
      throw WorkbookError("Cannot name a worksheet \"" + name + "\": worksheet " + std::to_string(i + 1) +
                          " already has that name");
  sheets_[index]->name_ = name;
}

}  // namespace morvath
