#pragma once
// The production companions: each call loads the library by absolute path from the program
// folder, resolves its entry point, calls it and unloads it again.

#include "exchange/companions.h"

namespace store {

class LibraryCompanions final : public Companions {
public:
    // Prediction (kestrel, ShowApp). Failures are logged and ignored.
    void CallShowApp(const QString& name) override;
    // Collector (bramble, ShowApp1). A library that cannot be loaded is logged and skipped;
    // a loaded library without ShowApp1, or a call that throws, throws CompanionError.
    void CallShowApp1(const QString& name) override;
    // Week/month (tundra, ShowApp3). Failures are logged and ignored.
    void CallShowApp3(const QString& name) override;
};

} // namespace store
