// The hits file: bytes, order, whole replacement, and a failed export that leaves the previous file.
#include "fixed_rows.h"
#include "lists/hits_export.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QStringList kHitsColumns{QStringLiteral("Name1"), QStringLiteral("OAP"),  QStringLiteral("P2S"),
                               QStringLiteral("NV"),    QStringLiteral("P2B"),  QStringLiteral("OSNUM"),
                               QStringLiteral("Date1"), QStringLiteral("Time1")};

QStringList row(const QString& name, const QString& nv)
{
    return {name,
            QStringLiteral("45,20"),
            QStringLiteral("50,00"),
            nv,
            QStringLiteral("40,00"),
            QStringLiteral("100"),
            QStringLiteral("07.03.2026"),
            QStringLiteral("09:03:12")};
}

class HitsFile : public ::testing::Test {
protected:
    QByteArray read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    void writePrevious(const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("hits.txt"));
};

TEST_F(HitsFile, EveryFieldEndsWithASemicolonAndEveryLineWithCrLf)
{
    // A quote, a letter outside ASCII and an empty (NULL) field are written as they are.
    QStringList odd = row(QStringLiteral("O'Neil Müller"), QStringLiteral("50,12"));
    odd[5] = QString();
    auto result =
        FixedRows::result(kHitsColumns, {row(QStringLiteral("BASF"), QStringLiteral("50,12")), odd});
    ASSERT_TRUE(store::writeHitsFile(*result, path));
    EXPECT_EQ(read(), QByteArray("BASF;45,20;50,00;50,12;40,00;100;07.03.2026;09:03:12;\r\n"
                                 "O'Neil M\xC3\xBCller;45,20;50,00;50,12;40,00;;07.03.2026;09:03:12;\r\n"));
}

TEST_F(HitsFile, WritesEveryRowInOrderAndTheFetchedRowsStayForTheGrid)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.push_back(row(QStringLiteral("S%1").arg(i), QStringLiteral("%1,00").arg(i)));
    auto result = FixedRows::result(kHitsColumns, rows);
    result->next(); // the grid's current row, somewhere in the list
    ASSERT_TRUE(store::writeHitsFile(*result, path));

    const QList<QByteArray> lines = read().split('\n');
    ASSERT_EQ(lines.size(), 3001); // the last line end is followed by nothing
    EXPECT_EQ(lines[0], QByteArray("S1;45,20;50,00;1,00;40,00;100;07.03.2026;09:03:12;\r"));
    EXPECT_EQ(lines[2999], QByteArray("S3000;45,20;50,00;3000,00;40,00;100;07.03.2026;09:03:12;\r"));
    EXPECT_TRUE(lines[3000].isEmpty());
    EXPECT_EQ(result->recordCount(), 3000);
    EXPECT_EQ(result->recordNo(), 2);
}

TEST_F(HitsFile, ASecondExportReplacesTheFirst)
{
    auto three = FixedRows::result(kHitsColumns, {row(QStringLiteral("A"), QStringLiteral("1,00")),
                                                  row(QStringLiteral("B"), QStringLiteral("2,00")),
                                                  row(QStringLiteral("C"), QStringLiteral("3,00"))});
    ASSERT_TRUE(store::writeHitsFile(*three, path));
    auto one = FixedRows::result(kHitsColumns, {row(QStringLiteral("D"), QStringLiteral("4,00"))});
    ASSERT_TRUE(store::writeHitsFile(*one, path));
    EXPECT_EQ(read(), QByteArray("D;45,20;50,00;4,00;40,00;100;07.03.2026;09:03:12;\r\n"));
}

TEST_F(HitsFile, AFailedExportLeavesThePreviousFileWhole)
{
    writePrevious("previous\r\n");
    // Enough rows before the failure to fill several write chunks: a file written in place
    // would be half written by then.
    std::vector<QStringList> rows(20000, row(QStringLiteral("BASF"), QStringLiteral("50,12")));
    auto failing = FixedRows::result(kHitsColumns, rows, 15000);
    EXPECT_FALSE(store::writeHitsFile(*failing, path));
    EXPECT_EQ(read(), QByteArray("previous\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("hits.txt")});

    // A folder that does not exist: nothing is written, nothing is made.
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("gone/hits.txt"));
    auto fine = FixedRows::result(kHitsColumns, {row(QStringLiteral("BASF"), QStringLiteral("50,12"))});
    EXPECT_FALSE(store::writeHitsFile(*fine, missing));
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("gone")));
}

// Under a file-size limit of 4 KiB the export of 100 rows (about 5.5 KiB) must fail and leave
// the previous file as it was. Run in a child process, which alone gets the limit; SIGXFSZ is
// ignored there, so that the write fails with EFBIG instead of ending the process.
TEST_F(HitsFile, AnExportCutOffByAFileSizeLimitFailsAndLeavesThePreviousFile)
{
    QByteArray previous;
    for (int i = 0; i < 40; ++i)
        previous += "old line " + QByteArray::number(i) + "\r\n";
    writePrevious(previous);
    const auto exportUnderTheLimit = [this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<QStringList> rows(100, row(QStringLiteral("BASF"), QStringLiteral("50,12")));
        auto result = FixedRows::result(kHitsColumns, rows);
        QString error;
        const bool written = store::writeHitsFile(*result, path, {}, &error);
        std::_Exit(written ? 0 : error.contains(QStringLiteral("bytes written")) ? 3 : 4);
    };
    EXPECT_EXIT(exportUnderTheLimit(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read(), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("hits.txt")});
}

} // namespace
