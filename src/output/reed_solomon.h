#pragma once
// Systematic Reed-Solomon coder over a clsFiniteField. Init builds the
// generator polynomial, the product of (x - generator^(firstRoot + k)) for
// k = 0 .. eccLength - 1; ComputeEcc writes the check symbols of one block.
//
// Block layout: position p holds the coefficient of x^p. The data symbols sit
// at eccLength .. eccLength + dataLength - 1, the first one transmitted at the
// highest position; the check symbols go to 0 .. eccLength - 1, the first one
// transmitted at eccLength - 1.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "output/galois_field.h"

namespace output {

class clsReedSolomon {
public:
    static constexpr int kMaxBlock = 1024;

    std::shared_ptr<const clsFiniteField> Field() const { return field_; }
    void SetField(std::shared_ptr<const clsFiniteField> field) { field_ = std::move(field); }
    int Generator() const { return generator_; }
    void SetGenerator(int generator) { generator_ = generator; }
    int DataLength() const { return dataLength_; }
    int EccLength() const { return eccLength_; }
    int FirstRoot() const { return firstRoot_; }
    // Coefficient i of the generator polynomial, lowest degree first; 0 beyond
    // its degree.
    int GeneratorCoefficient(int i) const;

    // An empty field means the one set before; generator 0 means the one set
    // before, else the field's own. Refused (false, nothing changed): lengths of
    // 0 or less or above 1,024 together, a negative first root, no field, or a
    // generator that is not a non-zero element of the field.
    bool Init(int dataLength, int eccLength, std::shared_ptr<const clsFiniteField> field = {}, int generator = 0,
              int firstRoot = 0);

    // Writes the check symbols into block[0 .. eccLength - 1]; the data
    // positions are not touched. False, and the block left alone, before a
    // successful Init or when the block is shorter than dataLength + eccLength.
    bool ComputeEcc(std::span<std::int32_t> block) const;

private:
    std::shared_ptr<const clsFiniteField> field_;
    int dataLength_ = 0;
    int eccLength_ = 0;
    int generator_ = 0;
    int firstRoot_ = 0;
    std::array<std::int32_t, kMaxBlock> coefficients_{};
};

}  // namespace output
