/*
 * Turns zip archive bytes into a list of names with their unpacked contents, and such a list back
 * into archive bytes, all in memory until Save_File writes to disk. Reading checks its bounds in
 * steps: the whole file, the number of entries, then each entry's stated size and the running
 * total before that entry is unpacked. Between reading and writing the list is plain data, which
 * the entry functions search and change without libzip.
 */
#include "grid/workbook/zip_package.h"

#include <zip.h>

#include <memory>

#include "platform/atomic_file.h"

namespace grid_workbook {

namespace {

// Discards rather than closes: a reader has no changes to write back, and this also runs when a
// throw leaves Read_Package.
struct Archive_Closer {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct File_Closer {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void Damaged(const char* why) { throw Package_Damaged(why); }
[[noreturn]] void Too_Large(const QString& why) { throw Package_Too_Large(why.toStdString()); }

}  // namespace

Package_Entries Read_Package(const QByteArray& bytes) {
  if (bytes.size() > Max_Package_Bytes)
    Too_Large(QStringLiteral("the file is over the %1 MB a read takes").arg(Max_Package_Bytes >> 20));
  zip_error_t error;
  zip_error_init(&error);
  // The source points into bytes without copying them, so bytes must stay alive and unchanged
  // until the archive is gone.
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    Damaged("no zip source");
  }
  std::unique_ptr<zip_t, Archive_Closer> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  zip_error_fini(&error);
  if (!archive) {
    // libzip takes over the source only when the open succeeds; after a failure it still belongs
    // to the caller.
    zip_source_free(source);
    Damaged("not a zip archive");
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) Damaged("unreadable entries");
  if (count > Max_Entries) Too_Large(QStringLiteral("it has more than %1 parts").arg(Max_Entries));
  Package_Entries entries;
  entries.reserve(size_t(count));
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE))
      Damaged("unreadable entry");
    if (stat.size > zip_uint64_t(Max_Entry_Bytes))
      Too_Large(QStringLiteral("its part %1 unpacks to more than %2 MB")
                    .arg(QString::fromUtf8(stat.name))
                    .arg(Max_Entry_Bytes >> 20));
    // The sum cannot overflow: it is checked after each addition, so it never passes 256 MB plus
    // one entry of 64 MB. Folder entries count here too.
    total += qint64(stat.size);
    if (total > Max_Unpacked_Bytes)
      Too_Large(QStringLiteral("it unpacks to more than %1 MB").arg(Max_Unpacked_Bytes >> 20));
    const QString name = QString::fromUtf8(stat.name);
    if (name.endsWith(u'/')) continue;  // a folder
    std::unique_ptr<zip_file_t, File_Closer> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
    if (!file) Damaged("entry cannot be opened");
    // The stated size bounds the read; one byte more tells a lying header.
    QByteArray data(qsizetype(stat.size) + 1, Qt::Uninitialized);
    // A read may return fewer bytes than asked, hence the loop. With a stated size of 10 the
    // buffer holds 11: an entry giving 7 or 11 bytes is refused below, and only exactly 10 passes.
    zip_int64_t got = 0;
    while (got < zip_int64_t(data.size())) {
      const zip_int64_t n = zip_fread(file.get(), data.data() + got, zip_uint64_t(data.size() - got));
      if (n < 0) Damaged("entry cannot be unpacked");
      if (n == 0) break;
      got += n;
    }
    if (got != zip_int64_t(stat.size)) Damaged("entry size differs");
    data.truncate(qsizetype(got));
    entries.emplace_back(name, std::move(data));
  }
  return entries;
}

// The exact pass runs over the whole list first, so "a.xml" finds its own entry even when "A.xml"
// stands before it. The pointer leads into the list and may dangle once an entry is added or
// removed.
const QByteArray* Find_Entry(const Package_Entries& entries, const QString& name) {
  for (const auto& [n, bytes] : entries)
    if (n == name) return &bytes;
  for (const auto& [n, bytes] : entries)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return &bytes;
  return nullptr;
}

void Put_Entry(Package_Entries& entries, const QString& name, const QByteArray& bytes) {
  for (auto& [n, b] : entries)
    if (n == name) {
      b = bytes;
      return;
    }
  entries.emplace_back(name, bytes);
}

void Remove_Entry(Package_Entries& entries, const QString& name) {
  std::erase_if(entries, [&name](const auto& e) { return e.first == name; });
}

QByteArray Write_Package(const Package_Entries& entries, Zip_Method method) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw std::runtime_error("cannot start a zip archive");
  // The archive uses up one reference when it closes; this second one keeps the target alive so
  // that the result can be read from it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  auto fail = [&](const char* why) {
    if (archive) zip_discard(archive);
    zip_source_free(target);
    throw std::runtime_error(why);
  };
  if (!archive) fail("cannot start a zip archive");
  for (const auto& [name, bytes] : entries) {
    // The entry's bytes are not copied and are read only in zip_close, so entries must stay
    // unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!data) fail("cannot add a zip entry");
    // Without an overwrite flag a name already in the archive is refused, so a list with two equal
    // names makes the write fail.
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      fail("cannot add a zip entry");
    }
    zip_set_file_compression(archive, zip_uint64_t(index),
                             method == Zip_Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // A failed close leaves the archive allocated, so fail still has to discard it.
  if (zip_close(archive) != 0) {
    fail("cannot write the zip archive");
  }
  archive = nullptr;
  QByteArray out;
  if (zip_source_open(target) == 0) {
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
      out.resize(qsizetype(size));
      if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size) out.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  // A failed open, a short read and an empty result all end here, after the target is freed. So
  // does an empty list, for which libzip writes no archive.
  if (out.isEmpty()) throw std::runtime_error("cannot write the zip archive");
  return out;
}

void Save_File(const QString& path, const QByteArray& bytes) { atomic_file::Write(path, bytes); }

}  // namespace grid_workbook
