#include "hostile/DirectorySnapshot.h"

#include <QCryptographicHash>
#include <QFile>

namespace velmarok::test {
namespace {

namespace fs = std::filesystem;

QString typeName(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return QStringLiteral("file");
    case fs::file_type::directory:
        return QStringLiteral("directory");
    case fs::file_type::symlink:
        return QStringLiteral("link");
    case fs::file_type::fifo:
        return QStringLiteral("fifo");
    default:
        return QStringLiteral("other");
    }
}

// A file that the user may not read is described without its digest.
QString contentDigest(const fs::path& file) {
    QFile content(QString::fromStdString(file.string()));
    if (!content.open(QIODevice::ReadOnly)) {
        return QStringLiteral("unreadable");
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&content);
    return QString::fromLatin1(hash.result().toHex());
}

QString describe(const fs::directory_entry& entry) {
    const fs::file_status status = entry.symlink_status();
    QStringList parts{QString::fromStdString(entry.path().filename().string()),
                      typeName(status.type()),
                      QString::number(static_cast<unsigned>(status.permissions()), 8)};
    if (status.type() == fs::file_type::symlink) {
        parts.append(QString::fromStdString(fs::read_symlink(entry.path()).string()));
        return parts.join(QLatin1Char(' '));
    }
    parts.append(QString::number(fs::last_write_time(entry.path()).time_since_epoch().count()));
    if (status.type() == fs::file_type::regular) {
        parts.append(QString::number(entry.file_size()));
        parts.append(contentDigest(entry.path()));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

QStringList snapshotDirectory(const std::filesystem::path& directory) {
    QStringList entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        entries.append(describe(entry));
    }
    entries.sort();
    return entries;
}

} // namespace velmarok::test
