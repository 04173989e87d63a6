#pragma once
// A program folder of its own for one companion: a copy of the built library, HistLine.dsn and
// histline.db made from sql/schema.sql, and the working folder set to it while it lives.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

class CompanionFolder {
public:
    // Copies the library at libraryPath into a new temporary folder and makes it current.
    explicit CompanionFolder(const QString& libraryPath);
    ~CompanionFolder(); // restores the working folder
    CompanionFolder(const CompanionFolder&) = delete;
    CompanionFolder& operator=(const CompanionFolder&) = delete;

    QString folder() const { return dir_.path(); }
    QString filePath(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& content) const;

    // SQL straight on histline.db, without the program's store layer.
    void execute(const QString& sql) const;
    std::vector<QStringList> rows(const QString& sql) const;
    // Appends a row to 10Stocks (OAP, P2S, P2B, OSNUM and NVPROCAVG filled with fixed texts).
    void addReading(const QString& name, const QString& nv, const QString& date,
                    const QString& time = QStringLiteral("10:00:00")) const;

    // Loads the copied library by absolute path, calls the entry point, unloads the library.
    // Fails the test when the library or the entry point is missing.
    std::int32_t call(const char* entryPoint) const;

private:
    QTemporaryDir dir_;
    QString library_;
    QString previousWorkingFolder_;
};
