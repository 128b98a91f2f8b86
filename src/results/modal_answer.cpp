#include "results/modal_answer.h"

namespace zelko {

namespace {

// The matrix from the per-conductor figures of the two modes.
std::optional<PairMatrix> MatrixOf(const std::optional<double>& even,
                                   const std::optional<double>& odd) {
    if (!even || !odd) return std::nullopt;
    return PairMatrix{(*even + *odd) / 2, (*even - *odd) / 2};
}

std::optional<double> Scaled(const std::optional<double>& x, double factor) {
    if (!x) return std::nullopt;
    return *x * factor;
}

}  // namespace

ModalAnswer ModalAnswerOf(const LineHalves& oddDrive, const LineHalves& evenDrive) {
    ModalAnswer m;
    m.Odd = AnswerOf(oddDrive);
    m.Even = AnswerOf(evenDrive);
    m.Zdiff = m.Odd.Zo;
    m.Zcomm = m.Even.Zo;
    m.Zodd = Scaled(m.Odd.Zo, 0.5);
    m.Zeven = Scaled(m.Even.Zo, 2.0);
    // Per conductor: the odd drive's figures are those of two conductors in
    // series, the even drive's those of two in parallel.
    m.C = MatrixOf(Scaled(evenDrive.C, 0.5), Scaled(oddDrive.C, 2.0));
    m.G = MatrixOf(Scaled(evenDrive.Gp, 0.5), Scaled(oddDrive.Gp, 2.0));
    m.L = MatrixOf(Scaled(evenDrive.L, 2.0), Scaled(oddDrive.L, 0.5));
    m.R = MatrixOf(Scaled(evenDrive.Rs, 2.0), Scaled(oddDrive.Rs, 0.5));
    return m;
}

}  // namespace zelko
