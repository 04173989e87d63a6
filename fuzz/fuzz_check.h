#pragma once
// A broken property ends the run like a crash, so that libFuzzer keeps the input that broke it.
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char* property, const QString& detail)
{
    std::fputs("property broken: ", stderr);
    std::fputs(property, stderr);
    std::fputs("\n", stderr);
    std::fputs(detail.toUtf8().constData(), stderr);
    std::fputs("\n", stderr);
    std::abort();
}

// The input as text: UTF-8, invalid sequences as replacement characters.
inline QString text(const unsigned char* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::fail(#condition, (detail));                                                              \
    } while (false)
