/*
 * Builds a generator polynomial and computes the check symbols of a block by polynomial division.
 * Init must succeed first, as it stores the field, lengths and coefficients that ComputeEcc reads.
 * ComputeEcc divides in a local copy, so one prepared coder can serve many blocks.
 */
#include "output/reed_solomon.h"

namespace output {

int clsReedSolomon::GeneratorCoefficient(int i) const {
    if (i < 0 || i >= kMaxBlock)
        return 0;
    return coefficients_[i];
}

bool clsReedSolomon::Init(int dataLength, int eccLength, std::shared_ptr<const clsFiniteField> field, int generator,
                          int firstRoot) {
    // The sum is taken as long long so that it cannot overflow. As dataLength is at least 1,
    // eccLength is at most 1023 and g[eccLength] stays inside the array.
    if (dataLength <= 0 || eccLength <= 0 || firstRoot < 0 ||
        static_cast<long long>(dataLength) + eccLength > kMaxBlock)
        return false;
    if (!field)
        field = field_;
    if (!field || field->Size() < 2)
        return false;
    if (generator == 0)
        generator = generator_;
    if (generator == 0)
        generator = field->Generator();
    if (generator <= 0 || generator >= field->Size())
        return false;

    const clsFiniteField& f = *field;
    // r = generator^firstRoot, square and multiply.
    int r = 1;
    int base = generator;
    for (int e = firstRoot; e != 0; e >>= 1) {
        if (e & 1)
            r = f.Multiply(r, base);
        base = f.Multiply(base, base);
    }
    std::array<std::int32_t, kMaxBlock> g{};
    g[0] = f.Negate(r);
    g[1] = 1;
    // Multiply in (x - generator^(firstRoot + i - 1)) one factor at a time.
    int c = f.Negate(r);
    for (int i = 2; i <= eccLength; ++i) {
        c = f.Multiply(c, generator);
        g[i] = 1;
        // Runs downwards because g[j] needs g[j - 1] as it was before this factor.
        for (int j = i - 1; j >= 1; --j)
            g[j] = f.Add(g[j - 1], f.Multiply(g[j], c));
        g[0] = f.Multiply(g[0], c);
    }

    // Members change only from here on, so a refused call leaves the earlier setup usable.
    field_ = std::move(field);
    dataLength_ = dataLength;
    eccLength_ = eccLength;
    generator_ = generator;
    firstRoot_ = firstRoot;
    coefficients_ = g;
    return true;
}

bool clsReedSolomon::ComputeEcc(std::span<std::int32_t> block) const {
    if (!field_ || eccLength_ <= 0 || dataLength_ <= 0 ||
        block.size() < static_cast<std::size_t>(dataLength_ + eccLength_))
        return false;
    const clsFiniteField& f = *field_;
    const int n = eccLength_;
    std::array<std::int32_t, kMaxBlock> work{};
    for (int p = n; p < n + dataLength_; ++p)
        work[p] = block[p];
    // Long division by the monic generator; what stays below x^n is the remainder.
    for (int i = dataLength_ - 1; i >= 0; --i) {
        const int c = work[n + i];
        if (c == 0)
            continue;
        // The leading term is left out: it would just clear work[n + i], which is not read again.
        for (int j = 0; j < n; ++j)
            work[i + j] = f.Subtract(work[i + j], f.Multiply(c, coefficients_[j]));
    }
    // Negating the remainder makes data plus check symbols divisible by the generator polynomial.
    for (int p = 0; p < n; ++p)
        block[p] = f.Negate(work[p]);
    return true;
}

}  // namespace output
