#pragma once
// Quotients of a sequence of terms, each the one before plus one step, by one divisor,
// taken with no division per term. Each term's magnitude is q d + r with 0 <= r < d;
// adding the step's, qs d + rs, gives q + qs and r + rs with r + rs < 2 d, so one carry
// where r + rs reaches d leaves the quotient and remainder of the next term: exactly
// what dividing it would give. C++ division truncates toward zero, the same for a
// negative term as for its magnitude, so a negative sequence is its magnitudes' negated.
#include <cstdint>
#include <cstdlib>

namespace torvane {

class TQuotientSteps {
public:
    // At the term `start`, divided by `divisor` (> 0).
    TQuotientSteps(std::int64_t start, std::int64_t divisor)
        : FQuotient(std::abs(start) / divisor), FRemainder(std::abs(start) % divisor), FDivisor(divisor),
          FNegative(start < 0)
    {
    }

    // Each later term adds `step`, zero or of the start's sign (the start may be zero).
    void SetStep(std::int64_t step)
    {
        FStepQuotient = std::abs(step) / FDivisor;
        FStepRemainder = std::abs(step) % FDivisor;
        FNegative = step < 0;
    }

    // The current term / divisor, as C++ divides it.
    std::int64_t Quotient() const { return FNegative ? -FQuotient : FQuotient; }

    // Moves to the next term; returns how much its quotient exceeds the one before.
    std::int64_t Next()
    {
        std::int64_t increase = FStepQuotient;
        FRemainder += FStepRemainder;
        if (FRemainder >= FDivisor) {
            FRemainder -= FDivisor;
            ++increase;
        }
        FQuotient += increase;
        return FNegative ? -increase : increase;
    }

private:
    std::int64_t FQuotient, FRemainder, FDivisor;  // of the current term's magnitude
    std::int64_t FStepQuotient = 0, FStepRemainder = 0;
    bool FNegative;
};

}  // namespace torvane
