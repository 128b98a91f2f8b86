#include "current/assembly.h"

#include <algorithm>
#include <cstdlib>

#include "core/range_error.h"

namespace zelko {

namespace {

using Complex = std::complex<double>;

struct Box {
    int MinX = 0, MinY = 0, Width = 0, Height = 0;
    std::size_t Cells() const { return static_cast<std::size_t>(Width) * Height; }
};

// Bounding box of the conductor pixels: every offset between two of them
// lies within Width - 1 and Height - 1.
Box ConductorBox(const MapGrid& map) {
    if (map.CondCount <= 0) return {};
    const auto [minX, maxX] =
        std::minmax_element(map.CondX.begin(), map.CondX.begin() + map.CondCount);
    const auto [minY, maxY] =
        std::minmax_element(map.CondY.begin(), map.CondY.begin() + map.CondCount);
    return {*minX, *minY, *maxX - *minX + 1, *maxY - *minY + 1};
}

// The table pays off once it has far fewer cells than there are pairs; a
// few conductors scattered over a large map are better served per pair.
bool TableChosen(const Box& box, int pixels) {
    const std::size_t pairs = static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels);
    return box.Cells() <= pairs / 4;
}

// Imaginary part of Z(r, c) for every offset (u, w) of the box, element
// w + u * Height: minus half the pair's loop inductance times omega. Half
// the loop inductance is the mutual coupling up to a constant shared by all
// pairs, and that constant drops out because the pixel currents sum to zero.
// (0, 0) is the diagonal, which the self impedance overwrites. The conductor
// list runs down each column of pixels, so consecutive rows of the system
// differ in w alone and read neighbouring elements.
std::vector<double> OffsetTable(WorkerPool& pool, const PairModel& model, const Box& box,
                                double omega) {
    std::vector<double> table(box.Cells());
    const double scale = -omega / 2;
    ParallelRange(pool, 0, box.Width, [&](int first, int last, int) {
        for (int u = first; u < last; ++u) {
            double* run = table.data() + static_cast<std::size_t>(u) * box.Height;
            for (int w = 0; w < box.Height; ++w)
                run[w] = (u == 0 && w == 0) ? 0.0 : scale * PairInductance(model, u, w);
        }
    });
    return table;
}

struct Columns {
    const MapGrid& map;
    const SystemLayout& layout;
    const PairModel& model;
    const std::vector<Complex>& self;
    double omega;
    Complex* a;
    std::size_t n;
    const std::vector<double>* table;  // null: per pair
    int tableHeight;

    Complex* Column(std::int64_t c) const { return a + static_cast<std::size_t>(c) * n; }

    // Rows below the pixel rows of a pixel column: 1 in the zero-sum row,
    // 1 in its island's row, 0 elsewhere.
    void ConstraintRows(int c, Complex* col) const {
        const int pixels = layout.Pixels;
        col[pixels] = Complex(1, 0);
        std::fill(col + pixels + 1, col + n, Complex(0, 0));
        const int island = layout.PixelIsland[static_cast<std::size_t>(c)];
        if (island > 0) col[layout.FirstIslandRow + island - 1] = Complex(1, 0);
    }

    void PixelColumn(int c) const {
        Complex* col = Column(c);
        const int pixels = layout.Pixels;
        const std::int32_t* xs = map.CondX.data();
        const std::int32_t* ys = map.CondY.data();
        const int xc = xs[c], yc = ys[c];
        if (table) {
            const double* t = table->data();
            for (int r = 0; r < pixels; ++r) {
                const int u = std::abs(xc - xs[r]), w = std::abs(yc - ys[r]);
                col[r] = Complex(0, t[w + u * tableHeight]);
            }
        } else {
            const double scale = -omega / 2;
            for (int r = 0; r < pixels; ++r)
                col[r] = Complex(0, scale * PairInductance(model, xc - xs[r], yc - ys[r]));
        }
        col[c] = self[static_cast<std::size_t>(c)];
        ConstraintRows(c, col);
    }

    // The group and island voltage columns: -1 in the equation of every
    // pixel that takes its voltage from the column, then the drive and the
    // reference. Everything else is 0.
    void VoltageColumns(Complex* b) const {
        for (std::int64_t c = layout.Pixels; c < static_cast<std::int64_t>(n); ++c)
            std::fill(Column(c), Column(c) + n, Complex(0, 0));
        for (int r = 0; r < layout.Pixels; ++r)
            Column(layout.VoltageColumn[static_cast<std::size_t>(r)])[r] = Complex(-1, 0);
        std::fill(b, b + n, Complex(0, 0));
        const int drive = layout.DriveRow;
        auto set = [&](int column, double value) { Column(column)[drive] = Complex(value, 0); };
        if (layout.ColPlus >= 0 && layout.ColMinus >= 0) {
            set(layout.ColPlus, 1);
            set(layout.ColMinus, -1);
            b[drive] = Complex(2, 0);
        } else if (layout.ColPlus >= 0 && layout.ColGround >= 0) {
            set(layout.ColPlus, 1);
            set(layout.ColGround, -1);
            b[drive] = Complex(1, 0);
        } else if (layout.ColGround >= 0 && layout.ColMinus >= 0) {
            set(layout.ColGround, 1);
            set(layout.ColMinus, -1);
            b[drive] = Complex(1, 0);
        }
        if (layout.ReferenceRow >= 0) Column(layout.ColGround)[layout.ReferenceRow] = Complex(1, 0);
    }
};

void CheckSizes(const MapGrid& map, const SystemLayout& layout, const std::vector<Complex>& self) {
    const std::size_t pixels = static_cast<std::size_t>(layout.Pixels);
    if (map.CondX.size() < pixels || map.CondY.size() < pixels)
        ThrowRangeError("CondX", layout.Pixels - 1, std::min(map.CondX.size(), map.CondY.size()));
    if (self.size() < pixels) ThrowRangeError("self impedance", layout.Pixels - 1, self.size());
    if (layout.VoltageColumn.size() < pixels || layout.PixelIsland.size() < pixels)
        ThrowRangeError("VoltageColumn", layout.Pixels - 1, layout.VoltageColumn.size());
}

}  // namespace

std::size_t OffsetTableBytes(const MapGrid& map) {
    const Box box = ConductorBox(map);
    return TableChosen(box, map.CondCount) ? box.Cells() * sizeof(double) : 0;
}

void AssembleSystem(WorkerPool& pool, const MapGrid& map, const SystemLayout& layout,
                    const PairModel& model, const std::vector<Complex>& self, double omega,
                    Complex* a, Complex* b, PairTerms terms) {
    CheckSizes(map, layout, self);
    const Box box = ConductorBox(map);
    const bool useTable = terms == PairTerms::OffsetTable ||
                          (terms == PairTerms::Automatic && TableChosen(box, layout.Pixels));
    std::vector<double> table;
    if (useTable) table = OffsetTable(pool, model, box, omega);
    const Columns columns{map,
                          layout,
                          model,
                          self,
                          omega,
                          a,
                          static_cast<std::size_t>(layout.N),
                          useTable ? &table : nullptr,
                          box.Height};
    // Each slot writes whole columns of its own: contiguous memory, no
    // sharing, and the first touch of the fresh pages is spread over the
    // threads as well.
    ParallelRange(pool, 0, layout.Pixels, [&](int first, int last, int) {
        for (int c = first; c < last; ++c) columns.PixelColumn(c);
    });
    columns.VoltageColumns(b);
}

}  // namespace zelko
