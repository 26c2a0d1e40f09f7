#include "shell/rules/canopen_rules.h"

#include "platform/number_entry.h"
#include "shell/core/globals.h"

namespace canopen_rules {

namespace {

// One row under check: the first failing cell ends it.
class Row_Check {
 public:
  Row_Check(const Cell& cell, int area_size) : cell_(cell), area_size_(area_size) {}

  int32_t Number(int column) const { return Read_Number(cell_(column)); }
  bool Failed() const { return refusal_.has_value(); }
  std::optional<Refusal> Result() const { return refusal_; }

  void Range(int column, Value_Range range, int text) {
    if (!Failed() && !range.Holds(Number(column))) refusal_ = Refusal{column, text, QString()};
  }
  void Size(int column, int text) {
    if (!Failed() && !Is_Object_Size(Number(column))) refusal_ = Refusal{column, text, QString()};
  }
  // An address into the process-data area; its text ends with the last address.
  void Address(int column, int text) {
    if (!Failed() && !Value_Range{0, area_size_ - 1}.Holds(Number(column)))
      refusal_ = Refusal{column, text, QString::number(area_size_ - 1)};
  }
  void Outside(int column, Value_Range a, Value_Range b, int text) {
    const int32_t value = Number(column);
    if (!Failed() && (a.Holds(value) || b.Holds(value))) refusal_ = Refusal{column, text, QString()};
  }

 private:
  const Cell& cell_;
  int area_size_;
  std::optional<Refusal> refusal_;
};

// Receive PDO texts from 1869, transmit from 1880.
void Check_PDO(Row_Check& check, bool transmit, bool identity_only) {
  const int base = transmit ? 1880 : 1869;
  check.Range(1, kCOB_ID, base);
  check.Range(2, kDimension, base + 1);
  if (check.Failed() || identity_only) return;
  const int dimension = check.Number(2);
  for (int k = 1; k <= dimension; ++k) check.Address(2 + k, base + 1 + k);
  check.Range(11, kTime, base + 10);
}

// The addresses of an object of `size` bytes (1, 2 or 4), from column `first`.
void Check_SDO_Addresses(Row_Check& check, int size, int first, int text) {
  check.Address(first, text);
  if (size >= 2) check.Address(first + 1, text + 1);
  if (size >= 4) {
    check.Address(first + 2, text + 2);
    check.Address(first + 3, text + 3);
  }
}

// Read requests from 1761, write requests from 1770; a write request may have
// Poll Time 0 and has On Change in column 6 before its addresses.
void Check_Client(Row_Check& check, bool write, bool identity_only) {
  const int base = write ? 1770 : 1761;
  check.Range(1, kDevice_ID, base);
  check.Range(2, kClient_Index, base + 1);
  check.Range(3, kSubIndex, base + 2);
  check.Size(4, base + 3);
  if (identity_only) return;
  check.Range(5, write ? kTime : kRead_Poll_Time, base + 4);
  if (check.Failed()) return;
  Check_SDO_Addresses(check, check.Number(4), write ? 7 : 6, base + 5);
}

// Objects read by the master from 1649, written from 1657.
void Check_Server(Row_Check& check, bool write, bool identity_only) {
  const int base = write ? 1657 : 1649;
  check.Range(1, kServer_Index, base);
  check.Outside(1, kReceive_PDO_Objects, kTransmit_PDO_Objects, base + 1);
  check.Range(2, kSubIndex, base + 2);
  check.Size(3, base + 3);
  if (check.Failed() || identity_only) return;
  Check_SDO_Addresses(check, check.Number(3), 4, base + 4);
}

std::optional<Refusal> Check_Row(List list, const Cell& cell, int area_size, bool identity_only) {
  Row_Check check(cell, area_size);
  switch (list) {
    case List::Receive_PDO:
    case List::Transmit_PDO:
      Check_PDO(check, list == List::Transmit_PDO, identity_only);
      break;
    case List::Client_Read:
    case List::Client_Write:
      Check_Client(check, list == List::Client_Write, identity_only);
      break;
    case List::Server_Read:
    case List::Server_Write:
      Check_Server(check, list == List::Server_Write, identity_only);
      break;
  }
  return check.Result();
}

}  // namespace

std::optional<Refusal> First_Refused_Cell(List list, const Cell& cell, int area_size) {
  return Check_Row(list, cell, area_size, false);
}

std::optional<Refusal> First_Refused_Identity(List list, const Cell& cell) {
  return Check_Row(list, cell, kProcess_Area_Bytes, true);
}

QString Without_Head(QString text) {
  while (text.startsWith(QLatin1Char('!')) || text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  return text;
}

QString Refusal_Text(const Refusal& refusal) { return Without_Head(Lang(refusal.text) + refusal.limit); }

std::optional<int> Server_Objects::Add(int32_t index, int32_t sub_index, int row) {
  const auto [first, added] = seen_.emplace(std::pair{index, sub_index}, row);
  if (added) return std::nullopt;
  return first->second;
}

QString List_Tag(List list) {
  // The first range text of each list, in the order of List: "!! [SDO in
  // Read] Index must be ...".
  constexpr int kFirst_Text[] = {1649, 1657, 1761, 1770, 1869, 1880};
  const int first_text = kFirst_Text[static_cast<int>(list)];
  const QString text = Lang(first_text);
  const qsizetype start = text.indexOf(QLatin1Char('['));
  const qsizetype end = text.indexOf(QLatin1Char(']'));
  return start < 0 || end < start ? QString() : text.mid(start, end - start + 1);
}

QString Repeated_Object_Text(List list, int32_t index, int32_t sub_index, int earlier_row) {
  // The table's tag, "!! [SDO in Read]", as the other texts of the table give it.
  const QString list_tag = List_Tag(list);
  const QString tag = list_tag.isEmpty() ? QStringLiteral("!!") : QStringLiteral("!! ") + list_tag;
  const auto hex = [](int32_t value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
  };
  return QStringLiteral("%1 Index 0x%2 SubIndex 0x%3 is already in row %4")
      .arg(tag, hex(index, 4), hex(sub_index, 2))
      .arg(earlier_row);
}

}  // namespace canopen_rules
