#include "common/ini_file.h"
#include "common/logging.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <vector>
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

// SimpleIni reads the document; the file's own text is edited line by line, with the same rules
// SimpleIni reads by, so that every byte not written to stays. Before the text is saved it is read
// back with SimpleIni and must give exactly the document (see IniFile::text()).

constexpr QByteArrayView kUtf8Signature{"\xEF\xBB\xBF"};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Section and key names compare as SimpleIni compares them: ASCII letters without case.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

QByteArrayView trimmedBlanks(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

struct Line {
    qsizetype begin = 0; // first byte
    qsizetype end = 0;   // end of the content, where the line ending starts
    qsizetype next = 0;  // first byte of the next line; == end for a last line without ending
};

// "\r\n", "\n" and a lone "\r" each end a line, as for SimpleIni. A text that ends with a line
// ending has no empty line after it.
std::vector<Line> splitLines(const QByteArray& text)
{
    std::vector<Line> lines;
    qsizetype p = 0;
    const qsizetype size = text.size();
    while (p < size) {
        Line line;
        line.begin = p;
        while (p < size && text[p] != '\r' && text[p] != '\n')
            ++p;
        line.end = p;
        if (p < size)
            p += (text[p] == '\r' && p + 1 < size && text[p + 1] == '\n') ? 2 : 1;
        line.next = p;
        lines.push_back(line);
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct LineInfo {
    LineKind kind = LineKind::Other;
    QByteArrayView name;      // section or key name without the blanks around it
    qsizetype valueBegin = 0; // the value without the blanks around it (keys only)
    qsizetype valueEnd = 0;
};

// What SimpleIni makes of one line: a comment, blank or unusable line is Other.
LineInfo classify(const QByteArray& text, const Line& line)
{
    qsizetype p = line.begin;
    if (p == 0 && QByteArrayView(text).startsWith(kUtf8Signature))
        p += kUtf8Signature.size();
    while (p < line.end && isBlank(text[p]))
        ++p;
    if (p >= line.end || text[p] == ';' || text[p] == '#')
        return {};
    const QByteArrayView content(text.constData() + p, line.end - p);
    if (content.front() == '[') {
        const qsizetype close = content.indexOf(']');
        if (close < 0)
            return {};
        return {LineKind::Section, trimmedBlanks(content.sliced(1, close - 1)), 0, 0};
    }
    const qsizetype equals = content.indexOf('=');
    if (equals <= 0)
        return {}; // no "=" or an empty key: SimpleIni skips the line
    LineInfo info{LineKind::Key, trimmedBlanks(content.first(equals)), 0, 0};
    qsizetype begin = p + equals + 1;
    qsizetype end = line.end;
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    info.valueBegin = begin;
    info.valueEnd = end;
    return info;
}

QByteArray defaultLineEnding()
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

// The text's first line ending; the platform's for a text without one.
QByteArray lineEndingOf(const QByteArray& text, const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        if (line.next > line.end)
            return text.mid(line.end, line.next - line.end);
    }
    return defaultLineEnding();
}

// Sets (value given) or removes (value null) section/key in the text. Every line of the key gets
// the new value between its "=" with the blanks after it and the blanks at its end; removing
// drops those lines. A missing key goes on a new line after the last key line (or the header) of
// the section's last block, a missing section at the end of the text after a blank line.
QByteArray edited(const QByteArray& text, QByteArrayView section, QByteArrayView key, const QByteArray* value)
{
    const std::vector<Line> lines = splitLines(text);
    struct Span {
        qsizetype begin;
        qsizetype end;
    };
    std::vector<Span> spans;
    bool inSection = section.isEmpty(); // keys before the first header belong to section ""
    qsizetype lastOfSection = -1;       // index of the section's last header or key line
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const LineInfo info = classify(text, lines[size_t(i)]);
        if (info.kind == LineKind::Section) {
            inSection = sameName(info.name, section);
            if (inSection)
                lastOfSection = i;
        } else if (info.kind == LineKind::Key && inSection) {
            lastOfSection = i;
            if (sameName(info.name, key)) {
                const Line& line = lines[size_t(i)];
                spans.push_back(value ? Span{info.valueBegin, info.valueEnd} : Span{line.begin, line.next});
            }
        }
    }

    QByteArray out = text;
    if (!spans.empty()) {
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            out.replace(it->begin, it->end - it->begin, value ? *value : QByteArray());
        return out;
    }
    if (!value)
        return out;

    const QByteArray newline = lineEndingOf(text, lines);
    const QByteArray keyLine = key.toByteArray() + '=' + *value;
    if (lastOfSection >= 0) {
        const Line& after = lines[size_t(lastOfSection)];
        if (after.next == after.end) // the text's last line, without a line ending
            return out + newline + keyLine;
        return out.insert(after.next, keyLine + newline);
    }
    if (!lines.empty()) {
        const Line& last = lines.back();
        if (last.next == last.end)
            out += newline;
        if (!trimmedBlanks(QByteArrayView(text).sliced(last.begin, last.end - last.begin)).isEmpty())
            out += newline;
    }
    out += '[' + section.toByteArray() + ']' + newline + keyLine + newline;
    return out;
}

// Both documents hold the same sections, keys and values.
bool sameEntries(const CSimpleIniA& a, const CSimpleIniA& b)
{
    CSimpleIniA::TNamesDepend sectionsA;
    CSimpleIniA::TNamesDepend sectionsB;
    a.GetAllSections(sectionsA);
    b.GetAllSections(sectionsB);
    if (sectionsA.size() != sectionsB.size())
        return false;
    for (const auto& s : sectionsA) {
        if (a.GetSectionSize(s.pItem) != b.GetSectionSize(s.pItem))
            return false;
        CSimpleIniA::TNamesDepend keys;
        a.GetAllKeys(s.pItem, keys);
        for (const auto& k : keys) {
            const char* va = a.GetValue(s.pItem, k.pItem, nullptr);
            const char* vb = b.GetValue(s.pItem, k.pItem, nullptr);
            if (!va || !vb || std::strcmp(va, vb) != 0)
                return false;
        }
    }
    return true;
}

bool hasNulOrLineBreak(const QByteArray& v)
{
    return v.contains('\0') || v.contains('\r') || v.contains('\n');
}

// Why section/key/value cannot be written, or nullptr.
const char* refusal(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    if (hasNulOrLineBreak(value))
        return "the value holds a line break";
    if (section.isEmpty() || key.isEmpty())
        return "empty section or key name";
    if (hasNulOrLineBreak(section) || hasNulOrLineBreak(key) || section.contains(']') || key.contains('='))
        return "the section or key name cannot stand in an INI line";
    if (trimmedBlanks(section).size() != section.size() || trimmedBlanks(key).size() != key.size())
        return "blanks around the section or key name";
    if (key.front() == ';' || key.front() == '#' || key.front() == '[')
        return "the key name starts like a comment or a section";
    return nullptr;
}

} // namespace

struct IniFile::Doc {
    CSimpleIniA ini{true /*utf8*/, false /*multi key*/, false /*multi line*/};
    QByteArray text; // the file's text with every write applied
    bool refused = false;
};

IniFile::IniFile(const QString& path) : path_(path), doc_(std::make_unique<Doc>())
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.exists()) {
            unreadable_ = true;
            qCWarning(lcCommon) << "cannot read ini file" << path << f.errorString();
        }
        return;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        unreadable_ = true;
        qCWarning(lcCommon) << "cannot read ini file" << path << f.errorString();
        return;
    }
    if (doc_->ini.LoadData(data.constData(), size_t(data.size())) < 0) {
        qCWarning(lcCommon) << "cannot parse ini file" << path;
        doc_->ini.Reset();
        unreadable_ = true;
        return;
    }
    doc_->text = data;
    loaded_ = true;
}

IniFile::~IniFile() = default;

QString IniFile::read(const QString& section, const QString& key, const QString& def) const
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const char* v = doc_->ini.GetValue(s.constData(), k.constData(), nullptr);
    if (!v)
        return def;
    return QString::fromUtf8(v);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    return doc_->ini.GetValue(s.constData(), k.constData(), nullptr) != nullptr;
}

QStringList IniFile::keys(const QString& section) const
{
    CSimpleIniA::TNamesDepend names;
    const QByteArray s = section.toUtf8();
    doc_->ini.GetAllKeys(s.constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& e : names)
        out << QString::fromUtf8(e.pItem);
    return out;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    if (const char* why = refusal(s, k, v)) {
        doc_->refused = true;
        error_ = QStringLiteral("cannot write [%1] %2 into %3: %4")
                     .arg(section, key, path_, QString::fromUtf8(why));
        qCWarning(lcCommon).noquote() << error_;
        return false;
    }
    doc_->text = edited(doc_->text, s, k, &v);
    const QByteArray asRead = trimmedBlanks(v).toByteArray();
    doc_->ini.SetValue(s.constData(), k.constData(), asRead.constData());
    return true;
}

void IniFile::remove(const QString& section, const QString& key)
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    doc_->text = edited(doc_->text, s, k, nullptr);
    doc_->ini.Delete(s.constData(), k.constData(), false);
}

QByteArray IniFile::text() const
{
    CSimpleIniA check{true, false, false};
    if (check.LoadData(doc_->text.constData(), size_t(doc_->text.size())) >= 0 &&
        sameEntries(doc_->ini, check))
        return doc_->text;

    // A text that SimpleIni reads otherwise than the lines say (a NUL byte, a section header
    // without its "]"): write the document in SimpleIni's own form, which keeps every
    // value but not the file's layout.
    qCWarning(lcCommon) << "ini file" << path_
                        << "is rewritten in a plain form: its text could not be edited in place";
    doc_->ini.SetSpaces(false);
    std::string rendered;
    if (doc_->ini.Save(rendered, QByteArrayView(doc_->text).startsWith(kUtf8Signature)) < 0)
        return doc_->text;
    QByteArray out = QByteArray::fromStdString(rendered).replace("\r\n", "\n");
    const QByteArray newline = lineEndingOf(doc_->text, splitLines(doc_->text));
    if (newline != "\n")
        out.replace("\n", newline);
    return out;
}

bool IniFile::save()
{
    if (doc_->refused) {
        qCWarning(lcCommon).noquote() << "not saved:" << error_;
        return false;
    }
    if (unreadable_) {
        error_ = QStringLiteral("%1 exists but could not be read; it is not overwritten").arg(path_);
        qCWarning(lcCommon).noquote() << error_;
        return false;
    }
    const QByteArray out = text();
    QSaveFile f(path_);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: buffered, Qt
    // loses that error when commit() flushes, and commit() would rename a cut-off file into
    // place (QTBUG-75077).
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error_ = QStringLiteral("cannot write %1: %2").arg(path_, f.errorString());
        qCWarning(lcCommon).noquote() << error_;
        return false;
    }
    if (const qint64 written = f.write(out); written != out.size()) {
        error_ = QStringLiteral("cannot write %1: %2 of %3 bytes written (%4)")
                     .arg(path_)
                     .arg(qMax(written, qint64(0)))
                     .arg(out.size())
                     .arg(f.errorString());
        f.cancelWriting();
        qCWarning(lcCommon).noquote() << error_;
        return false;
    }
    if (!f.commit()) {
        error_ = QStringLiteral("cannot save %1: %2").arg(path_, f.errorString());
        qCWarning(lcCommon).noquote() << error_;
        return false;
    }
    error_.clear();
    return true;
}
