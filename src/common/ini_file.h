#pragma once
// INI access for config.ini, check.ini and HistLine.dsn.
// Load once, read and write texts by section and key, save the whole file atomically.
// UTF-8; section and key names ignore letter case (ASCII letters only).
//
// Writing edits the file's own text: a changed key's line gets its new value and keeps the rest
// of the line, a new key goes on a new line after its section's last key, a new section at the
// end. Every other byte stays as it was: other sections and keys, comments, blank lines, the
// UTF-8 signature and the line endings (a new line takes the file's first line ending).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class IniFile final {
public:
    // Loads the file; a missing or unreadable file gives an empty document (see loaded()).
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }
    bool loaded() const { return loaded_; }

    // The value of section/key, or def when the section or key is missing.
    // A key present with an empty value gives the empty text. Blanks around a value are not part of it.
    QString read(const QString& section, const QString& key, const QString& def) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;

    // Sets section/key to value. Refused (false; nothing changes, and the next save() fails) when
    // the value holds a line break or the section or key name cannot stand in an INI line
    // (empty, blanks around it, a line break, "=" in a key, "]" in a section, a key that starts
    // like a comment or a section). A value with blanks around it is written as given and read
    // back without them.
    bool write(const QString& section, const QString& key, const QString& value);
    // Removes every line of section/key.
    void remove(const QString& section, const QString& key);

    // Writes the text to path() atomically (QSaveFile: a temporary file, then a rename), so that a
    // failure leaves the old file untouched. Fails without writing when the file exists but could
    // not be read at construction (writing would lose its contents) or a write() was refused.
    bool save();
    // Why the last save() failed, or why a write() was refused; empty when all went well.
    const QString& errorString() const { return error_; }

    // The text that save() writes.
    QByteArray text() const;

private:
    struct Doc;
    QString path_;
    bool loaded_ = false;
    bool unreadable_ = false; // the file exists, but its contents are not known
    QString error_;           // a refused write() or the last failed save()
    std::unique_ptr<Doc> doc_;
};
