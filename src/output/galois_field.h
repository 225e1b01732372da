#pragma once
// Arithmetic in a finite field GF(q) of 2 to 16,384 elements: a prime field,
// or a field of 2^m elements given by its reduction polynomial. Multiplying,
// dividing, inverting and powers are table look-ups after Init; the "Direct"
// operations compute without the tables (they build them).
//
// Elements are 0 .. Size() - 1. An element outside that range, or any element
// operation before a successful Init, throws std::out_of_range: a wrong element
// must not quietly read a table entry that the set-up never filled.
#include <cstdint>
#include <vector>

namespace output {

class clsFiniteField {
public:
    static constexpr int kMaxSize = 16384;

    clsFiniteField();

    int Size() const { return size_; }
    // For 2^m elements (m >= 2) the reduction polynomial with its x^m term
    // (0x11D for GF(256)); the size itself for a prime field; 2 for GF(2).
    int Polynomial() const { return polynomial_; }
    // The primitive element the tables are built on.
    int Generator() const { return generator_; }

    // The smallest primitive element >= 2 of the current field, 0 when none.
    int FindGenerator() const;

    // Sets the field up. Sizes outside 2 .. 16,384 and a polynomial of 0 for a
    // power of two are refused; so is every set-up that gives no field: a size
    // that is neither prime nor a power of two, a reducible polynomial, or a
    // generator (0 = find one) that is not a primitive element. A refusal
    // returns false and leaves the field as it was. Size 2 ignores the other
    // arguments (polynomial 2, generator 1).
    bool Init(int size, int polynomial, int generator);

    // Inline: the Reed-Solomon coder spends its time here.
    int Add(int a, int b) const {
        checkElement(a);
        checkElement(b);
        if (isPowerOfTwo())
            return a ^ b;
        const int s = a + b;
        return s >= size_ ? s - size_ : s;
    }
    int Negate(int a) const {
        checkElement(a);
        if (isPowerOfTwo())
            return a;
        return a == 0 ? 0 : size_ - a;
    }
    int Subtract(int a, int b) const {
        checkElement(a);
        checkElement(b);
        if (isPowerOfTwo())
            return a ^ b;
        const int d = a - b;
        return d < 0 ? d + size_ : d;
    }
    int Multiply(int a, int b) const {
        checkElement(a);
        checkElement(b);
        if (a == 0 || b == 0)
            return 0;
        int s = log_[a] + log_[b];
        if (s >= size_ - 1)
            s -= size_ - 1;
        return power_[s];
    }
    int MultiplyDirect(int a, int b) const;
    int Inverse(int a) const;        // 0 for 0
    int InverseDirect(int a) const;  // 0 for 0
    int Divide(int a, int b) const;  // 0 when a or b is 0
    int DivideDirect(int a, int b) const;
    int Log(int a) const;  // 0 for both 0 and 1
    int Exp(int e) const;  // generator^e; negative exponents count back

private:
    static int multiplyDirect(int size, int polynomial, int a, int b);
    static int findGenerator(int size, int polynomial);
    // Also refuses everything before the first set-up, when the size is 0.
    void checkElement(int a) const {
        if (static_cast<unsigned>(a) >= static_cast<unsigned>(size_)) [[unlikely]]
            notAnElement();
    }
    [[noreturn]] void notAnElement() const;
    bool isPowerOfTwo() const { return (size_ & (size_ - 1)) == 0; }

    int size_ = 0;
    int polynomial_ = 0;
    int generator_ = 0;
    std::vector<std::int16_t> log_;
    std::vector<std::int16_t> power_;
};

}  // namespace output
