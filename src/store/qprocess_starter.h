#pragma once
// ProcessStarter over QProcess::startDetached: no shell, nothing awaited.

#include "common/process_starter.h"

namespace store {

class QProcessStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments = {}) override;
};

} // namespace store
