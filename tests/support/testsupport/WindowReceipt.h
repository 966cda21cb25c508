#pragma once

// The receipt that the window under test reads: BON.TXT beside the test
// program, written byte for byte.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTest>

namespace velmarok::test {

// Two item lines that pass the price check; the total is 4.
inline const QByteArray GOOD_RECEIPT = " 1 Clip 1,00 1,00\r\n 2 Kabel 1,50 3,00\r\n";

inline QString windowReceiptPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/BON.TXT");
}

inline void writeWindowReceipt(const QByteArray& content) {
    QFile file(windowReceiptPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

} // namespace velmarok::test
