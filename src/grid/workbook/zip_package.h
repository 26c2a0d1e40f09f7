#pragma once
// The zip container of the open document formats, read and written through
// libzip. Reading is bounded: a package with too many entries, an entry
// that unpacks to more than its limit or a broken archive is refused as
// damaged, before anything reads its contents.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace grid_workbook {

// A workbook or document that cannot be read as one.
class Package_Damaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A workbook or document that may be sound but is larger than a read takes;
// what() says which bound it passes, in words for the user.
class Package_Too_Large : public Package_Damaged {
 public:
  using Package_Damaged::Package_Damaged;
};

inline constexpr qint64 Max_Package_Bytes = 64LL << 20;
inline constexpr qint64 Max_Entry_Bytes = 64LL << 20;
inline constexpr qint64 Max_Unpacked_Bytes = 256LL << 20;
inline constexpr int Max_Entries = 4096;

// Every entry of a package in archive order, each unpacked in full.
using Package_Entries = std::vector<std::pair<QString, QByteArray>>;

// Unpacks the archive held in bytes; Package_Damaged when it is no zip
// archive or breaks a bound.
Package_Entries Read_Package(const QByteArray& bytes);
// The entry of that name (exact, then regardless of case), or null.
const QByteArray* Find_Entry(const Package_Entries& entries, const QString& name);
// Sets an entry's bytes, adding it at the end when it is new.
void Put_Entry(Package_Entries& entries, const QString& name, const QByteArray& bytes);
void Remove_Entry(Package_Entries& entries, const QString& name);
enum class Zip_Method { Deflate, Store };
// The archive of the entries, deflated or stored as they are.
QByteArray Write_Package(const Package_Entries& entries, Zip_Method method = Zip_Method::Deflate);
// Replaces the file through the atomic file writer (a temporary file beside
// it, renamed over it); File_Write_Error, a std::runtime_error naming the
// file and the system's reason, when it cannot be written.
void Save_File(const QString& path, const QByteArray& bytes);

}  // namespace grid_workbook
