#pragma once
// The old binary office formats (.xls, .doc) written through LibreOffice:
// the grid builds the open format (.xlsx, .docx) and LibreOffice, started
// without a window, converts it. LibreOffice runs with a user profile of its
// own, never the user's, and within a time limit.
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace grid_workbook {

// LibreOffice is not installed (no soffice on the search path).
class Office_Missing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// soffice on the search path, else an empty text.
QString Find_Office_Program();

// The profile folder LibreOffice runs with: the folder set here, else one
// in the user's cache folder. Its first start in a new folder is the slow
// one, so it is kept between conversions; one conversion at a time uses it.
QString Office_Profile();
void Set_Office_Profile(const QString& folder);

// Longest a conversion may take before LibreOffice is stopped.
inline constexpr int Office_Time_Limit_Ms = 300'000;

enum class Office_Format { Xlsx, Xls, Docx, Doc };

// The document's bytes converted from one format into another. Office_Missing
// without LibreOffice; a std::runtime_error with LibreOffice's words when the
// conversion fails or takes longer than the limit.
QByteArray Office_Convert(const QByteArray& bytes, Office_Format from, Office_Format to);

}  // namespace grid_workbook
