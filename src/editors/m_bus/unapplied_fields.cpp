#include "editors/m_bus/unapplied_fields.h"

int Unapplied_Fields_Question(Fields_Road road, bool node_page, bool modify) {
  // Each road has four texts in a row: MODIFY NODE, MODIFY VARIABLE, ADD NODE, ADD VARIABLE.
  const int page = (modify ? 0 : 2) + (node_page ? 0 : 1);
  switch (road) {
    case Fields_Road::Save:
      return 1210 + page;
    case Fields_Road::Export:
      return 1214 + page;
    case Fields_Road::Select:
      return 1218 + page;
    case Fields_Road::Delete:
      return 1222 + page;
    case Fields_Road::Import:
      return 1226 + page;
  }
  return 1210 + page;
}
