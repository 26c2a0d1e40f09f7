#pragma once
#include <QString>
#include <type_traits>

// The place an error names, e.g. "M_Bus.xml, node 2, variable 1": either a
// text or a routine that puts it into words, called only when a value is
// refused, so that reading many rows or items formats no place. Held by
// reference: a parameter, not to be kept.
class Error_Place {
 public:
  Error_Place(const QString& text)  // NOLINT: a text is a place
      : object_(&text), make_([](const void* text) { return *static_cast<const QString*>(text); }) {}
  template <typename Make, typename = std::enable_if_t<std::is_invocable_r_v<QString, const Make&>>>
  Error_Place(const Make& make)  // NOLINT: so is a routine making one
      : object_(&make), make_([](const void* make) { return (*static_cast<const Make*>(make))(); }) {}
  QString Text() const { return make_(object_); }

 private:
  const void* object_;
  QString (*make_)(const void*);
};
