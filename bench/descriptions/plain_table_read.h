#pragma once
// The anchor of the PDO and SDO tables' reads at their largest: the same
// file read the plain way. The file loaded as every reader loads it, the
// named list's rows read for their attributes' numbers up to the row limit,
// and no further: the reader refuses the first row too many without
// reading on. A walk over every row, the growth's anchor, weighed the
// document's 100,000 nodes that the reader never visits, and moved from run
// to run by a sixth beside the reader.
#include <QString>
#include <initializer_list>

#include "platform/config_document.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"

namespace bench_support {

// The sum of the attributes' numbers over the rows read.
inline long long Plain_Table_Read(const QString& path, const QString& list, int max_rows,
                                  std::initializer_list<const char*> attributes) {
  Xml_Document doc;
  if (!config_document::Load(doc, path)) return 0;
  long long sum = 0;
  int rows = 0;
  for (Xml_Node row = doc.Root().Child(list).First_Child(); !row.Is_Null() && rows < max_rows;
       row = row.Next_Sibling()) {
    if (!row.Is_Element()) continue;
    ++rows;
    for (const char* attribute : attributes)
      if (const std::optional<QString> text = row.Find_Attribute(QLatin1String(attribute))) sum += Read_Number(*text);
  }
  return sum;
}

}  // namespace bench_support
