#pragma once
// A file's bytes for comparisons; "<missing>" when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileContents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
