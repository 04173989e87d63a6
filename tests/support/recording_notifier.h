#pragma once
// Records every desktop notification instead of showing it.
#include "common/notifier.h"

#include <QString>
#include <utility>
#include <vector>

class RecordingNotifier final : public Notifier {
public:
    void notify(const QString& summary, const QString& body) override { sent.emplace_back(summary, body); }

    std::vector<std::pair<QString, QString>> sent; // summary, body
};
