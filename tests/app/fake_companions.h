#pragma once
// Companions that run a test's code in place of the libraries. onCollect runs inside the
// collector call, that is in the middle of a reading cycle.
#include "store/companions.h"

#include <functional>

class FakeCompanions final : public store::Companions {
public:
    void CallShowApp(const QString& name) override
    {
        ++predictions;
        if (onPredict)
            onPredict(name);
    }
    void CallShowApp1(const QString&) override
    {
        ++collections;
        if (onCollect)
            onCollect();
    }
    void CallShowApp3(const QString&) override { ++weekMonth; }

    int predictions = 0;
    int collections = 0;
    int weekMonth = 0;
    std::function<void()> onCollect;
    std::function<void(const QString&)> onPredict; // runs inside the pre-check of each slot
};
