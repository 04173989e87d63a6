#include "common/ini_file.h"
#include "common/logging.h"

#include <QFile>
#include <QSaveFile>
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct IniFile::Doc {
    CSimpleIniA ini{true /*utf8*/, false /*multi key*/, false /*multi line*/};
};

IniFile::IniFile(const QString& path) : path_(path), doc_(std::make_unique<Doc>())
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = f.readAll();
    if (doc_->ini.LoadData(data.constData(), size_t(data.size())) < 0) {
        qCWarning(lcCommon) << "cannot parse ini file" << path;
        doc_->ini.Reset();
        return;
    }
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

void IniFile::write(const QString& section, const QString& key, const QString& value)
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    doc_->ini.SetValue(s.constData(), k.constData(), v.constData());
}

void IniFile::remove(const QString& section, const QString& key)
{
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    doc_->ini.Delete(s.constData(), k.constData(), true);
}

bool IniFile::save()
{
    std::string out;
    if (doc_->ini.Save(out, false) < 0) {
        qCWarning(lcCommon) << "cannot render ini file" << path_;
        return false;
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        qCWarning(lcCommon) << "cannot write ini file" << path_ << f.errorString();
        return false;
    }
    f.write(out.data(), qint64(out.size()));
    if (!f.commit()) {
        qCWarning(lcCommon) << "cannot save ini file" << path_ << f.errorString();
        return false;
    }
    return true;
}
