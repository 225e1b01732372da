/*
 * Builds the tables of a finite field and does the arithmetic on them that is not inline in the
 * header. Init proves a set-up by walking the powers of a generator with multiplyDirect, which
 * needs no tables, and only then stores it. The look-up operations rely on log_[power_[i]] == i
 * for i from 0 to size_ - 2. Both tables keep kMaxSize entries whatever the field's size, so
 * checkElement is what keeps entries beyond the current field from being read.
 */
#include "output/galois_field.h"

#include <cmath>
#include <stdexcept>

namespace output {

clsFiniteField::clsFiniteField() : log_(kMaxSize, 0), power_(kMaxSize, 0) {}

int clsFiniteField::multiplyDirect(int size, int polynomial, int a, int b) {
    if (a == 0 || b == 0)
        return 0;
    if (size == 2)
        return 1;
    if ((size & (size - 1)) != 0)
        return static_cast<int>(static_cast<long long>(a) * b % size);
    // Carry-less multiplication, reducing whenever a reaches x^m.
    int result = 0;
    int mask = 1;
    for (;;) {
        // Each set bit of b adds (by XOR) the matching multiple of a and is cleared, so the loop
        // ends once b is 0. With size 8 and polynomial 11, 5 * 3 adds 5, then 10 reduced to 1, and
        // gives 5 ^ 1 = 4.
        if (b & mask) {
            b &= ~mask;
            result ^= a;
        }
        if (b == 0)
            return result;
        a <<= 1;
        mask <<= 1;
        // a was below size before the shift, so at most the x^m bit is over and one XOR reduces
        // it.
        if (a & size)
            a = (a ^ polynomial) & (size - 1);
    }
}

int clsFiniteField::findGenerator(int size, int polynomial) {
    const int n = size - 1;
    if (n < 2)
        return 0;
    // d is primitive when d^(n/p) != 1 for every prime p dividing n.
    std::vector<int> exponents;
    // Collects n / p for each prime p of n. For n = 255 the loop finds 3 and 5 (exponents 85 and
    // 51) and leaves rest = 17, itself prime, which adds 15.
    int rest = n;
    if (rest % 2 == 0) {
        exponents.push_back(n / 2);
        while (rest % 2 == 0)
            rest /= 2;
    }
    auto bound = [](int r) { return static_cast<int>(std::nearbyint(std::sqrt(double(r)) + 2.0)); };
    int limit = bound(rest);
    for (int j = 3; j <= limit; j += 2) {
        if (rest % j == 0) {
            exponents.push_back(n / j);
            while (rest % j == 0)
                rest /= j;
            limit = bound(rest);
        }
    }
    if (rest > 1)
        exponents.push_back(n / rest);

    for (int d = 2; d < size; ++d) {
        int squares[14];  // d^(2^k) covers every exponent below 2^14
        squares[0] = d;
        for (int k = 1; k < 14; ++k)
            squares[k] = multiplyDirect(size, polynomial, squares[k - 1], squares[k - 1]);
        bool rejected = false;
        for (int e : exponents) {
            int value = 1;
            for (int k = 0; e != 0; ++k, e >>= 1)
                if (e & 1)
                    value = multiplyDirect(size, polynomial, value, squares[k]);
            if (value == 1) {
                rejected = true;
                break;
            }
        }
        // Passing proves d primitive only if this is a field. For size 9, 2 passes as 2^4 mod 9 =
        // 7; Init then refuses it, because its powers 2, 4, 8, 7, 5 return to 1 too early.
        if (!rejected)
            return d;
    }
    return 0;
}

int clsFiniteField::FindGenerator() const { return findGenerator(size_, polynomial_); }

bool clsFiniteField::Init(int size, int polynomial, int generator) {
    if (size < 2 || size > kMaxSize)
        return false;
    if (size == 2) {
        size_ = 2;
        polynomial_ = 2;
        generator_ = 1;
        log_[0] = log_[1] = 0;
        power_[0] = power_[1] = 1;
        return true;
    }
    const bool powerOfTwo = (size & (size - 1)) == 0;
    if (powerOfTwo && polynomial == 0)
        return false;
    const int poly = powerOfTwo ? polynomial : size;
    const int g = generator != 0 ? generator : findGenerator(size, poly);
    if (g < 2 || g >= size)
        return false;

    // Built aside, so that a set-up that turns out to be no field changes nothing.
    std::vector<std::int16_t> log = log_;
    std::vector<std::int16_t> power = power_;
    std::vector<char> seen(size, 0);
    log[0] = 0;
    log[1] = 0;
    log[g] = 1;
    power[0] = 1;
    // Repeats power[0], so that Inverse(1), which reads index size_ - 1, finds 1.
    power[size - 1] = 1;
    power[1] = static_cast<std::int16_t>(g);
    seen[1] = seen[g] = 1;
    int cur = g;
    for (int i = 2; i <= size - 2; ++i) {
        cur = multiplyDirect(size, poly, cur, g);
        if (cur == 0 || seen[cur])
            return false;  // g is not primitive, or the ring is no field
        seen[cur] = 1;
        log[cur] = static_cast<std::int16_t>(i);
        power[i] = static_cast<std::int16_t>(cur);
    }
    // The walk met every non-zero element once; one more step has to close the cycle at 1.
    if (multiplyDirect(size, poly, cur, g) != 1)
        return false;

    size_ = size;
    polynomial_ = poly;
    generator_ = g;
    log_.swap(log);
    power_.swap(power);
    return true;
}

void clsFiniteField::notAnElement() const {
    if (size_ < 2)
        throw std::out_of_range("finite field used before it was set up");
    throw std::out_of_range("value is not an element of the field");
}

int clsFiniteField::MultiplyDirect(int a, int b) const {
    checkElement(a);
    checkElement(b);
    return multiplyDirect(size_, polynomial_, a, b);
}

int clsFiniteField::Inverse(int a) const {
    checkElement(a);
    if (a == 0)
        return 0;
    // The two logs add up to size_ - 1. In GF(7) with generator 3, log 2 = 2, so the inverse is
    // power_[4] = 4, and 2 * 4 = 8 = 1.
    return power_[size_ - 1 - log_[a]];
}

int clsFiniteField::InverseDirect(int a) const {
    checkElement(a);
    if (a == 0)
        return 0;
    if (size_ == 2)
        return 1;
    if (isPowerOfTwo()) {
        // a^(q-2) = a^-1, as every non-zero a satisfies a^(q-1) = 1.
        int result = 1;
        int base = a;
        for (int e = size_ - 2; e != 0; e >>= 1) {
            if (e & 1)
                result = multiplyDirect(size_, polynomial_, result, base);
            base = multiplyDirect(size_, polynomial_, base, base);
        }
        return result;
    }
    // Extended Euclid on (size, a).
    int r = size_, newR = a;
    // Each round keeps t * a = r and newT * a = newR modulo the size, so t is the inverse when r
    // ends at 1. For size 7 and a = 3, t ends at -2, which becomes 5.
    int t = 0, newT = 1;
    while (newR != 0) {
        const int q = r / newR;
        const int nextR = r - q * newR;
        r = newR;
        newR = nextR;
        const int nextT = t - q * newT;
        t = newT;
        newT = nextT;
    }
    return t < 0 ? t + size_ : t;
}

int clsFiniteField::Divide(int a, int b) const {
    checkElement(a);
    checkElement(b);
    if (a == 0 || b == 0)
        return 0;
    int d = log_[a] - log_[b];
    if (d < 0)
        d += size_ - 1;
    return power_[d];
}

int clsFiniteField::DivideDirect(int a, int b) const {
    checkElement(a);
    checkElement(b);
    if (a == 0 || b == 0)
        return 0;
    return multiplyDirect(size_, polynomial_, a, InverseDirect(b));
}

int clsFiniteField::Log(int a) const {
    checkElement(a);
    return log_[a];
}

int clsFiniteField::Exp(int e) const {
    if (size_ < 2)
        throw std::out_of_range("finite field used before it was set up");
    const int n = size_ - 1;
    // The remainder takes the sign of e: in GF(7), e = -1 gives -1, then 5.
    int r = e % n;
    if (r < 0)
        r += n;
    return power_[r];
}

}  // namespace output
