// GF(q) arithmetic and the Reed-Solomon coder behind the QR-code check codewords.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "output/galois_field.h"
#include "output/reed_solomon.h"

using output::clsFiniteField;
using output::clsReedSolomon;

namespace {

// Checks the finite-field class and the Reed-Solomon coder built on it against known values,
// against each other and against refused input. The field tests compare the fast operations with
// the direct ones in fields of 2^m elements and in prime fields. The coder tests take a field that
// has already been set up, pass it to Init, then let ComputeEcc fill the check symbols of a block
// in place. Blocks are stored by power of x: check symbols at the low positions, data above them.
// A refused Init must leave the earlier set-up working.
std::shared_ptr<clsFiniteField> qrField() {
    auto field = std::make_shared<clsFiniteField>();
    EXPECT_TRUE(field->Init(256, 0x11D, 2));
    return field;
}

// c(x) evaluated at x = a, block position p holding the coefficient of x^p.
int evaluate(const clsFiniteField& f, const std::vector<std::int32_t>& block, int a) {
    int value = 0;
    // Horner's rule, so the highest power comes first: a block {c0, c1, c2} gives (c2 * a + c1) *
    // a + c0.
    for (int p = static_cast<int>(block.size()) - 1; p >= 0; --p)
        value = f.Add(f.Multiply(value, a), block[p]);
    return value;
}

TEST(FiniteField, Gf256KnownValues) {
    const auto f = qrField();
    EXPECT_EQ(f->Size(), 256);
    EXPECT_EQ(f->Polynomial(), 0x11D);
    EXPECT_EQ(f->Generator(), 2);
    // 2^8 is 0x100, which the polynomial reduces: 0x100 ^ 0x11D = 0x1D.
    EXPECT_EQ(f->Exp(8), 0x1D);
    EXPECT_EQ(f->Exp(255), 1);
    // Negative exponents wrap round the 255 nonzero elements, so this is the inverse of 2: 0x8E
    // doubled is 0x11C, and 0x11C ^ 0x11D = 1.
    EXPECT_EQ(f->Exp(-1), 0x8E);
    EXPECT_EQ(f->Multiply(0x80, 2), 0x1D);
    EXPECT_EQ(f->Multiply(2, 0x8E), 1);
    EXPECT_EQ(f->Log(2), 1);
    // Zero has no logarithm, and the 0 returned is also Log(1); callers must test for zero
    // themselves.
    EXPECT_EQ(f->Log(0), 0);
    EXPECT_EQ(f->Log(1), 0);
    EXPECT_EQ(f->Divide(0x53, 0), 0);
    EXPECT_EQ(f->Multiply(0, 0x53), 0);
    EXPECT_EQ(f->Inverse(0), 0);
}

// The tables against the arithmetic they stand for, over the whole field.
TEST(FiniteField, Gf256TablesAgreeWithDirectArithmetic) {
    const auto f = qrField();
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(f->Multiply(a, b), f->MultiplyDirect(a, b)) << a << " * " << b;
        // Zero has no inverse, and Exp(Log(0)) gives Exp(0) = 1, so neither round trip below holds
        // for it.
        if (a == 0)
            continue;
        EXPECT_EQ(f->Multiply(a, f->Inverse(a)), 1) << a;
        // Completed for fields of 2^m elements rather than giving 0.
        EXPECT_EQ(f->InverseDirect(a), f->Inverse(a)) << a;
        EXPECT_EQ(f->DivideDirect(0x53, a), f->Divide(0x53, a)) << a;
        EXPECT_EQ(f->Exp(f->Log(a)), a) << a;
    }
}

TEST(FiniteField, FindsTheSmallestPrimitiveElement) {
    clsFiniteField f;
    // A generator of 0 asks Init to search for one.
    ASSERT_TRUE(f.Init(256, 0x11D, 0));
    EXPECT_EQ(f.Generator(), 2);

    // A prime field keeps its size as polynomial; 2 has order 3 mod 7.
    ASSERT_TRUE(f.Init(7, 12345, 0));
    EXPECT_EQ(f.Polynomial(), 7);
    // The powers of 3 mod 7 run 3, 2, 6, 4, 5, 1 and so reach every nonzero element; those of 2
    // stop at 2, 4, 1.
    EXPECT_EQ(f.Generator(), 3);
    EXPECT_EQ(f.InverseDirect(3), 5);
    // 4 / 3 is 4 times the inverse 5: 20 mod 7 = 6.
    EXPECT_EQ(f.DivideDirect(4, 3), 6);
    EXPECT_EQ(f.Add(6, 6), 5);
    EXPECT_EQ(f.Subtract(2, 5), 4);
    EXPECT_EQ(f.Negate(2), 5);
    for (int a = 1; a < 7; ++a)
        EXPECT_EQ(f.Multiply(a, f.InverseDirect(a)), 1) << a;

    // x^8 + x^4 + x^3 + x + 1 is irreducible but 2 is not primitive for it.
    ASSERT_TRUE(f.Init(256, 0x11B, 0));
    EXPECT_EQ(f.Generator(), 3);

    // With two elements the only nonzero one is 1, so the polynomial and generator passed in are
    // ignored and every power is 1.
    ASSERT_TRUE(f.Init(2, 99, 99));
    EXPECT_EQ(f.Size(), 2);
    EXPECT_EQ(f.Polynomial(), 2);
    EXPECT_EQ(f.Generator(), 1);
    EXPECT_EQ(f.Multiply(1, 1), 1);
    EXPECT_EQ(f.Exp(-5), 1);
}

TEST(FiniteField, RefusedSetUpLeavesTheFieldIntact) {
    struct Refused {
        int size, polynomial, generator;
        const char* why;
    };
    const Refused cases[] = {
        {1, 0x11D, 2, "too small"},
        {16385, 0x11D, 2, "too large"},
        {256, 0, 2, "no polynomial"},
        {256, 0x100, 0, "reducible polynomial"},
        {256, 0x11B, 2, "2 is not primitive for 0x11B"},
        {256, 0x11D, 256, "generator outside the field"},
        {6, 0, 0, "neither prime nor a power of two"},
        {7, 0, 2, "2 is not primitive mod 7"},
    };
    clsFiniteField f;
    ASSERT_TRUE(f.Init(256, 0x11D, 2));
    // One field goes through all the cases, so damage done by any refused call shows in the checks
    // after it.
    for (const Refused& c : cases) {
        EXPECT_FALSE(f.Init(c.size, c.polynomial, c.generator)) << c.why;
        EXPECT_EQ(f.Size(), 256) << c.why;
        EXPECT_EQ(f.Polynomial(), 0x11D) << c.why;
        EXPECT_EQ(f.Generator(), 2) << c.why;
        // The products and powers are checked as well as the parameters, since the tables must
        // survive too.
        EXPECT_EQ(f.Multiply(0x80, 2), 0x1D) << c.why;
        EXPECT_EQ(f.Exp(-1), 0x8E) << c.why;
    }
}

TEST(FiniteField, ValuesOutsideTheFieldThrow) {
    clsFiniteField unset;
    EXPECT_THROW(unset.Multiply(1, 1), std::out_of_range);
    EXPECT_THROW(unset.Exp(3), std::out_of_range);

    const auto f = qrField();
    EXPECT_THROW(f->Multiply(256, 1), std::out_of_range);
    EXPECT_THROW(f->Divide(1, -1), std::out_of_range);
    EXPECT_THROW(f->Log(16384), std::out_of_range);
    EXPECT_THROW(f->Inverse(300), std::out_of_range);
    // Adding in this field is an XOR that needs no table; without a range check it would return
    // 256.
    EXPECT_THROW(f->Add(0, 256), std::out_of_range);
}

TEST(ReedSolomon, GeneratorPolynomialForSevenCheckSymbols) {
    const auto f = qrField();
    clsReedSolomon rs;
    ASSERT_TRUE(rs.Init(19, 7, f, 0, 0));
    // Entry i belongs to x^i. The constant term is the product of the roots 2^0 to 2^6, hence
    // 2^(0+1+...+6) = 2^21.
    const int exponents[] = {21, 102, 238, 149, 146, 229, 87};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rs.GeneratorCoefficient(i), f->Exp(exponents[i])) << i;
    // The leading coefficient of a degree 7 polynomial with 7 roots is 1; an index past the degree
    // reads as 0.
    EXPECT_EQ(rs.GeneratorCoefficient(7), 1);
    EXPECT_EQ(rs.GeneratorCoefficient(8), 0);
    EXPECT_EQ(rs.Generator(), 2);
    EXPECT_EQ(rs.DataLength(), 19);
    EXPECT_EQ(rs.EccLength(), 7);
    EXPECT_EQ(rs.FirstRoot(), 0);
}

TEST(ReedSolomon, CheckSymbolsOfVersion1DigitBlock) {
    clsReedSolomon rs;
    ASSERT_TRUE(rs.Init(16, 10, qrField(), 0, 0));
    const int data[] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    // 16 data and 10 check symbols: the first data symbol goes to position 25, the last to 10, and
    // the check symbols fill 9 down to 0.
    std::vector<std::int32_t> block(26, 0);
    for (int i = 0; i < 16; ++i)
        block[25 - i] = data[i];
    ASSERT_TRUE(rs.ComputeEcc(block));
    const int expected[] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(block[9 - k], expected[k]) << k;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[25 - i], data[i]) << "data position " << i;
}

// Every coded block is a multiple of the generator: it vanishes at each root,
// in GF(256) and in a prime field, whatever the first root.
TEST(ReedSolomon, CodedBlocksVanishAtTheRoots) {
    struct Code {
        int size, polynomial, data, ecc, firstRoot;
    };
    // The prime field exposes sign errors that 2^m fields hide, where adding and subtracting are
    // the same. Its roots are 3^2, 3^3 and 3^4, that is 2, 6 and 4 mod 7.
    const Code codes[] = {{256, 0x11D, 153, 30, 0}, {256, 0x11D, 5, 17, 0}, {256, 0x11D, 20, 8, 1}, {7, 0, 3, 3, 2}};
    // A fixed seed gives the same blocks on every run.
    std::mt19937 random(7);
    for (const Code& code : codes) {
        auto f = std::make_shared<clsFiniteField>();
        ASSERT_TRUE(f->Init(code.size, code.polynomial, 0));
        clsReedSolomon rs;
        ASSERT_TRUE(rs.Init(code.data, code.ecc, f, 0, code.firstRoot));
        std::vector<std::int32_t> block(code.data + code.ecc);
        // The check positions get random symbols too, so ComputeEcc has to overwrite whatever was
        // there. The modulus keeps each symbol inside the field.
        for (auto& symbol : block)
            symbol = static_cast<std::int32_t>(random() % code.size);
        ASSERT_TRUE(rs.ComputeEcc(block));
        for (int k = 0; k < code.ecc; ++k)
            EXPECT_EQ(evaluate(*f, block, f->Exp(code.firstRoot + k)), 0)
                << "GF(" << code.size << ") " << code.data << "+" << code.ecc << " root " << k;
    }
}

TEST(ReedSolomon, RefusedSetUpLeavesTheCoderUnchanged) {
    const auto f = qrField();
    clsReedSolomon rs;
    EXPECT_FALSE(rs.Init(10, 4)) << "no field yet";
    ASSERT_TRUE(rs.Init(19, 7, f, 0, 0));
    struct Refused {
        int data, ecc, generator, firstRoot;
        const char* why;
    };
    const Refused cases[] = {
        {1000, 30, 0, 0, "longer than 1,024"},
        {19, 0, 0, 0, "no check symbols"},
        {0, 7, 0, 0, "no data symbols"},
        {19, 7, 0, -1, "negative first root"},
        {19, 7, 256, 0, "generator outside the field"},
    };
    for (const Refused& c : cases) {
        EXPECT_FALSE(rs.Init(c.data, c.ecc, f, c.generator, c.firstRoot)) << c.why;
        EXPECT_EQ(rs.DataLength(), 19) << c.why;
        EXPECT_EQ(rs.EccLength(), 7) << c.why;
        // The constant term depends on the number of check symbols, so 2^21 shows that the
        // seven-symbol polynomial is still in place.
        EXPECT_EQ(rs.GeneratorCoefficient(0), f->Exp(21)) << c.why;
    }
    // The stored field and generator serve a set-up that names neither.
    EXPECT_TRUE(rs.Init(16, 10));
    // This compares pointers: the coder still holds the same field object.
    EXPECT_EQ(rs.Field(), f);
}

TEST(ReedSolomon, ShortBlockOrMissingSetUpIsRefused) {
    clsReedSolomon unset;
    std::vector<std::int32_t> block(26, 0x11);
    EXPECT_FALSE(unset.ComputeEcc(block));

    clsReedSolomon rs;
    ASSERT_TRUE(rs.Init(16, 10, qrField(), 0, 0));
    // One symbol short of the 16 + 10 the coder needs.
    std::vector<std::int32_t> shortBlock(25, 0x11);
    EXPECT_FALSE(rs.ComputeEcc(shortBlock));
    // The refusal must come before any symbol is written.
    EXPECT_EQ(shortBlock, std::vector<std::int32_t>(25, 0x11));
}

}  // namespace
