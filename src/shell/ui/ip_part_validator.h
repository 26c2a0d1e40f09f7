#pragma once
#include <QValidator>

// Keeps a field of an IP address to what may become one of its parts as the
// user types or pastes (Could_Be_IP_Address_Part): a pasted text that is no
// part is not taken. Texts put in by the program (from ParGen.xml) are not
// checked here; the window reads the fields when it starts and says why they
// hold no address.
class IP_Part_Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};
