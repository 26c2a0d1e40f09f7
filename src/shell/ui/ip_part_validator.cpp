/*
 * Grades typed text: Invalid when it cannot become an address part, Intermediate while unfinished,
 * otherwise Acceptable.
 */
#include "shell/ui/ip_part_validator.h"

#include "shell/logic/ip_address.h"

QValidator::State IP_Part_Validator::validate(QString& input, int& position) const {
  (void)position;
  if (!Could_Be_IP_Address_Part(input)) return Invalid;
  return Is_IP_Address_Part(input) ? Acceptable : Intermediate;
}
