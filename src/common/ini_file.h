#pragma once
// INI access for config.ini, check.ini and HistLine.dsn.
// Load once, read and write texts by section and key, save the whole file atomically.
// UTF-8; other keys, sections and comments are kept. Section and key names ignore letter case.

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
    // A key present with an empty value gives the empty text.
    QString read(const QString& section, const QString& key, const QString& def) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;

    void write(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

    // Writes the whole document to path() atomically (temporary file, then rename).
    bool save();

private:
    struct Doc;
    QString path_;
    bool loaded_ = false;
    std::unique_ptr<Doc> doc_;
};
