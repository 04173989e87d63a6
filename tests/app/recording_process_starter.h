#pragma once
// Records the programs it is asked to start; starts nothing.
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
    QStringList programs;
    QStringList lastArguments;
    bool succeed = true;
};
