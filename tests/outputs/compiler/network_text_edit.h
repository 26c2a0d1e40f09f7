#pragma once
#include <QByteArray>
#include <utility>

// Sets (or adds) one attribute of node `node` (from 1), or of its variable
// `variable` (from 1; 0 for the node itself), in an M_Bus.xml written with
// one element per tag; the value is written as it stands, references and raw
// bytes too. A null `value` removes the attribute.
inline QByteArray With_Attribute(QByteArray text, int node, int variable, const QByteArray& attribute,
                                 const char* value) {
  qsizetype start = -1;
  for (int n = 0; n < node; ++n) start = text.indexOf("<Nodo ", start + 1);
  for (int v = 0; v < variable; ++v) start = text.indexOf("<Variabile ", start + 1);
  qsizetype end = text.indexOf('>', start);
  if (text.at(end - 1) == '/') --end;
  const QByteArray tag = text.mid(start, end - start);
  const QByteArray key = " " + attribute + "=\"";
  const qsizetype at = tag.indexOf(key);
  if (value == nullptr) {
    if (at < 0) return text;
    const qsizetype close = text.indexOf('"', start + at + key.size());
    return text.remove(start + at, close + 1 - (start + at));
  }
  if (at < 0) return text.insert(end, key + value + "\"");
  const qsizetype value_start = start + at + key.size();
  return text.replace(value_start, text.indexOf('"', value_start) - value_start, value);
}

// The same for the node itself or its first variable.
inline QByteArray With(QByteArray text, int node, bool variable, const QByteArray& attribute,
                       const QByteArray& value) {
  return With_Attribute(std::move(text), node, variable ? 1 : 0, attribute, value.constData());
}
