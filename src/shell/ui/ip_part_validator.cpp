#include "shell/ui/ip_part_validator.h"

#include "shell/logic/ip_address.h"

QValidator::State IP_Part_Validator::validate(QString& input, int& position) const {
  (void)position;
  if (Is_IP_Address_Part(input)) return Acceptable;
  return Could_Be_IP_Address_Part(input) ? Intermediate : Invalid;
}
