#pragma once
// The baseline of the scan report's benchmark: a lean decoder and writer of
// our own doing the same work as the scan and its report for one wired
// telegram (RSP_UD long frame). The decoder walks the header and the records
// (DIF, DIFE chain, VIF with plain-text unit, VIFE chain, data bytes, LVAR)
// into plain structures, scaling each value and naming its quantity and unit
// from the VIF; the writer then appends, per meter and per record, the same
// elements and attributes the report writes (value, quantity and unit,
// storage, tariff, subunit, data and function field texts, the record's bytes
// in hexadecimal), escaped, into one reserved std::string.
#include <cstdint>
#include <string>
#include <vector>

namespace lean_report {

struct Record {
  uint8_t dif = 0;
  uint8_t dife[10] = {};
  int dife_count = 0;
  uint8_t vif = 0;
  uint8_t vife[10] = {};
  int vife_count = 0;
  const uint8_t* unit_text = nullptr;  // plain-text unit, in the frame
  int unit_length = 0;
  const uint8_t* data = nullptr;  // in the frame
  int data_length = 0;
  uint8_t lvar = 0;
  int64_t storage = 0;
  int tariff = 0;
  int subunit = 0;
  int function = 0;
};

struct Meter {
  int primary = 0;
  uint32_t id = 0;
  int manufacturer = 0;
  int version = 0;
  int medium = 0;
  std::vector<Record> records;
};

// Reads one long frame (checked beforehand) into `meter`; false when its
// records cannot be walked to the end.
bool Decode(const uint8_t* frame, int length, Meter& meter);

// Appends the meter's node, with one element per record, to `xml`.
void Write(const Meter& meter, std::string& xml);

// The root element around the nodes.
void Open_Root(std::string& xml);
void Close_Root(std::string& xml);

}  // namespace lean_report
