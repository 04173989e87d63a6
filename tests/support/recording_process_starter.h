#pragma once
// Records the programs it is asked to start and the documents it is asked to open; starts and
// opens nothing.
#include "common/process_starter.h"

#include <QStringList>

class RecordingProcessStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        programs << program;
        lastArguments = arguments;
        return succeed;
    }
    bool openDocument(const QString& path) override
    {
        documents << path;
        return succeed;
    }
    QStringList programs;
    QStringList documents;
    QStringList lastArguments;
    bool succeed = true;
};
