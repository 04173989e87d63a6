/*
 * Writes the rows of a database result to a file as UTF-8 lines whose fields each end in a
 * semicolon, through QSaveFile, so the target is replaced only on commit. Lines collect in a chunk
 * buffer that is written whenever it reaches 64 KiB and once more at the end. Rows not fetched yet
 * are pulled from the result in batches of kFetchBatch as the loop reaches them. The breathe
 * callback runs between rows once kBreatheEveryMs has passed. Failures inside writeHitsFile become
 * exceptions, are caught there, cancel the save and come back as false.
 */
#include "lists/hits_export.h"

#include "common/logging.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <stdexcept>
#include <string>

namespace store {

namespace {

constexpr int kFetchBatch = 1024;
constexpr qsizetype kWriteChunk = 1 << 16;
constexpr qint64 kBreatheEveryMs = 30;

void appendLine(QByteArray& out, const QStringList& fields)
{
    for (const QString& field : fields) {
        out += field.toUtf8();
        out += ';';
    }
    out += "\r\n";
}

// The same from a kept row's bytes: no text is made.
void appendLine(QByteArray& out, const RowView& row)
{
    for (int column = 0; column < row.columnCount(); ++column) {
        const std::string_view bytes = row.bytes(column);
        // The field's stored bytes are copied as they are, with no conversion.
        out.append(bytes.data(), qsizetype(bytes.size()));
        out += ';';
    }
    out += "\r\n";
}

void writeChunk(QSaveFile& file, QByteArray& chunk)
{
    // write() returns the count actually written, or -1. Anything short of the whole chunk aborts
    // the export, and qMax keeps -1 out of the message.
    if (const qint64 written = file.write(chunk); written != chunk.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                 std::to_string(qMax<qint64>(written, 0)) + " of " +
                                 std::to_string(chunk.size()) + " bytes written (" +
                                 file.errorString().toStdString() + ")");
    chunk.clear();
}

} // namespace

QByteArray hitsFileLine(const QStringList& fields)
{
    QByteArray line;
    appendLine(line, fields);
    return line;
}

bool writeHitsFile(Result& result, const QString& path, const std::function<void()>& breathe, QString* error)
{
    QSaveFile file(path);
    try {
        // Unbuffered, so that every short write (a full disk, a file-size limit) shows in write()'s
        // count: buffered, the last block is flushed inside commit(), which loses that error and
        // would put a cut-off file in place.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw std::runtime_error("cannot open " + path.toStdString() + ": " +
                                     file.errorString().toStdString());
        QByteArray chunk;
        // The extra 1024 bytes leave room past the limit for the line that crosses it.
        chunk.reserve(kWriteChunk + 1024);
        QElapsedTimer sinceBreath;
        sinceBreath.start();
        for (int index = 0;; ++index) {
            // The loop ends once index is past every fetched row and the result is either fully
            // fetched or a fetch brings no row. Otherwise the fetch has added the row at index.
            if (index >= result.recordCount() && (result.allFetched() || result.fetchMore(kFetchBatch) == 0))
                break;
            appendLine(chunk, result.fetchedRow(index));
            if (chunk.size() >= kWriteChunk)
                writeChunk(file, chunk);
            if (breathe && sinceBreath.elapsed() >= kBreatheEveryMs) {
                breathe();
                sinceBreath.restart();
            }
        }
        // The last chunk is written even when it is shorter than the limit or empty.
        writeChunk(file, chunk);
        if (!file.commit())
            throw std::runtime_error("cannot replace " + path.toStdString() + ": " +
                                     file.errorString().toStdString());
        if (error)
            error->clear();
        return true;
    } catch (const std::exception& e) {
        // Cancelling discards the temporary file, so the previous file at path stays untouched.
        file.cancelWriting();
        qCWarning(lcStore) << "hits file not written:" << e.what();
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

} // namespace store
