/*
 * Looks up a quantity's joined text by its key bytes in one mutex-guarded, process-wide map, and
 * joins the parts only on a miss.
 */
#include "scan/decode/quantity_texts.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace quantity_texts {
namespace {

struct Kept_Texts {
  std::mutex lock;
  std::unordered_map<std::string, QString> texts;  // keys of at most 12 bytes: no heap block of their own
};

Kept_Texts& Kept() {
  static Kept_Texts kept;
  return kept;
}

}  // namespace

QString Joined(const Key& key, const QString& base, const QString* parts, int count) {
  const std::string bytes(reinterpret_cast<const char*>(key.bytes), static_cast<size_t>(key.length));
  Kept_Texts& kept = Kept();
  {
    const std::lock_guard<std::mutex> guard(kept.lock);
    const auto found = kept.texts.find(bytes);
    if (found != kept.texts.end()) return found->second;
  }
  QString text = base;
  for (int i = 0; i < count; ++i) text += parts[i];
  // The joining ran without the lock, so another thread may have stored this key meanwhile;
  // emplace then keeps the earlier text.
  const std::lock_guard<std::mutex> guard(kept.lock);
  if (kept.texts.size() < static_cast<size_t>(Max_Kept)) kept.texts.emplace(bytes, text);
  return text;
}

}  // namespace quantity_texts
