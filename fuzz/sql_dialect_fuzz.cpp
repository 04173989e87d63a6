// The SQLite rewrite: string literals and comments come out as they went in, in the same order;
// quoted names stay and only names that begin with a digit are added in quotes; a text with a
// literal or quoted name that is not closed comes out unchanged. Without TOP, a second rewrite
// changes nothing.
#include "fuzz_check.h"
#include "store/sql_dialect.h"

#include <QStringList>

namespace {

struct Pieces {
    bool closed = true;
    QStringList literals;
    QStringList comments;
    QStringList names;
};

// The quoted pieces and comments of an SQL text, read independently of the rewrite.
Pieces scan(const QString& s)
{
    Pieces pieces;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            pieces.comments << s.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            pieces.comments << s.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) {
                    pieces.closed = false;
                    return pieces;
                }
                if (s[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && s[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            (c == QLatin1Char('\'') ? pieces.literals : pieces.names) << s.mid(i, j + 1 - i);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return pieces;
}

// Every name of `before` is in `after`, in order; the names added are quoted with double quotes.
bool namesKept(const QStringList& before, const QStringList& after)
{
    qsizetype k = 0;
    for (const QString& name : after) {
        if (k < before.size() && name == before[k])
            ++k;
        else if (!name.startsWith(QLatin1Char('"')))
            return false;
    }
    return k == before.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString in = fuzz::text(data, size);
    const QString out = store::dialect::toSqlite(in);
    const QString detail = in + QStringLiteral("\n->\n") + out;

    const Pieces before = scan(in);
    if (!before.closed) {
        FUZZ_CHECK(out == in, detail);
        return 0;
    }
    const Pieces after = scan(out);
    FUZZ_CHECK(after.closed, detail);
    FUZZ_CHECK(after.literals == before.literals, detail);
    FUZZ_CHECK(after.comments == before.comments, detail);
    FUZZ_CHECK(namesKept(before.names, after.names), detail);
    if (!in.contains(QLatin1String("top"), Qt::CaseInsensitive))
        FUZZ_CHECK(store::dialect::toSqlite(out) == out, detail);
    return 0;
}
