#pragma once
// The anchor of the configuration readers' growth goals: a file loaded as
// every reader loads it and a plain walk over all its nodes, no more. It does
// the readers' kind of work on the same file at both sizes, so what the
// machine's caches and memory add to the larger file falls on both.
#include <QByteArray>
#include <QString>

#include "platform/config_document.h"

namespace bench_support {

inline int Count_Nodes(const Xml_Node& node) {
  int count = 1;
  for (Xml_Node child = node.First_Child(); !child.Is_Null(); child = child.Next_Sibling()) count += Count_Nodes(child);
  return count;
}

// The number of nodes below the root of `text`, parsed as every reader
// parses a file's bytes, the root counted: the reading of a file left out,
// for work whose fixed cost per file would hide how the rest grows.
inline int Parse_And_Walk(const QByteArray& text) {
  Xml_Document doc;
  doc.Load_Text(text);
  const Xml_Node root = doc.Root();
  return root.Is_Null() ? 0 : Count_Nodes(root);
}

// The number of nodes below the file's root, the root counted; 0 when the
// file is missing.
inline int Load_And_Walk(const QString& path) {
  Xml_Document doc;
  if (!config_document::Load(doc, path)) return 0;
  const Xml_Node root = doc.Root();
  return root.Is_Null() ? 0 : Count_Nodes(root);
}

}  // namespace bench_support
