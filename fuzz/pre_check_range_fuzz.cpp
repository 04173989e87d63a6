// The pre-check's range: any text gives two short texts; a pre-check text answered by the
// prediction gives back the two numbers it was built from, as long as both fit the characters
// that the extraction reads: the low number up to seven characters, both together up to 13.
#include "common/regional.h"
#include "fuzz_check.h"
#include "observation/prediction_export.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Any text.
    const QString text = fuzz::text(data, size);
    FUZZ_CHECK(prediction::ExtractPVLow(text).size() <= 10, text);
    FUZZ_CHECK(prediction::ExtractPVHigh(text).size() <= 20, text);

    // A pre-check text with a three-character step ("600", "-10") and its answer.
    FuzzedDataProvider input(data, size);
    const int steps[] = {-10, 100, 250, 590, 600};
    prediction::PreCheck check;
    check.step = input.PickValueInArray(steps);
    // Prices in cents most of the time, any double now and then.
    const auto value = [&input] {
        return input.ConsumeBool() ? double(input.ConsumeIntegralInRange<long long>(-9999999, 99999999)) / 100
                                   : input.ConsumeFloatingPoint<double>();
    };
    check.value = value();
    const double answerValue = value();
    const QString low = regional::twoDecimals(check.value);
    const QString high = regional::twoDecimals(answerValue);
    const QString answered = prediction::preCheckAnswered(prediction::preCheckText(check), high);
    if (low.size() <= 7 && low.size() + high.size() <= 13) {
        FUZZ_CHECK(prediction::ExtractPVLow(answered) == low, answered);
        FUZZ_CHECK(prediction::ExtractPVHigh(answered) == high, answered);
    }
    return 0;
}
