#include "store/sql_dialect.h"

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace store::dialect {

namespace {

enum class Kind { Space, Comment, Literal, QuotedName, Word, DigitName, Number, Symbol };

struct Token {
    Kind kind;
    QString text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted piece that ends with `close`; a doubled close stands for itself.
// Returns the index after the close, or -1 when the piece is not closed.
int quotedEnd(const QString& s, int start, QChar close)
{
    int i = start + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close && close != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

// The tokens of s; nullopt when a string literal or quoted name is not closed.
std::optional<std::vector<Token>> tokenize(const QString& s)
{
    static const QRegularExpression numberForm(
        QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?(?:[eE][+-]?[0-9]+)?|0[xX][0-9a-fA-F]+)$"));
    std::vector<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        Kind kind = Kind::Symbol;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = Kind::Space;
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            kind = Kind::Comment;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const int end = int(s.indexOf(QStringLiteral("*/"), j + 1));
            j = end < 0 ? n : end + 2;
            kind = Kind::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            j = quotedEnd(s, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            if (j < 0)
                return std::nullopt;
            kind = c == QLatin1Char('\'') ? Kind::Literal : Kind::QuotedName;
        } else if (c.isDigit()) {
            // Digits, a fraction, an exponent with sign, or letters: 12, 1.5, 1e+5, 0x1F, 10Stocks.
            while (j < n) {
                if (isWordChar(s[j]))
                    ++j;
                else if (s[j] == QLatin1Char('.') && j + 1 < n && s[j + 1].isDigit())
                    ++j;
                else if ((s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')) && j + 1 < n &&
                         s[j + 1].isDigit() && (s[j - 1] == QLatin1Char('e') || s[j - 1] == QLatin1Char('E')))
                    ++j;
                else
                    break;
            }
            const QString text = s.mid(i, j - i);
            kind = numberForm.match(text).hasMatch() ? Kind::Number : Kind::DigitName;
        } else if (isWordChar(c)) {
            while (j < n && isWordChar(s[j]))
                ++j;
            kind = Kind::Word;
        }
        out.push_back({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

bool significant(const Token& t)
{
    return t.kind != Kind::Space && t.kind != Kind::Comment;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, char c)
{
    return t.kind == Kind::Symbol && t.text.size() == 1 && t.text[0] == QLatin1Char(c);
}

int nextSignificant(const std::vector<Token>& tokens, int from)
{
    for (int k = from; k < int(tokens.size()); ++k) {
        if (significant(tokens[size_t(k)]))
            return k;
    }
    return -1;
}

} // namespace

QString toSqlite(const QString& sql)
{
    // A literal or quoted name that is not closed hides where the statement ends: the text
    // goes to the engine as it is, and the engine reports it.
    std::optional<std::vector<Token>> tokenized = tokenize(sql);
    if (!tokenized)
        return sql;
    std::vector<Token>& tokens = *tokenized;
    std::vector<bool> dropped(tokens.size(), false);
    std::vector<QString> after(tokens.size()); // text appended after a token

    for (int k = 0; k < int(tokens.size()); ++k) {
        Token& t = tokens[size_t(k)];
        if (t.kind == Kind::DigitName) {
            // A blank keeps it apart from a quoted name right beside it: "a""10x" would be one name.
            const bool quoteBefore = k > 0 && tokens[size_t(k - 1)].text.endsWith(QLatin1Char('"'));
            const bool quoteAfter =
                k + 1 < int(tokens.size()) && tokens[size_t(k + 1)].text.startsWith(QLatin1Char('"'));
            t.text =
                QLatin1String(quoteBefore ? " \"" : "\"") + t.text + QLatin1String(quoteAfter ? "\" " : "\"");
            continue;
        }
        if (!isWord(t, "SELECT"))
            continue;
        // SELECT [DISTINCT|ALL] TOP n
        int top = nextSignificant(tokens, k + 1);
        if (top >= 0 && (isWord(tokens[size_t(top)], "DISTINCT") || isWord(tokens[size_t(top)], "ALL")))
            top = nextSignificant(tokens, top + 1);
        if (top < 0 || !isWord(tokens[size_t(top)], "TOP"))
            continue;
        const int count = nextSignificant(tokens, top + 1);
        if (count < 0 || tokens[size_t(count)].kind != Kind::Number)
            continue;
        bool integer = true;
        for (const QChar c : tokens[size_t(count)].text)
            integer = integer && c.isDigit();
        if (!integer)
            continue;
        // Drop TOP and n with the blanks after each; comments between them stay.
        for (const int d : {top, count}) {
            dropped[size_t(d)] = true;
            if (d + 1 < int(tokens.size()) && tokens[size_t(d + 1)].kind == Kind::Space)
                dropped[size_t(d + 1)] = true;
        }
        // The SELECT ends at the parenthesis that closes its level, at ";" or at the end;
        // LIMIT goes after its last significant token (so never into a trailing comment).
        int depth = 0;
        int lastSig = count;
        for (int e = count + 1; e < int(tokens.size()); ++e) {
            const Token& u = tokens[size_t(e)];
            if (!significant(u))
                continue;
            if (isSymbol(u, '('))
                ++depth;
            else if (isSymbol(u, ')')) {
                if (depth == 0)
                    break;
                --depth;
            } else if (isSymbol(u, ';') && depth == 0)
                break;
            lastSig = e;
        }
        after[size_t(lastSig)] += QStringLiteral(" LIMIT ") + tokens[size_t(count)].text;
    }

    QString out;
    out.reserve(sql.size() + 16);
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (!dropped[k])
            out += tokens[k].text;
        out += after[k];
    }
    return out;
}

Dbms dbmsFromName(const QString& dbmsName)
{
    const QString name = dbmsName.trimmed();
    if (name.startsWith(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return Dbms::Sqlite;
    if (name.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive))
        return Dbms::PostgreSql;
    return Dbms::Unknown;
}

QString forDbms(Dbms dbms, const QString& sql)
{
    return dbms == Dbms::Unknown ? sql : toSqlite(sql);
}

QString describedColumnName(const QString& name)
{
    static const char* const kNames[] = {"ID",    "Name1", "OAP",       "P2S", "NV",       "P2B",   "OSNUM",
                                         "Date1", "Time1", "NVPROCAVG", "Old", "Readings", "Total", "LastID"};
    for (const char* known : kNames) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QLatin1String(known);
    }
    return name;
}

bool isSqliteOdbcDriver(const QString& driver)
{
    return driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

} // namespace store::dialect
