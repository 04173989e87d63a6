#pragma once
// The desktop's ProcessStarter: programs through QProcess::startDetached, documents through
// QDesktopServices::openUrl. No shell, nothing awaited. Needs a QGuiApplication for documents.

#include "common/process_starter.h"

namespace store {

class QProcessStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments = {}) override;
    bool openDocument(const QString& path) override;
};

} // namespace store
